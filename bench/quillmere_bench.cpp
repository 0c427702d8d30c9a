// In-process benchmarks of Quillmere: the shared quiz routines, what the user
// clicks on the real screens in the real main window, and for reference the
// plain decode and paint of the program's 512 x 341 flag bitmaps.
//
//     quillmere_bench [--runs N] [--gap-ms MS] [--program-dir DIR]
//
// Runs against the program folder of the build (the state list, the four flag
// folders and the logos beside the program file) unless told another. Every
// figure is the median of its timed runs (N = 200 unless told, fewer for the
// slow steps) after warm-up runs, with the 90th and 99th percentiles and the
// longest run beside it. Run it on a real display: xcb on Xvfb under a window
// manager, as scripts/bench.sh does. It runs on the offscreen platform too,
// without the cost of getting the pixels to an X server.
//
// A click is timed from the mouse press (QTest) to the end of what the user
// waits for:
// - a click that changes the screen: until the event loop has repainted it.
//   Qt repaints all that changed in a window in one pass, paints the box the
//   click changes in that pass, and hands the pass to the window system before
//   it returns, so the run ends when that box has been painted;
// - a click that raises a message box: until the box has been painted on the
//   screen (mapped by the window manager, exposed, painted);
// - a menu item that opens a screen, or a click that closes one: until the
//   screen opened, or the one under it, has been painted.
// Message boxes are answered with the tests' helper; those raised between
// timed runs (the end of a pass, a new pass) are answered untimed.

#include "benchtools.h"

#include "shell/mdiform1.h"

#include "messageboxes.h"

#include "catalogue/module1.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameUs = 16000.0;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const QString &message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "quillmere_bench: %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

// ---- figures ----------------------------------------------------------------

struct Figure
{
    QString name;
    std::vector<double> us;
    bool click = false; // something the user clicks: held to one frame
    std::vector<double> faults; // minor page faults per run, where counted
};

std::vector<Figure> g_figures;

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::optional<double> MedianOf(const QString &name)
{
    for (const Figure &figure : g_figures)
        if (figure.name == name)
            return Median(figure.us);
    return std::nullopt;
}

void Record(const QString &name, std::vector<double> us, bool click = false, std::vector<double> faults = {})
{
    if (us.empty())
        Fail(QStringLiteral("no runs for \"%1\"").arg(name));
    std::fprintf(stderr, "  %-52s %4zu runs, median %9.1f us\n", qPrintable(name), us.size(), Median(us));
    g_figures.push_back({name, std::move(us), click, std::move(faults)});
}

// The minor page faults of the process so far: memory the kernel hands out
// afresh, a page at a time, as a new picture's pixels are first written.
// Read outside the timed part of a run.
double MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// ---- the event loop ---------------------------------------------------------

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Counts, while it lives, the paint events of the screen of a form name, or
// of anything inside a message box, whichever widget they come to.
class PaintWatch : public QObject
{
public:
    static constexpr const char *AnyMessageBox = nullptr;

    // A null form name watches the message boxes.
    explicit PaintWatch(const char *formName)
        : m_formName(formName ? QString::fromLatin1(formName) : QString())
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }
    // When the first message box was shown (mapped by the program; the
    // window manager and the X server have still to put it up).
    std::optional<Clock::time_point> shownAt() const { return m_shownAt; }
    // When the first paint event came in, which on X follows the window
    // manager putting the box up and the X server exposing it.
    std::optional<Clock::time_point> firstPaintAt() const { return m_firstPaintAt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_formName.isNull() && !m_shownAt
            && qobject_cast<QMessageBox *>(watched))
            m_shownAt = Clock::now();
        if (event->type() != QEvent::Paint)
            return false;
        if (m_formName.isNull()) {
            const auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && qobject_cast<QMessageBox *>(widget->window())) {
                if (!m_firstPaintAt)
                    m_firstPaintAt = Clock::now();
                ++m_count;
            }
        } else if (const auto *form = qobject_cast<vb::Form *>(watched); form && form->Name() == m_formName) {
            ++m_count;
        }
        return false;
    }

