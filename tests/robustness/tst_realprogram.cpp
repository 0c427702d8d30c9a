#include "programfolder.h"
#include "quizstate.h"
#include "xdotool.h"

#include "platform/startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

// The real program, as a process of its own on a real X display under a
// window manager, its program file copied beside a data set the test makes.
// Input goes to the display through xdotool (XTEST), the way a person's mouse
// and keyboard reach it. Over a state list of 49 names, a person opens
// Learn 1 from the menu bar, meets the message box, presses Enter, and the
// program ends with a non-zero status.
class tst_RealProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fortyNineNames_learn1FromMenuBar_messageThenNonZeroExit();
    void learn2Match_keepsLearn2InFront();
    void folderNameWithBackslash_learn1ShowsFlags();
    void folderNameNotUtf8_messageNamingFolderThenNonZeroExit();
    void pipeInPlaceOfLogo_mainWindowOpens();
    void learn2_wholePageByKeyboardAlone_data();
    void learn2_wholePageByKeyboardAlone();
};

namespace {

constexpr int PatienceMs = 30000;

// The program file started as a person starts it, and ended when the test
// ends if it still runs.
class Running : public QProcess
{
public:
    explicit Running(const QString &program, const QString &workingDirectory = QString())
    {
        setProgram(program);
        setWorkingDirectory(workingDirectory);
        setProcessChannelMode(QProcess::SeparateChannels);
        start();
    }
    ~Running() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

// Enter pressed on a window, as a person answers a message box.
bool PressEnterOn(const QString &window)
{
    return XDoTool({"windowactivate", "--sync", window})
        && XDoTool({"key", "--clearmodifiers", "Return"});
}

// A real click of the first mouse button at a place in a window's own area.
bool Click(const QString &window, QPoint at)
{
    return XDoTool({"mousemove", "--sync", "--window", window, QString::number(at.x()),
                             QString::number(at.y())})
        && XDoTool({"click", "1"});
}

// The first visible window of the process whose title matches; a null text
// if there is none.
QString FindWindow(const QProcess &program, const QString &title)
{
    const QString found = XDoTool({"search", "--all", "--onlyvisible", "--pid",
                                            QString::number(program.processId()), "--name", title})
                              .value_or(QString());
    return found.split(u'\n').first();
}

// The same, once it shows; a null text if none shows in time or the process
// ends.
QString WaitForWindow(const QProcess &program, const QString &title,
                      int patienceMs = PatienceMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < patienceMs && program.state() == QProcess::Running) {
        const QString found = FindWindow(program, title);
        if (!found.isEmpty())
            return found;
        QTest::qWait(100);
    }
    return QString();
}

// The width of a window's own area (its frame not counted).
int WindowWidth(const QString &window)
{
    const QString shell = XDoTool({"getwindowgeometry", "--shell", window}).value_or(QString());
    for (const QString &line : shell.split(u'\n'))
        if (line.startsWith(QLatin1String("WIDTH=")))
            return line.mid(6).toInt();
    return 0;
}

// Where an item of the program's main menu bar lies within the window: the
// same items in a menu bar of the same width, style and fonts, laid out by
// the same Qt.
QPoint MenuItemCentre(const QString &caption, int windowWidth)
{
    QMenuBar bar;
    QAction *wanted = nullptr;
    for (const char *item : {"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"}) {
        QAction *action = bar.addAction(QString::fromLatin1(item));
        if (action->text() == caption)
            wanted = action;
    }
    bar.resize(windowWidth, bar.sizeHint().height());
    return wanted ? bar.actionGeometry(wanted).center() : QPoint(-1, -1);
}

// The centre of a control placed in twips on a maximized screen, from the
// main window's corner: the workspace starts below the menu bar.
QPoint ControlCentre(int left, int upper, int width, int height)
{
    QMenuBar bar;
    bar.addAction(QStringLiteral("Exit"));
    const int top = bar.sizeHint().height() + 2;
    return QPoint((left + width / 2) / 15, top + (upper + height / 2) / 15);
}

// A copy of a whole program folder, pictures and all.
void CopyFolder(const QString &from, const QString &to)
{
    QVERIFY(QDir().mkpath(to));
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = to + file.mid(from.size());
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY2(QFile::copy(file, copy), qPrintable(copy));
    }
}

} // namespace

