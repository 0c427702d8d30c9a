// Measures two programs from outside, on the X display it runs on: the time
// from starting the process to its main window first painted, and its peak
// resident memory once the window is up and settled.
//
//     quillmere_startmeter --quillmere <program> --floor <program> --floor-bitmap <bmp>
//                          [--floor-text TEXT] [--runs N] [--settle-ms MS] [--poll-us US]
//
// Neither program is changed or told anything: the meter starts each one
// with QProcess and grabs a 32 x 32 block in the bottom-right corner of the
// screen until enough of it shows the colour the program's first picture puts
// there: Quillmere's maximized welcome screen is light cyan RGB(192, 255,
// 255); the floor shows its bitmap in that corner, so its colour is the one
// most common in the bitmap's own bottom-right 32 x 32 block. The first grab
// that shows it stamps the time, so the figure is late by at most one poll
// period, which is reported. Then, after the settle time, VmHWM is read from
// /proc/<pid>/status, with the processor time the program has used so far,
// and the program is ended with SIGTERM.
//
// The programs run in turn, after one unrecorded warm-up run each, and the
// medians are reported with their ratios. With --floor-text the floor also
// runs a second time per round showing that text above its picture, which
// tells what starting Qt's font system costs: the plain floor draws no text
// and never starts it, while every window of Quillmere has text.

#include "benchtools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int Block = 32;

struct Subject
{
    QString name;
    QString program;
    QStringList arguments;
    QRgb colour;
    int needed; // pixels of the block that must show the colour
};

struct Sample
{
    double startMs = 0;
    double cpuMs = 0;
    double hwmMiB = 0;
    double rssMiB = 0;
};

struct Polling
{
    qint64 polls = 0;
    qint64 pollingNs = 0;
    qint64 longestGrabNs = 0;
};

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "quillmere_startmeter: %s\n", qPrintable(message));
    std::exit(1);
}

QRect CornerBlock()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QRect(screen.right() - Block + 1, screen.bottom() - Block + 1, Block, Block);
}

int CountOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