private:
    QString m_formName;
    int m_count = 0;
    std::optional<Clock::time_point> m_shownAt;
    std::optional<Clock::time_point> m_firstPaintAt;
};

// Runs the event loop until `count` has moved on from `before`.
template<typename Counter>
void WaitForPaint(const Counter &painted, int before, const QString &after)
{
    const auto start = Clock::now();
    QCoreApplication::sendPostedEvents();
    while (painted.count() == before) {
        QCoreApplication::processEvents();
        if (Clock::now() - start > std::chrono::seconds(5))
            Fail(QStringLiteral("nothing was painted within 5 s after %1").arg(after));
    }
}

// Lets the window system catch up between steps: activation after a message
// box, the closing of a screen, exposures.
void Settle()
{
    QTest::qWait(40);
}

// The gap before each timed run: no user clicks twice within a few
// milliseconds, and the X server gets the time to take in the last picture
// before the next run starts. --gap-ms 0 runs them back to back.
int g_gapMs = 3;

void Pause()
{
    QCoreApplication::processEvents();
    if (g_gapMs > 0) {
        QThread::msleep(g_gapMs);
        QCoreApplication::processEvents();
    }
}

void Click(QAbstractButton *button)
{
    // Option buttons take the click over their whole box; the middle of any
    // button is inside it.
    QTest::mouseClick(button, Qt::LeftButton);
}

// The time of a click with its repaint, and the part of it that the press,
// the release and the button's handler take before the event loop repaints.
struct ClickTime
{
    double total;
    double handler;
    double faults;
};

ClickTime ClickAndPaint(QAbstractButton *button, const PaintCounter &painted)
{
    Pause();
    const int before = painted.count();
    const double faults = MinorFaults();
    const auto start = Clock::now();
    Click(button);
    const double handler = MicrosecondsSince(start);
    WaitForPaint(painted, before, QStringLiteral("a click on %1").arg(button->objectName()));
    const double total = MicrosecondsSince(start);
    return {total, handler, MinorFaults() - faults};
}

// A click's figures, with the handler and the repaint apart.
struct ClickFigures
{
    std::vector<double> total;
    std::vector<double> handler;
    std::vector<double> repaint;
    std::vector<double> faults;

    void Add(const ClickTime &time)
    {
        total.push_back(time.total);
        handler.push_back(time.handler);
        repaint.push_back(time.total - time.handler);
        faults.push_back(time.faults);
    }

    void RecordAs(const QString &name)
    {
        Record(name, total, true, faults);
        Record(QStringLiteral("  of which the click and its handler"), handler);
        Record(QStringLiteral("  of which the repaint"), repaint);
    }
};

// A message box raised where none is expected would stop the run for good;
// this says so and ends the run instead.
bool g_boxesExpected = false;

void WatchForUnexpectedBoxes(QTimer &sentry)
{
    sentry.setInterval(1000);
    QObject::connect(&sentry, &QTimer::timeout, [] {
        if (g_boxesExpected)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            Fail(QStringLiteral("unexpected message box: \"%1\"").arg(box->text()));
    });
    sentry.start();
}

void ExpectOneBox(const QStringList &texts, const QString &what)
{
    if (texts.size() != 1)
        Fail(QStringLiteral("%1 raised %2 message boxes where one was expected: %3")
                 .arg(what)
                 .arg(texts.size())
                 .arg(texts.join(QStringLiteral(" | "))));
}

// Clicks a button that raises one message box and answers it, untimed.
void ClickAnswering(QAbstractButton *button, const QString &what)
{
    g_boxesExpected = true;
    QStringList texts;
    {
        MessageBoxes boxes;
        Click(button);
        texts = boxes.texts();
    }
    g_boxesExpected = false;
    ExpectOneBox(texts, what);
    Settle();
}

// Clicks a button that raises one message box: the time until the box has
// been painted on the screen, in three parts: until the program has shown it
// (built it, laid it out, asked the window system to map it), until its first
// paint event (the window manager putting it up and the X server exposing
// it), and the paint itself. The box is then answered, untimed.
struct MessageTime
{
    double painted;
    double shown;
    double exposed; // from shown to the first paint event
};