void tst_RealProgram::initTestCase()
{
    // A real X display is what this test is about; without the tool that
    // sends it real input it proves nothing, so it fails rather than skips.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (Debian package xdotool; scripts/setup.sh)");
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a real X display");
}

void tst_RealProgram::fortyNineNames_learn1FromMenuBar_messageThenNonZeroExit()
{
    ProgramFolder folder(ProgramFolder::States().mid(0, 49), false);
    const QString program = folder.file(QStringLiteral("quillmere"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"), program));

    // The program reads its own folder, not the working one.
    Running run(program, QDir::tempPath());
    QVERIFY(run.waitForStarted());

    // The main window, maximized, with the welcome screen and the main menu.
    const QString main = WaitForWindow(run, QStringLiteral("^MDIForm1"));
    QVERIFY2(!main.isEmpty(), run.readAllStandardError().constData());
    QTest::qWait(500); // the first paint and the window manager's placing
    const int width = WindowWidth(main);
    QVERIFY2(width > 600, qPrintable(QString::number(width)));

    // A real click on "Learn 1" in the menu bar, placed from the window's own
    // corner (the window manager's frame around it does not count).
    const QPoint item = MenuItemCentre(QStringLiteral("Learn 1"), width);
    QVERIFY(item.x() > 0);
    QVERIFY(Click(main, item));

    // The message, in a window of its own captioned with the program's title.
    const QString box = WaitForWindow(run, QStringLiteral("^Quillmere$"));
    QVERIFY2(!box.isEmpty(), "no message box titled \"Quillmere\" came up");
    // Learn 1 was never shown: the main window's title never named it.
    const std::optional<QString> title = XDoTool({"getwindowname", main});
    QVERIFY(title);
    QVERIFY2(!title->contains(QLatin1String("Form2")), qPrintable(*title));

    // Enter presses OK, and the program ends with a failure status.
    QVERIFY(PressEnterOn(box));
    QVERIFY2(run.waitForFinished(PatienceMs), "the program did not end after the message");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());
    QCOMPARE(run.exitCode(), 1);
}

// A match hides the name option that the click has just given the focus,
// while the message box has the program. When the main window comes back,
// the focus must stay on Learn 2, or the workspace brings the screen behind
// it to the front.
void tst_RealProgram::learn2Match_keepsLearn2InFront()
{
    ProgramFolder folder;
    const QString program = folder.file(QStringLiteral("quillmere"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"), program));

    Running run(program);
    QVERIFY(run.waitForStarted());
    const QString main = WaitForWindow(run, QStringLiteral("^MDIForm1"));
    QVERIFY2(!main.isEmpty(), run.readAllStandardError().constData());
    QTest::qWait(500);
    const int width = WindowWidth(main);
    const auto click = [this, &main](QPoint at) { return Click(main, at); };
    QVERIFY(click(MenuItemCentre(QStringLiteral("Learn 2"), width)));
    QTRY_VERIFY_WITH_TIMEOUT(XDoTool({"getwindowname", main}).value_or(QString()).contains("Form1"),
                             PatienceMs);
    QTest::qWait(300);

    // Places on Learn 2, in twips from the workspace's corner below the menu
    // bar. Learn 2 is the first quiz screen opened, so no random order has
    // been drawn: in "Random" every row shows the first state, and any flag
    // pairs with any name.
    QVERIFY(click(ControlCentre(12480 + 240, 3360 + 1200, 1695, 255))); // "Random"
    QVERIFY(click(ControlCentre(6960, 9240, 1455, 615)));               // "Next"
    QTest::qWait(300);
    QVERIFY(click(ControlCentre(4920, 1080, 495, 375)));                // the first flag's option
    QVERIFY(click(ControlCentre(8640 + 120, 480 + 600, 3015, 375)));    // the first name

    const QString box = WaitForWindow(run, QStringLiteral("^Quillmere$"));
    QVERIFY2(!box.isEmpty(), "no \"Corect\" came up");
    QVERIFY(PressEnterOn(box));
    QTest::qWait(500);
    QCOMPARE(XDoTool({"getwindowname", main}).value_or(QString()), QStringLiteral("MDIForm1 - [Form1]"));
    QCOMPARE(run.state(), QProcess::Running);
}

// Only the separators of the part the program adds to its folder's path are
// translated: a backslash in the folder's own name stays part of the name.
void tst_RealProgram::folderNameWithBackslash_learn1ShowsFlags()
{
    ProgramFolder data;
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString folder = place.filePath(QStringLiteral("Quill\\mere"));
    CopyFolder(data.path(), folder);
    if (QTest::currentTestFailed())
        return;
    const QString program = folder + QStringLiteral("/quillmere");
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"), program));

    Running run(program);
    QVERIFY(run.waitForStarted());
    const QString main = WaitForWindow(run, QStringLiteral("^MDIForm1"));
    QVERIFY2(!main.isEmpty(), run.readAllStandardError().constData());
    QTest::qWait(500);
    const auto click = [this, &main](QPoint at) { return Click(main, at); };
    QVERIFY(click(MenuItemCentre(QStringLiteral("Learn 1"), WindowWidth(main))));
    QTRY_VERIFY_WITH_TIMEOUT(XDoTool({"getwindowname", main}).value_or(QString()).contains("Form2"),
                             PatienceMs);
    QTest::qWait(300);

    // Start, its message answered, then Next: the first flag of the list.
    QVERIFY(click(ControlCentre(4920, 9240, 1575, 615)));
    const QString box = WaitForWindow(run, QStringLiteral("^Quillmere$"));
    QVERIFY2(!box.isEmpty(), "Start gave no message");
    QVERIFY(PressEnterOn(box));
    QTRY_VERIFY_WITH_TIMEOUT(FindWindow(run, QStringLiteral("^Quillmere$")).isEmpty(), PatienceMs);
    QVERIFY(click(ControlCentre(7680, 9240, 1455, 615)));

    const QPoint flag = ControlCentre(4320, 1800, 7680, 5115);
    const QRgb alabama = ProgramFolder::colourOf(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        QGuiApplication::primaryScreen()->grabWindow(main.toULongLong()).toImage().pixel(flag), alabama,
        PatienceMs);
    QCOMPARE(run.state(), QProcess::Running);
}

// The folder's name cannot be put in the program's file names: it says so,
// naming the folder, before any window of its own opens, and ends.
void tst_RealProgram::folderNameNotUtf8_messageNamingFolderThenNonZeroExit()
{
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString staging = place.filePath(QStringLiteral("staging"));
    QVERIFY(QDir().mkdir(staging));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"),
                        staging + QStringLiteral("/quillmere")));
    QFile list(staging + QStringLiteral("/LStates.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(ProgramFolder::States().join(u'\n').toUtf8() + '\n');
    list.close();

    // "latén1" in Latin-1, which no text of the program can hold. The program
    // is started through a link with a plain name.
    const QByteArray latin1 = QFile::encodeName(place.path()) + "/lat\xE9n1";
    QVERIFY(std::rename(QFile::encodeName(staging).constData(), latin1.constData()) == 0);
    const auto back =
        qScopeGuard([&] { std::rename(latin1.constData(), QFile::encodeName(staging).constData()); });
    const QString link = place.filePath(QStringLiteral("quillmere"));
    QVERIFY(::symlink((latin1 + "/quillmere").constData(), QFile::encodeName(link).constData()) == 0);

    Running run(link);
    QVERIFY(run.waitForStarted());

    const QString box = WaitForWindow(run, QStringLiteral("^Quillmere$"));
    QVERIFY2(!box.isEmpty(), run.readAllStandardError().constData());
    QVERIFY(XDoTool({"search", "--all", "--pid", QString::number(run.processId()), "--name", "^MDIForm1"})
                .value_or(QString())
                .isEmpty());

    // The box is the size of one that names the folder: the same message in
    // a box of the same style and fonts, laid out by the same Qt.
    QMessageBox expected(QMessageBox::NoIcon, QStringLiteral("Quillmere"),
                         QStringLiteral("The name of the program's folder \"%1\" is not UTF-8 text, so the "
                                        "program cannot find its files there.\n\nQuillmere will now close.")
                             .arg(QString::fromUtf8(latin1)),
                         QMessageBox::Ok);
    expected.setTextFormat(Qt::PlainText);
    expected.show();
    QVERIFY(QTest::qWaitForWindowExposed(&expected));
    const QString geometry = XDoTool({"getwindowgeometry", "--shell", box}).value_or(QString());
    QVERIFY2(geometry.contains(QStringLiteral("WIDTH=%1\n").arg(expected.width()))
                 && geometry.contains(QStringLiteral("HEIGHT=%1\n").arg(expected.height())),
             qPrintable(QStringLiteral("%1 against %2 x %3")
                            .arg(geometry)
                            .arg(expected.width())
                            .arg(expected.height())));
    expected.close();

    QVERIFY(PressEnterOn(box));
    QVERIFY2(run.waitForFinished(PatienceMs), "the program did not end after the message");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1);
}

// The logo that marks the windows is read before the main window opens; a
// pipe in its place is passed over, not waited on.
void tst_RealProgram::pipeInPlaceOfLogo_mainWindowOpens()
{
    ProgramFolder folder({}, false);
    const QString program = folder.file(QStringLiteral("quillmere"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"), program));
    QVERIFY(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("LogoSmall.bmp"))).constData(), 0600) == 0);

    Running run(program);
    QVERIFY(run.waitForStarted());
    QVERIFY2(!WaitForWindow(run, QStringLiteral("^MDIForm1")).isEmpty(), "no main window came up");
}

void tst_RealProgram::learn2_wholePageByKeyboardAlone_data()
{
    AddMethodRows();
}

// A person with the keyboard alone pairs all five flags of a page: Tab to the
// flags, Space picks the first one left; Tab to the names, Space tries the
// first one left and Down each further one until the match comes. The names
// stand in an order drawn for the page, which the person does not know.
void tst_RealProgram::learn2_wholePageByKeyboardAlone()
{
    QFETCH(bool, random);
    ProgramFolder folder;
    const QString program = folder.file(QStringLiteral("quillmere"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"), program));

    Running run(program);
    QVERIFY(run.waitForStarted());
    const QString main = WaitForWindow(run, QStringLiteral("^MDIForm1"));
    QVERIFY2(!main.isEmpty(), run.readAllStandardError().constData());
    QTest::qWait(500);
    const QPoint learn2 = MenuItemCentre(QStringLiteral("Learn 2"), WindowWidth(main));
    QVERIFY(Click(main, learn2));
    QTRY_VERIFY_WITH_TIMEOUT(XDoTool({"getwindowname", main}).value_or(QString()).contains("Form1"),
                             PatienceMs);
    QTest::qWait(300);

    const auto keys = [this](const QStringList &names) {
        return XDoTool(QStringList({"key", "--clearmodifiers"}) + names).has_value();
    };
    // A message box, if one comes within the time given: closed with Enter,
    // and the keys go back to the main window.
    const auto answerBox = [this, &run, &main](int patienceMs) {
        const QString box = WaitForWindow(run, QStringLiteral("^Quillmere$"), patienceMs);
        if (box.isEmpty())
            return false;
        PressEnterOn(box);
        QElapsedTimer clock;
        clock.start();
        while (!FindWindow(run, QStringLiteral("^Quillmere$")).isEmpty()
               && clock.elapsed() < PatienceMs)
            QTest::qWait(50);
        XDoTool({"windowactivate", "--sync", main});
        return true;
    };

    // The screen opens with the focus on Next.
    if (random) {
        // Tab to "Mode", Down to "Random"; back to Start for a fresh order.
        QVERIFY(keys({"Tab", "Tab", "Down", "shift+Tab", "space"}));
        QVERIFY2(answerBox(PatienceMs), "Start showed no message");
        QVERIFY(keys({"shift+Tab"}));
    }
    QVERIFY(keys({"space"})); // Next: the page
    QTest::qWait(500);
    QVERIFY2(!answerBox(300), "Next showed a message");

    for (int pair = 0; pair < 5; ++pair) {
        // From Next the flags are three stops on; after a match the focus
        // stays among the names, one stop after them.
        QVERIFY(pair == 0 ? keys({"Tab", "Tab", "Tab"}) : keys({"shift+Tab"}));
        QVERIFY(keys({"space", "Tab", "space"}));
        bool matched = answerBox(1500);
        for (int tries = 1; !matched && tries < 5 - pair; ++tries) {
            QVERIFY(keys({"Down"}));
            matched = answerBox(1500);
        }
        QVERIFY2(matched, qPrintable(QStringLiteral("pair %1 never matched").arg(pair + 1)));
    }

    QCOMPARE(XDoTool({"getwindowname", main}).value_or(QString()),
             QStringLiteral("MDIForm1 - [Form1]"));
    QCOMPARE(run.state(), QProcess::Running);
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app); // the program's style and fonts, for its menu bar's layout
    tst_RealProgram test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realprogram.moc"