QImage GrabCorner()
{
    const QRect block = CornerBlock();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, block.x(), block.y(), block.width(), block.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The colour most common in the bitmap's bottom-right block, and how many of
// its pixels show it.
std::pair<QRgb, int> CornerColourOf(const QString &bitmap)
{
    const QImage image = QImageReader(bitmap, "bmp").read().convertToFormat(QImage::Format_RGB32);
    if (image.width() < Block || image.height() < Block)
        Fail(QStringLiteral("cannot read a bitmap of at least %1 x %1 from %2").arg(Block).arg(bitmap));
    QHash<QRgb, int> counts;
    for (int y = image.height() - Block; y < image.height(); ++y)
        for (int x = image.width() - Block; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    return {best, most};
}

// The processor time all threads of the process have run so far, from the
// scheduler's own account (nanoseconds, unlike the 10 ms ticks of
// /proc/<pid>/stat).
std::optional<double> CpuMs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return std::nullopt;
    double ns = 0;
    for (const QString &thread : threads) {
        QFile schedstat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (!schedstat.open(QIODevice::ReadOnly))
            continue; // the thread has just ended
        ns += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

void WaitUntilCornerIsNot(QRgb colour, int needed)
{
    QElapsedTimer waited;
    waited.start();
    while (CountOf(GrabCorner(), colour) >= needed) {
        if (waited.elapsed() > 10000)
            Fail(QStringLiteral("the corner of the screen still shows the colour of a program that ended"));
        QThread::msleep(10);
    }
}

Sample Measure(const Subject &subject, int settleMs, int pollUs, Polling &polling)
{
    WaitUntilCornerIsNot(subject.colour, subject.needed);

    QProcess process;
    process.setProgram(subject.program);
    process.setArguments(subject.arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    Sample sample;
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(10000))
        Fail(QStringLiteral("%1 did not start: %2").arg(subject.program, process.errorString()));

    const qint64 firstPoll = clock.nsecsElapsed();
    for (;;) {
        const qint64 before = clock.nsecsElapsed();
        const QImage corner = GrabCorner();
        const qint64 after = clock.nsecsElapsed();
        ++polling.polls;
        polling.longestGrabNs = std::max(polling.longestGrabNs, after - before);
        if (CountOf(corner, subject.colour) >= subject.needed) {
            sample.startMs = double(after) / 1e6;
            polling.pollingNs += after - firstPoll;
            break;
        }
        if (process.waitForFinished(0))
            Fail(QStringLiteral("%1 ended before it showed its window").arg(subject.name));
        if (after > 30'000'000'000LL)
            Fail(QStringLiteral("%1 showed no window within 30 s").arg(subject.name));
        QThread::usleep(pollUs);
    }

    QThread::msleep(settleMs);
    const qint64 pid = process.processId();
    const std::optional<double> hwm = StatusFieldMiB(QString::number(pid), "VmHWM");
    const std::optional<double> rss = StatusFieldMiB(QString::number(pid), "VmRSS");
    const std::optional<double> cpu = CpuMs(pid);
    if (!hwm || !rss || !cpu)
        Fail(QStringLiteral("cannot read /proc/%1 of %2").arg(pid).arg(subject.name));
    sample.hwmMiB = *hwm;
    sample.rssMiB = *rss;
    sample.cpuMs = *cpu;

    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return sample;
}

template<typename Field>
std::vector<double> Column(const std::vector<Sample> &samples, Field field)
{
    std::vector<double> values;
    for (const Sample &sample : samples)
        values.push_back(sample.*field);
    return values;
}

QString Argument(const QStringList &arguments, const QString &name, const QString &fallback = QString())
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size()) {
        if (fallback.isNull())
            Fail(QStringLiteral("missing %1 (see the comment at the top of startmeter.cpp)").arg(name));
        return fallback;
    }
    return arguments.at(at + 1);
}

void PrintRow(const QString &name, const std::vector<double> &values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    std::printf("    %-31s %9.1f %9.1f %9.1f\n", qPrintable(name), Median(values), *least, *most);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int runs = Argument(arguments, QStringLiteral("--runs"), QStringLiteral("10")).toInt();
    const int settleMs = Argument(arguments, QStringLiteral("--settle-ms"), QStringLiteral("1500")).toInt();
    const int pollUs = Argument(arguments, QStringLiteral("--poll-us"), QStringLiteral("1000")).toInt();
    const QString floorBitmap = Argument(arguments, QStringLiteral("--floor-bitmap"));
    if (runs < 1 || settleMs < 0 || pollUs < 0)
        Fail(QStringLiteral("--runs must be at least 1, --settle-ms and --poll-us not negative"));

    const auto [floorColour, floorCount] = CornerColourOf(floorBitmap);
    const QString floorProgram = Argument(arguments, QStringLiteral("--floor"));
    std::vector<Subject> subjects = {
        {QStringLiteral("floor"), floorProgram, {floorBitmap}, floorColour, floorCount / 2},
        {QStringLiteral("quillmere"), Argument(arguments, QStringLiteral("--quillmere")), {}, qRgb(192, 255, 255),
         Block * Block / 2},
    };
    const QString floorText = Argument(arguments, QStringLiteral("--floor-text"), QStringLiteral(""));
    if (!floorText.isEmpty())
        subjects.push_back({QStringLiteral("floor with text"), floorProgram, {floorBitmap, floorText}, floorColour,
                            floorCount / 2});

    Polling polling;
    for (const Subject &subject : subjects)
        Measure(subject, settleMs, pollUs, polling); // warm-up: libraries, fonts and files into the cache
    polling = {};
    std::vector<std::vector<Sample>> samples(subjects.size());
    for (int run = 0; run < runs; ++run) {
        // Rotate which goes first, so none always follows the same other.
        std::fprintf(stderr, "  run %2d:", run + 1);
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            const std::size_t which = (k + std::size_t(run)) % subjects.size();
            samples[which].push_back(Measure(subjects[which], settleMs, pollUs, polling));
        }
        for (std::size_t which = 0; which < subjects.size(); ++which)
            std::fprintf(stderr, "  %s %.1f ms %.1f MiB", qPrintable(subjects[which].name),
                         samples[which].back().startMs, samples[which].back().hwmMiB);
        std::fprintf(stderr, "\n");
    }

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::printf("Whole process on %s (platform %s, screen %dx%d), %d runs each after one warm-up run,\n"
                "in turn; memory read %d ms after the first paint\n",
                qgetenv("DISPLAY").constData(), qPrintable(QGuiApplication::platformName()), screen.width(),
                screen.height(), runs, settleMs);
    std::printf("first paint seen as: quillmere RGB(192,255,255) light cyan; floor #%06X on %d of the corner's %d "
                "pixels\n\n",
                floorColour & 0xFFFFFF, subjects.front().needed, Block * Block);

    const struct
    {
        const char *title;
        double Sample::*field;
    } columns[] = {{"start-up to first paint (ms)", &Sample::startMs},
                   {"processor time until settled (ms)", &Sample::cpuMs},
                   {"peak resident, VmHWM (MiB)", &Sample::hwmMiB},
                   {"resident at the end, VmRSS (MiB)", &Sample::rssMiB}};
    for (const auto &column : columns) {
        std::printf("  %-33s %9s %9s %9s\n", column.title, "median", "min", "max");
        for (std::size_t which = 0; which < subjects.size(); ++which)
            PrintRow(subjects[which].name, Column(samples[which], column.field));
    }

    const auto ratio = [&](std::size_t of, std::size_t to, double Sample::*field) {
        return Median(Column(samples[of], field)) / Median(Column(samples[to], field));
    };
    const double startRatio = ratio(1, 0, &Sample::startMs);
    const double memoryRatio = ratio(1, 0, &Sample::hwmMiB);
    std::printf("\n  ratio quillmere / floor: start-up %.2f, peak memory %.2f (target at most 1.25 each)\n",
                startRatio, memoryRatio);
    std::printf("  start-up %s, peak memory %s\n", startRatio <= 1.25 ? "met" : "MISSED",
                memoryRatio <= 1.25 ? "met" : "MISSED");
    std::printf("  ratio quillmere / floor of processor time until settled: %.2f\n", ratio(1, 0, &Sample::cpuMs));
    if (subjects.size() > 2)
        std::printf("  ratio quillmere / floor with text: start-up %.2f, processor time %.2f, peak memory %.2f\n",
                    ratio(1, 2, &Sample::startMs), ratio(1, 2, &Sample::cpuMs), ratio(1, 2, &Sample::hwmMiB));
    std::printf("  resolution: one poll every %.2f ms on average (grab of a %dx%d block, longest grab %.2f ms)\n",
                polling.polls ? double(polling.pollingNs) / double(polling.polls) / 1e6 : 0.0, Block, Block,
                double(polling.longestGrabNs) / 1e6);
    return 0;
}