MessageTime ClickUntilMessagePainted(QAbstractButton *button, const QString &what)
{
    Pause();
    g_boxesExpected = true;
    const PaintWatch painted(PaintWatch::AnyMessageBox);
    MessageTime time{-1, -1, -1};
    QStringList texts;
    {
        MessageBoxes boxes;
        Clock::time_point start;
        boxes.whileOpen([&](QMessageBox *) {
            WaitForPaint(painted, 0, QStringLiteral("%1 raised its message").arg(what));
            if (time.painted < 0) {
                time.painted = MicrosecondsSince(start);
                if (painted.shownAt() && painted.firstPaintAt()) {
                    time.shown = std::chrono::duration<double, std::micro>(*painted.shownAt() - start).count();
                    time.exposed =
                        std::chrono::duration<double, std::micro>(*painted.firstPaintAt() - *painted.shownAt()).count();
                }
            }
        });
        start = Clock::now();
        Click(button);
        texts = boxes.texts();
    }
    g_boxesExpected = false;
    ExpectOneBox(texts, what);
    if (time.shown < 0)
        Fail(QStringLiteral("%1: the message box was painted but never shown").arg(what));
    Settle();
    return time;
}

// The figures of clicks that raise a message box.
struct MessageFigures
{
    std::vector<double> painted;
    std::vector<double> shown;
    std::vector<double> exposed;
    std::vector<double> paint;

    void Add(const MessageTime &time)
    {
        painted.push_back(time.painted);
        shown.push_back(time.shown);
        exposed.push_back(time.exposed);
        paint.push_back(time.painted - time.shown - time.exposed);
    }

    void RecordAs(const QString &name)
    {
        Record(name, painted, true);
        Record(QStringLiteral("  of which until the program has shown it"), shown);
        Record(QStringLiteral("  of which window manager + X until exposed"), exposed);
        Record(QStringLiteral("  of which its first paint"), paint);
    }
};

// ---- the shared quiz routines -----------------------------------------------

void BenchRoutines(int runs)
{
    const int warmUp = std::max(20, runs / 10);
    std::vector<double> shuffle;
    for (int i = 0; i < warmUp + runs; ++i) {
        const auto start = Clock::now();
        Module1::ShuffleStates();
        const double us = MicrosecondsSince(start);
        if (i >= warmUp)
            shuffle.push_back(us);
    }
    Record(QStringLiteral("Module1::ShuffleStates"), shuffle);

    std::vector<double> read;
    for (int i = 0; i < warmUp + runs; ++i) {
        const auto start = Clock::now();
        Module1::ReadStateList();
        const double us = MicrosecondsSince(start);
        if (i >= warmUp)
            read.push_back(us);
    }
    Record(QStringLiteral("Module1::ReadStateList"), read);
}

// ---- the plain decode and paint of a flag bitmap ----------------------------

