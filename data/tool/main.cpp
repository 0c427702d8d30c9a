// quillmere_datatool: makes the program's bitmaps at build time.
//
//   quillmere_datatool flags --states LStates.txt --flag-icon DIR --us-state-flags DIR
//                            --out PROGRAM_DIR [--sheet FILE.png]
//   quillmere_datatool logo --out PROGRAM_DIR
//
// DIR is the unpacked "package" folder of each npm tarball.

#include "flagrender.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace quillmere::datatool;

namespace {

// One output rendition: the subfolder it is written to, the pixel size and border width passed to
// renderFlag, and the suffix that keeps bordered files apart from plain ones.
struct Folder
{
    const char *name;
    const char *suffix; // appended to the state name in the file name
    QSize size;
    // Border width handed to renderFlag. A value of 0 marks a plain rendition, and the plain 512 x
    // 341 one is also kept for the contact sheet.
    int border;
};

// The program looks for exactly these names; the bordered renditions carry
// a digit after the state name.
const Folder kFolders[] = {
    {"YFlags", "2", QSize(512, 341), 2},
    {"ZFlags", "", QSize(512, 341), 0},
    {"TFlags", "3", QSize(177, 105), 1},
    {"XFlags", "", QSize(177, 105), 0},
};

// States whose flag changed after flag-icon 2.5.0 was drawn; their current
// flag comes from the us-state-flags package instead.
const QHash<QString, QString> kNewerFlags = {
    {QStringLiteral("Minnesota"), QStringLiteral("FlagMN.js")},   // new flag 2024
    {QStringLiteral("Mississippi"), QStringLiteral("FlagMS.js")}, // chosen 2020, official 2021
    {QStringLiteral("Utah"), QStringLiteral("FlagUT.js")},        // new flag 2024
};

// Only reports the problem: it writes one line to stderr and leaves the exit code to the caller,
// so each caller returns its own failure value after calling it.
void fail(const QString &message)
{
    std::fprintf(stderr, "quillmere_datatool: %s\n", qPrintable(message));
}

// Finds the first occurrence of `name` anywhere in the arguments and returns the word after it, so
// options may come in any order. Example: for {tool, flags, --out, /p} and "--out", at is 2 and
// "/p" is returned.
QString option(const QStringList &args, const QString &name, bool required = true)
{
    const qsizetype at = args.indexOf(name);
    // at + 1 >= size catches an option given last with nothing after it. An empty result stands
    // for "absent", and an optional option is absent without a message.
    if (at < 0 || at + 1 >= args.size()) {
        if (required)
            fail(QStringLiteral("missing %1").arg(name));
        return {};
    }
    return args.at(at + 1);
}

// Reads the whole file into *contents. On failure it reports the path with Qt's reason and leaves
// *contents as it was.
bool readFile(const QString &path, QByteArray *contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    *contents = file.readAll();
    return true;
}

bool saveBmp(const QImage &image, const QString &path)
{
    if (!image.save(path, "BMP")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    return true;
}

// The SVG document for one state, from whichever package has its current flag.
bool loadFlagSvg(const QString &state, const QString &flagIconDir, const QString &usStateFlagsDir,
                 QByteArray *svg)
{
    // For the states in kNewerFlags, the drawing comes from a module file of the second package.
    // The SVG is pulled out of the module and then prepared, and each step signals failure by an
    // empty result with the reason in error.
    const auto newer = kNewerFlags.constFind(state);
    if (newer != kNewerFlags.constEnd()) {
        QByteArray module;
        const QString path = usStateFlagsDir + QStringLiteral("/src/components/flags/") + *newer;
        if (!readFile(path, &module))
            return false;
        QString error;
        *svg = svgFromFlagModule(module, &error);
        // Preparing is skipped when extraction already came back empty, so the reason reported is
        // the one from extraction.
        if (!svg->isEmpty())
            *svg = prepareUsStateFlagsSvg(*newer, *svg, &error);
        if (svg->isEmpty()) {
            fail(QStringLiteral("%1: %2").arg(path, error));
            return false;
        }
        return true;
    }
    // flag-icon names its files in lower case with underscores: new_hampshire.svg
    const QString file = state.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".svg");
    QByteArray raw;
    if (!readFile(flagIconDir + QStringLiteral("/svg/us/") + file, &raw))
        return false;
    QString error;
    *svg = prepareFlagIconSvg(file, raw, &error);
    if (svg->isEmpty()) {
        fail(error);
        return false;
    }
    return true;
}

// Lines are split on '\n' only, and empty lines are dropped. A list that ends up empty is an
// error, so a build never succeeds having written no flags.
bool readStates(const QString &path, QStringList *states)
{
    QByteArray contents;
    if (!readFile(path, &contents))
        return false;
    *states = QString::fromUtf8(contents).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (states->isEmpty()) {
        fail(QStringLiteral("%1 lists no states").arg(path));
        return false;
    }
    return true;
}

// A grid of every plain rendition in list order, for checking the drawings by eye.
QImage contactSheet(const std::vector<QImage> &flags)
{
    // rows is rounded up. Example: 50 flags give rows = (50 + 4) / 5 = 10, and a sheet of 5 * 264
    // + 8 = 1328 by 10 * 179 + 8 = 1798 pixels.
    const int columns = 5;
    const QSize cell(256, 171);
    const int gap = 8;
    const int rows = int((flags.size() + columns - 1) / columns);
    QImage sheet(columns * (cell.width() + gap) + gap, rows * (cell.height() + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < flags.size(); ++i) {
        const int x = gap + int(i % columns) * (cell.width() + gap);
        const int y = gap + int(i / columns) * (cell.height() + gap);
        painter.drawImage(QRect(QPoint(x, y), cell), flags[i]);
    }
    return sheet;
}

int makeFlags(const QStringList &args)
{
    const QString statesPath = option(args, QStringLiteral("--states"));
    const QString flagIconDir = option(args, QStringLiteral("--flag-icon"));
    const QString usStateFlagsDir = option(args, QStringLiteral("--us-state-flags"));
    const QString outDir = option(args, QStringLiteral("--out"));
    const QString sheetPath = option(args, QStringLiteral("--sheet"), false);
    // Returns 2 for a usage error and 1 for a failure while working. By this point option has
    // already printed each missing required name.
    if (statesPath.isEmpty() || flagIconDir.isEmpty() || usStateFlagsDir.isEmpty() || outDir.isEmpty())
        return 2;

    QStringList states;
    if (!readStates(statesPath, &states))
        return 1;
    // All four folders are created before any worker starts, so the threads only write files and
    // never create folders.
    for (const Folder &folder : kFolders) {
        if (!QDir().mkpath(outDir + QLatin1Char('/') + QLatin1String(folder.name))) {
            fail(QStringLiteral("cannot create %1/%2").arg(outDir, QLatin1String(folder.name)));
            return 1;
        }
    }

    // Some drawings are large; rendering the states in parallel keeps the
    // data build to a few seconds.
    std::vector<QImage> plain(size_t(states.size()));
    // Shared counter that hands out state indices. Each worker takes i = next++, so every state is
    // rendered by exactly one thread, and a thread stops once the counter passes the end of the
    // list.
    std::atomic<qsizetype> next{0};
    // Cleared by the first worker that fails. The other workers see it when they take their next
    // state and stop, but a state already in progress runs to its end.
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (qsizetype i = next++; i < states.size() && ok; i = next++) {
            const QString &state = states.at(i);
            QByteArray svg;
            // good carries a failure through the remaining steps: once it is false, the SVG is not
            // parsed, no further folder is written, and ok is cleared.
            bool good = loadFlagSvg(state, flagIconDir, usStateFlagsDir, &svg);
            QSvgRenderer renderer;
            if (good && !renderer.load(svg)) {
                fail(QStringLiteral("%1: the drawing does not parse as SVG").arg(state));
                good = false;
            }
            for (const Folder &folder : kFolders) {
                if (!good)
                    break;
                const QImage image = renderFlag(renderer, folder.size, folder.border);
                // Example: outDir "/p", folder YFlags, state "Utah" and suffix "2" give
                // "/p/YFlags/Utah2.bmp".
                const QString path = QStringLiteral("%1/%2/%3%4.bmp")
                                         .arg(outDir, QLatin1String(folder.name), state, QLatin1String(folder.suffix));
                good = saveBmp(image, path);
                // Only the plain 512 x 341 rendition (ZFlags) is kept for the sheet. Each worker
                // writes only its own slot i of the presized vector, so no lock is needed.
                if (good && folder.border == 0 && folder.size == QSize(512, 341))
                    plain[size_t(i)] = image;
            }
            if (!good)
                ok = false;
        }
    };
    // hardware_concurrency returns 0 when it cannot tell. The clamp turns that into one thread and
    // caps the pool at eight.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    // Every thread is joined before ok and plain are read, so all of the workers' writes are
    // complete and visible here.
    for (std::thread &thread : pool)
        thread.join();
    if (!ok)
        return 1;

    // The sheet is written only when --sheet was given, and only after every state rendered and
    // saved.
    if (!sheetPath.isEmpty() && !contactSheet(plain).save(sheetPath, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(sheetPath));
        return 1;
    }
    return 0;
}

int makeLogo(const QStringList &args)
{
    const QString outDir = option(args, QStringLiteral("--out"));
    if (outDir.isEmpty())
        return 2;
    if (!QDir().mkpath(outDir)) {
        fail(QStringLiteral("cannot create %1").arg(outDir));
        return 1;
    }
    // && stops at the first failed save, so the small logo is not drawn when the large one could
    // not be written.
    const bool ok = saveBmp(drawLogo(QSize(239, 203)), outDir + QStringLiteral("/Logo.bmp"))
                    && saveBmp(drawLogo(QSize(83, 71)), outDir + QStringLiteral("/LogoSmall.bmp"));
    return ok ? 0 : 1;
}

} // namespace

// Exit status is 0 on success, 1 when a file step fails, and 2 for an unknown command or a missing
// option.
int main(int argc, char *argv[])
{
    // A build machine has no display; the offscreen platform is all we need.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this object is constructed. The object has to
    // exist before any SVG rendering or painting.
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    // value(1) gives an empty string when no command is given, which falls through to the usage
    // line.
    const QString command = args.value(1);
    if (command == QLatin1String("flags"))
        return makeFlags(args);
    if (command == QLatin1String("logo"))
        return makeLogo(args);
    fail(QStringLiteral("usage: quillmere_datatool flags|logo ..."));
    return 2;
}