// A bare widget that paints one pixmap at its top-left corner.
class PlainPicture : public QWidget
{
public:
    void SetPicture(const QPixmap &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

QPixmap PlainDecode(const QString &file)
{
    return QPixmap::fromImage(QImageReader(file, "bmp").read());
}

// The pictures Learn 1 shows in an alphabetic pass, in the order it shows
// them.
QStringList Learn1Pictures()
{
    Module1::ReadStateList();
    QStringList files;
    for (int slot = 0; slot < Module1::StateCount; ++slot)
        files << App::Path() + QStringLiteral("/YFlags/") + Module1::StateName[slot] + QStringLiteral("2.bmp");
    return files;
}

// ---- the screens ------------------------------------------------------------

struct Screen
{
    vb::Form *form = nullptr;
    QPushButton *start = nullptr;
    QPushButton *next = nullptr;
};

// Opens a quiz screen from its main menu item, untimed, and finds its Start
// and Next buttons.
Screen OpenQuiz(MDIForm1 &main, const QString &menuItem, const QString &formName, const QString &startName)
{
    main.MenuItem(menuItem)->trigger();
    Screen screen;
    screen.form = main.OpenForm(formName);
    if (!screen.form)
        Fail(QStringLiteral("the menu item %1 opened no %2").arg(menuItem, formName));
    screen.start = screen.form->Button(startName);
    screen.next = screen.form->Button(QStringLiteral("Command2"));
    if (!screen.start || !screen.next)
        Fail(QStringLiteral("%1 has no Start or Next button").arg(formName));
    Settle();
    return screen;
}

void Close(Screen &screen)
{
    screen.form->Unload();
    Settle();
}

int PassesFor(int runs, int perPass)
{
    return (runs + perPass - 1) / perPass;
}

// Learn 1, alphabetic with the name shown (as it opens): every Next decodes
// and shows the next 512 x 341 bitmap of YFlags and its name. A pass is the
// Start click (its message answered, untimed) and the 50 Nexts of the list.
//
// Its reference, the plain decode and paint of the same bitmaps, runs in
// passes of its own over the same 50 files in the same order, alternating
// with the passes of Learn 1, so that both read each file once a pass (warm in
// the page cache, not in the processor's caches) and both meet the same load
// of the machine. (A file decoded twice in a row decodes faster the second
// time than anything a click can meet.) The first pass of each warms up.
void BenchLearn1(MDIForm1 &main, int runs)
{
    Screen screen = OpenQuiz(main, QStringLiteral("mnuField1"), QStringLiteral("Form2"), QStringLiteral("Command1"));
    vb::Label *name = screen.form->Label(QStringLiteral("Label1"));
    PaintCounter painted(screen.form->Image(QStringLiteral("Image2")));

    const QStringList files = Learn1Pictures();
    const QSize flagSize = PlainDecode(files.first()).size();
    if (flagSize != QSize(512, 341))
        Fail(QStringLiteral("%1 is not a 512 x 341 bitmap").arg(files.first()));

    // The plain window sits in the bottom-right corner of the screen, clear of
    // Learn 1's picture and buttons.
    PlainPicture plain;
    plain.setWindowTitle(QStringLiteral("Plain picture"));
    plain.resize(flagSize);
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    plain.move(screenArea.right() - flagSize.width() - 20, screenArea.bottom() - flagSize.height() - 40);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        Fail(QStringLiteral("the plain picture window was never shown"));
    Settle();
    PaintCounter plainPainted(&plain);

    ClickFigures next;
    std::vector<double> decode;
    std::vector<double> paint;
    std::vector<double> both;
    std::vector<double> decodeFaults;
    std::vector<double> paintFaults;
    std::vector<double> bothFaults;
    const int passes = PassesFor(runs, Module1::StateCount);
    for (int pass = 0; pass <= passes; ++pass) {
        const bool timed = pass > 0;

        ClickAnswering(screen.start, QStringLiteral("Learn 1 Start"));
        for (int slot = 0; slot < Module1::StateCount; ++slot) {
            const ClickTime time = ClickAndPaint(screen.next, painted);
            if (name->text() != Module1::StateName[slot])
                Fail(QStringLiteral("Learn 1 Next showed \"%1\" where \"%2\" was due")
                         .arg(name->text(), Module1::StateName[slot]));
            if (timed)
                next.Add(time);
        }

        // Each picture is dropped at once, as a screen drops the one it
        // showed for the next; no pass keeps more than one or two, so that
        // all of them, and Learn 1's, meet the same state of the memory.
        for (const QString &file : files) {
            Pause();
            const double faults = MinorFaults();
            const auto start = Clock::now();
            const QPixmap picture = PlainDecode(file);
            const double us = MicrosecondsSince(start);
            const double pageFaults = MinorFaults() - faults;
            if (picture.size() != flagSize)
                Fail(QStringLiteral("cannot decode %1").arg(file));
            if (timed) {
                decode.push_back(us);
                decodeFaults.push_back(pageFaults);
            }
        }

        for (const QString &file : files) {
            const QPixmap picture = PlainDecode(file);
            Pause();
            const int before = plainPainted.count();
            const double faults = MinorFaults();
            const auto start = Clock::now();
            plain.SetPicture(picture);
            WaitForPaint(plainPainted, before, QStringLiteral("a new plain picture"));
            const double us = MicrosecondsSince(start);
            const double pageFaults = MinorFaults() - faults;
            if (timed) {
                paint.push_back(us);
                paintFaults.push_back(pageFaults);
            }
        }

        for (const QString &file : files) {
            Pause();
            const int before = plainPainted.count();
            const double faults = MinorFaults();
            const auto start = Clock::now();
            plain.SetPicture(PlainDecode(file));
            WaitForPaint(plainPainted, before, QStringLiteral("a new plain picture"));
            const double us = MicrosecondsSince(start);
            const double pageFaults = MinorFaults() - faults;
            if (timed) {
                both.push_back(us);
                bothFaults.push_back(pageFaults);
            }
        }
    }
    plain.close();
    Record(QStringLiteral("plain decode of a 512x341 bitmap"), decode, false, decodeFaults);
    Record(QStringLiteral("plain paint of it"), paint, false, paintFaults);
    Record(QStringLiteral("plain decode + paint (Learn 1 reference)"), both, false, bothFaults);
    next.RecordAs(QStringLiteral("Learn 1 Next (decode + show + repaint)"));

    // Show Name with the name already shown changes nothing but the button
    // itself: what any click of a push button costs before its handler does
    // anything. Qt repaints a push button at once, and hands it to the window
    // system, both when it goes down and when it comes up.
    QPushButton *showName = screen.form->Button(QStringLiteral("Command3"));
    PaintCounter buttonPainted(showName);
    ClickFigures click;
    for (int i = 0; i < 20 + runs; ++i) {
        const ClickTime time = ClickAndPaint(showName, buttonPainted);
        if (i >= 20)
            click.Add(time);
    }
    Record(QStringLiteral("Learn 1 Show Name (only the button changes)"), click.total, true);

    MessageFigures start;
    for (int i = 0; i < 3 + std::max(20, runs / 10); ++i) {
        const MessageTime time = ClickUntilMessagePainted(screen.start, QStringLiteral("Learn 1 Start"));
        if (i >= 3)
            start.Add(time);
    }
    start.RecordAs(QStringLiteral("Learn 1 Start (until its message is painted)"));
    Close(screen);
}

// Learn 2, alphabetic: every Next lays out a page of five 177 x 105 flags and
// their names. Its tenth page also says the pass is over, so pages 1 to 9 of
// each pass are timed and the tenth is clicked untimed, its message answered.
// Then, in passes of their own, the pairing: a flag picked (only option
// buttons change) and its name picked (the "Corect" message).
void BenchLearn2(MDIForm1 &main, int runs)
{
    Screen screen = OpenQuiz(main, QStringLiteral("mnufield2"), QStringLiteral("Form1"), QStringLiteral("Command4"));
    constexpr int Rows = 5;
    constexpr int TimedPages = Module1::StateCount / Rows - 1;
    vb::ImageBox *firstFlag = screen.form->Image(QStringLiteral("Image1"), 0);
    PaintCounter painted(firstFlag);

    ClickFigures page;
    int passes = PassesFor(runs, TimedPages);
    for (int pass = 0; pass <= passes; ++pass) {
        ClickAnswering(screen.start, QStringLiteral("Learn 2 Start"));
        for (int p = 0; p < TimedPages; ++p) {
            const ClickTime time = ClickAndPaint(screen.next, painted);
            if (firstFlag->Tag() != Module1::StateName[p * Rows])
                Fail(QStringLiteral("Learn 2 page %1 starts with \"%2\" where \"%3\" was due")
                         .arg(p + 1)
                         .arg(firstFlag->Tag(), Module1::StateName[p * Rows]));
            if (pass > 0)
                page.Add(time);
        }
        ClickAnswering(screen.next, QStringLiteral("Learn 2 tenth page"));
    }
    page.RecordAs(QStringLiteral("Learn 2 Next, pages 1-9 (five flags + repaint)"));

    // The first flag picked on a page follows the page's Next; the others
    // follow the pair before them, whose message box has just closed over the
    // screen. The two are kept apart.
    const int pairs = std::max(20, runs / 4);
    ClickFigures firstPick;
    ClickFigures laterPick;
    MessageFigures namePick;
    passes = PassesFor(pairs, TimedPages * Rows) + 1;
    for (int pass = 0; pass < passes; ++pass) {
        ClickAnswering(screen.start, QStringLiteral("Learn 2 Start"));
        for (int p = 0; p < TimedPages; ++p) {
            Click(screen.next);
            Settle();
            for (int row = 0; row < Rows; ++row) {
                vb::OptionButton *flag = screen.form->Option(QStringLiteral("Option1"), row);
                PaintCounter flagPainted(flag);
                const ClickTime time = ClickAndPaint(flag, flagPainted);
                (row == 0 ? firstPick : laterPick).Add(time);

                const QString state = screen.form->Image(QStringLiteral("Image1"), row)->Tag();
                vb::OptionButton *name = nullptr;
                for (int k = 0; k < Rows; ++k)
                    if (screen.form->Option(QStringLiteral("Option2"), k)->text() == state)
                        name = screen.form->Option(QStringLiteral("Option2"), k);
                if (!name)
                    Fail(QStringLiteral("Learn 2 shows no name option for \"%1\"").arg(state));
                namePick.Add(ClickUntilMessagePainted(name, QStringLiteral("Learn 2 pair")));
            }
        }
        ClickAnswering(screen.next, QStringLiteral("Learn 2 tenth page"));
    }
    firstPick.RecordAs(QStringLiteral("Learn 2 first flag picked on a page"));
    laterPick.RecordAs(QStringLiteral("Learn 2 flag picked after a pair's message"));
    namePick.RecordAs(QStringLiteral("Learn 2 name paired (until \"Corect\" is painted)"));

    MessageFigures start;
    for (int i = 0; i < 3 + std::max(20, runs / 10); ++i) {
        const MessageTime time = ClickUntilMessagePainted(screen.start, QStringLiteral("Learn 2 Start"));
        if (i >= 3)
            start.Add(time);
    }
    start.RecordAs(QStringLiteral("Learn 2 Start (until its message is painted)"));
    Close(screen);
}

// Self Test, alphabetic (as it opens): every Next shows the next 512 x 341
// bitmap of ZFlags and four names. A pass is Start (untimed) and 50 Nexts.
// Then, in passes of their own, the right answer picked (its message).
void BenchSelfTest(MDIForm1 &main, int runs)
{
    Screen screen = OpenQuiz(main, QStringLiteral("xself"), QStringLiteral("Form3"), QStringLiteral("Command1"));
    vb::ImageBox *flag = screen.form->Image(QStringLiteral("Image2"));
    PaintCounter painted(flag);

    ClickFigures question;
    const int passes = PassesFor(runs, Module1::StateCount);
    for (int pass = 0; pass <= passes; ++pass) {
        ClickAnswering(screen.start, QStringLiteral("Self Test Start"));
        for (int slot = 0; slot < Module1::StateCount; ++slot) {
            const ClickTime time = ClickAndPaint(screen.next, painted);
            if (flag->Tag() != Module1::StateName[slot])
                Fail(QStringLiteral("Self Test Next asked for \"%1\" where \"%2\" was due")
                         .arg(flag->Tag(), Module1::StateName[slot]));
            if (pass > 0)
                question.Add(time);
        }
    }
    question.RecordAs(QStringLiteral("Self Test Next (decode + four names + repaint)"));

    const int answers = std::max(20, runs / 4);
    MessageFigures answer;
    ClickAnswering(screen.start, QStringLiteral("Self Test Start"));
    for (int i = 0; i < answers; ++i) {
        if (i % Module1::StateCount == 0 && i > 0)
            ClickAnswering(screen.start, QStringLiteral("Self Test Start"));
        Click(screen.next);
        Settle();
        vb::OptionButton *right = screen.form->Option(QStringLiteral("Option5"), Module1::AnswerSlot[0]);
        if (right->text() != flag->Tag())
            Fail(QStringLiteral("Self Test's first answer slot holds \"%1\", not \"%2\"").arg(right->text(), flag->Tag()));
        answer.Add(ClickUntilMessagePainted(right, QStringLiteral("Self Test answer")));
    }
    answer.RecordAs(QStringLiteral("Self Test answer (until its message is painted)"));

    MessageFigures start;
    for (int i = 0; i < 3 + std::max(20, runs / 10); ++i) {
        const MessageTime time = ClickUntilMessagePainted(screen.start, QStringLiteral("Self Test Start"));
        if (i >= 3)
            start.Add(time);
    }
    start.RecordAs(QStringLiteral("Self Test Start (until its message is painted)"));
    Close(screen);
}

// Each screen opened from its main menu item (built, loaded, shown maximized
// or in its place) until it is painted, and closed as its user closes it
// until the screen under it, the welcome screen, is painted.
void BenchMenu(MDIForm1 &main, int runs)
{
    const int openRuns = std::max(10, runs / 8);
    const int warmUp = 3;
    const struct
    {
        const char *menuItem;
        const char *form;
        const char *title;
        const char *exitMenuItem; // or else the button that closes it
        const char *exitButton;
    } screens[] = {
        {"mnuField1", "Form2", "Learn 1", "xForm2", nullptr},
        {"mnufield2", "Form1", "Learn 2", "xform1", nullptr},
        {"xself", "Form3", "Self Test", "xform3", nullptr},
        {"mnuHelp1", "frmHelp1", "Help", "mnuExit", nullptr},
        {"mnuAbout", "frmAbout", "About", nullptr, "cmdOK"},
    };
    for (const auto &screen : screens) {
        const QString formName = QLatin1String(screen.form);
        std::vector<double> open;
        std::vector<double> close;
        for (int i = 0; i < warmUp + openRuns; ++i) {
            Pause();
            double openUs = 0;
            {
                const PaintWatch painted(screen.form);
                const auto start = Clock::now();
                main.MenuItem(QLatin1String(screen.menuItem))->trigger();
                WaitForPaint(painted, 0, QStringLiteral("opening %1").arg(formName));
                openUs = MicrosecondsSince(start);
            }
            vb::Form *form = main.OpenForm(formName);
            if (!form)
                Fail(QStringLiteral("the menu item %1 opened no %2").arg(QLatin1String(screen.menuItem), formName));
            Settle();

            Pause();
            double closeUs = 0;
            {
                const PaintWatch painted("frmWelcome");
                const auto start = Clock::now();
                if (screen.exitMenuItem)
                    form->MenuItem(QLatin1String(screen.exitMenuItem))->trigger();
                else
                    Click(form->Button(QLatin1String(screen.exitButton)));
                WaitForPaint(painted, 0, QStringLiteral("closing %1").arg(formName));
                closeUs = MicrosecondsSince(start);
            }
            Settle();
            if (main.OpenForm(formName) || !main.OpenForm(QStringLiteral("frmWelcome")))
                Fail(QStringLiteral("closing %1 did not leave the welcome screen").arg(formName));
            if (i >= warmUp) {
                open.push_back(openUs);
                close.push_back(closeUs);
            }
        }
        Record(QStringLiteral("open %1 from the menu (until painted)").arg(QLatin1String(screen.title)), open, true);
        Record(QStringLiteral("close %1 (until the welcome is painted)").arg(QLatin1String(screen.title)), close,
               true);
    }
}

// ---- report -----------------------------------------------------------------

void Report(const QString &folder)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    std::printf("Quillmere in-process benchmarks on %s (screen %dx%d), program folder %s\n",
                qPrintable(QGuiApplication::platformName()), screen->size().width(), screen->size().height(),
                qPrintable(QDir::toNativeSeparators(folder)));
    std::printf("times in microseconds; %d ms idle before each timed click or picture; faults: median\n"
                "minor page faults per run, where counted\n\n",
                g_gapMs);
    std::printf("  %-52s %5s %9s %9s %9s %9s %7s\n", "", "runs", "median", "p90", "p99", "max", "faults");
    for (const Figure &figure : g_figures) {
        std::printf("  %-52s %5zu %9.1f %9.1f %9.1f %9.1f", qPrintable(figure.name), figure.us.size(),
                    Median(figure.us), Percentile(figure.us, 0.90), Percentile(figure.us, 0.99),
                    *std::max_element(figure.us.begin(), figure.us.end()));
        if (figure.faults.empty())
            std::printf("\n");
        else
            std::printf(" %7.0f\n", Median(figure.faults));
    }

    std::printf("\n");
    const std::optional<double> learn1 = MedianOf(QStringLiteral("Learn 1 Next (decode + show + repaint)"));
    const std::optional<double> reference = MedianOf(QStringLiteral("plain decode + paint (Learn 1 reference)"));
    const std::optional<double> decode = MedianOf(QStringLiteral("plain decode of a 512x341 bitmap"));
    const std::optional<double> button = MedianOf(QStringLiteral("Learn 1 Show Name (only the button changes)"));
    if (learn1 && reference && decode && button) {
        const double ratio = *learn1 / *reference;
        std::printf("  Learn 1 Next / plain decode + paint: %.2f (target at most 1.5: %s)\n", ratio,
                    ratio <= 1.5 ? "met" : "MISSED");
        std::printf("  Learn 1 Next / plain decode alone:   %.2f\n", *learn1 / *decode);
        std::printf("  (Learn 1 Next - Show Name) / plain decode + paint: %.2f\n", (*learn1 - *button) / *reference);
    }
    double longest = 0;
    QString slowest;
    bool allMedians = true;
    for (const Figure &figure : g_figures) {
        if (!figure.click)
            continue;
        allMedians = allMedians && Median(figure.us) <= FrameUs;
        const double most = *std::max_element(figure.us.begin(), figure.us.end());
        if (most > longest) {
            longest = most;
            slowest = figure.name;
        }
    }
    std::printf("  one frame (16 ms) per click: every median %s; longest run %.1f us (%s): %s\n",
                allMedians ? "within" : "NOT within", longest, qPrintable(slowest),
                longest <= FrameUs ? "within" : "OVER");
    for (const Figure &figure : g_figures) {
        if (!figure.click)
            continue;
        const auto over = std::count_if(figure.us.begin(), figure.us.end(), [](double us) { return us > FrameUs; });
        if (over > 0)
            std::printf("    over one frame: %s, %td of %zu runs\n", qPrintable(figure.name), over, figure.us.size());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);

    const QStringList arguments = app.arguments();
    const int runs = Option(arguments, QStringLiteral("--runs"), QStringLiteral("200")).toInt();
    g_gapMs = Option(arguments, QStringLiteral("--gap-ms"), QString::number(g_gapMs)).toInt();
    const QString folder = QDir(Option(arguments, QStringLiteral("--program-dir"),
                                       QStringLiteral(QUILLMERE_PROGRAM_DIR)))
                               .absolutePath();
    if (runs < 1 || g_gapMs < 0)
        Fail(QStringLiteral("--runs must be at least 1 and --gap-ms not negative"));
    for (const char *needed : {"LStates.txt", "YFlags", "ZFlags", "TFlags", "XFlags"})
        if (!QFileInfo::exists(folder + u'/' + QLatin1String(needed)))
            Fail(QStringLiteral("%1 has no %2: build the program and its data first")
                     .arg(folder, QLatin1String(needed)));
    App::SetPathForTesting(folder);

    QTimer sentry;
    WatchForUnexpectedBoxes(sentry);

    BenchRoutines(runs);

    // The real main window, started as the program starts it: the welcome
    // screen open and the whole window maximized.
    MDIForm1 main;
    main.Start();
    if (!QTest::qWaitForWindowExposed(&main))
        Fail(QStringLiteral("the main window was never shown"));
    Settle();

    BenchLearn1(main, runs);
    BenchLearn2(main, runs);
    BenchSelfTest(main, runs);
    BenchMenu(main, runs);

    Report(folder);
    return 0;
}
