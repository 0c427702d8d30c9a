#include "shell/mdiform1.h"

#include "menubar.h"
#include "programfolder.h"
#include "quizstate.h"
#include "xdotool.h"

#include "platform/startup.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRubberBand>
#include <QStandardPaths>
#include <QTest>

// The keys that move between the screens open in the main window, close the
// active one and enter the menu bar, pressed on a real X display under a
// window manager through xdotool (XTEST), as a person's keyboard presses
// them.
class tst_ScreenKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void switchKeys_visitEveryOpenScreenInTurn_data();
    void switchKeys_visitEveryOpenScreenInTurn();
    void ctrlF4_closesTheActiveScreenWhereItsFrameHasACloseButton_data();
    void ctrlF4_closesTheActiveScreenWhereItsFrameHasACloseButton();
    void f10_entersTheMenuBarShown_data();
    void f10_entersTheMenuBarShown();
};

namespace {

const QStringList MainMenu = {"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"};

// The form name of the active screen.
QString Active(const MDIForm1 &main)
{
    const QMdiSubWindow *active = main.Workspace()->activeSubWindow();
    return active ? active->widget()->objectName() : QString();
}

QStringList OpenScreens(const MDIForm1 &main)
{
    QStringList open;
    for (const QMdiSubWindow *window : main.Workspace()->subWindowList())
        open << window->widget()->objectName();
    open.sort();
    return open;
}

QStringList Captions(const QMenuBar *bar)
{
    QStringList captions;
    for (const QAction *action : bar->actions())
        captions << action->text();
    return captions;
}

// Whether the main window shows its active screen as it does whichever way
// the screen became active: the screen's caption joined to the title while
// it is maximized, and its own menu bar, or else the main one.
bool FollowsActive(MDIForm1 &main)
{
    const QMdiSubWindow *active = main.Workspace()->activeSubWindow();
    if (!active)
        return false;
    const auto *form = qobject_cast<const vb::Form *>(active->widget());
    const QString title = active->isMaximized()
        ? QStringLiteral("MDIForm1 - [%1]").arg(form->windowTitle())
        : QStringLiteral("MDIForm1");
    QStringList menu = MainMenu;
    if (!form->MenuBar().isEmpty())
        menu = QStringList{"Exit"};
    return main.windowTitle() == title && Captions(main.menuBar()) == menu;
}

// Whether Qt's own window switcher shows its frame over the workspace.
bool SwitcherFrameShown(const MDIForm1 &main)
{
    for (const QRubberBand *band : main.Workspace()->findChildren<QRubberBand *>())
        if (band->isVisible())
            return true;
    return false;
}

// The program with the screens of these main menu items opened over the
// welcome screen, one after the other.
struct Program
{
    explicit Program(const QStringList &opened)
    {
        main.Start();
        for (const QString &item : opened)
            main.MenuItem(item)->trigger();
    }

    // The main window has the keyboard, and the window manager is done with it.
    bool hasKeyboard()
    {
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return false;
        QTest::qWait(200); // the window manager's maximizing and the paint after it
        return true;
    }

    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
};

} // namespace

void tst_ScreenKeys::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (Debian package xdotool; scripts/setup.sh)");
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a real X display");
}

void tst_ScreenKeys::cleanup()
{
    XDoTool({"keyup", "Control_L", "Shift_L"});
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ScreenKeys::switchKeys_visitEveryOpenScreenInTurn_data()
{
    QTest::addColumn<QString>("key"); // pressed while Ctrl is held down
    QTest::addColumn<QStringList>("opened"); // the main menu's items, over the welcome screen
    QTest::addColumn<QStringList>("visited"); // the screen active after each press

    const QStringList four = {"mnuField1", "mnufield2", "mnuHelp1"};
    QTest::newRow("Ctrl+Tab, four screens") << "Tab" << four << QStringList{"Form1", "Form2", "frmWelcome"};
    QTest::newRow("Ctrl+F6, four screens") << "F6" << four << QStringList{"Form1", "Form2", "frmWelcome"};
    QTest::newRow("Ctrl+Shift+Tab, four screens")
        << "shift+Tab" << four << QStringList{"frmWelcome", "Form2", "Form1"};
    QTest::newRow("Ctrl+Shift+F6, four screens")
        << "shift+F6" << four << QStringList{"frmWelcome", "Form2", "Form1"};
    // The About box is the one screen in normal size; it takes the place of
    // the welcome screen.
    QTest::newRow("Ctrl+Tab, About over two maximized screens")
        << "Tab" << QStringList{"mnuField1", "mnufield2", "mnuAbout"} << QStringList{"Form1", "Form2", "frmAbout"};
    QTest::newRow("Ctrl+Shift+F6, About over two maximized screens")
        << "shift+F6" << QStringList{"mnuField1", "mnufield2", "mnuAbout"}
        << QStringList{"Form2", "Form1", "frmAbout"};
}

// Each press activates another screen at once, while Ctrl is still held and
// with no frame over the workspace, until every open screen has had its turn;
// the main window's title and menu bar follow as they do for a click.
void tst_ScreenKeys::switchKeys_visitEveryOpenScreenInTurn()
{
    QFETCH(QString, key);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, visited);
    Program p(opened);
    QVERIFY(p.hasKeyboard());
    QStringList seen = {Active(p.main)};

    for (const QString &expected : visited) {
        QVERIFY(XDoTool({"keydown", "Control_L"}));
        QVERIFY(XDoTool({"key", key}));
        QTRY_COMPARE(Active(p.main), expected);
        QVERIFY(!SwitcherFrameShown(p.main));
        QVERIFY(XDoTool({"keyup", "Control_L"}));
        QTest::qWait(100); // a switch on letting go of Ctrl would come now
        QCOMPARE(Active(p.main), expected);
        QTRY_VERIFY(FollowsActive(p.main));
        seen << expected;
    }
    seen.removeDuplicates();
    seen.sort();
    QCOMPARE(seen, OpenScreens(p.main));
}

void tst_ScreenKeys::ctrlF4_closesTheActiveScreenWhereItsFrameHasACloseButton_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("open"); // the screens open after Ctrl+F4
    QTest::addColumn<QString>("active");

    QTest::newRow("Learn 2 over Learn 1") << QStringList{"mnuField1", "mnufield2"}
                                          << QStringList{"Form2", "frmWelcome"} << "Form2";
    QTest::newRow("help page over the welcome screen") << QStringList{"mnuHelp1"} << QStringList{"frmWelcome"}
                                                       << "frmWelcome";
    QTest::newRow("welcome screen, which has no frame buttons")
        << QStringList() << QStringList{"frmWelcome"} << "frmWelcome";
    QTest::newRow("About box, which closes only through OK")
        << QStringList{"mnuField1", "mnuAbout"} << QStringList{"Form2", "frmAbout"} << "frmAbout";
}

// Ctrl+F4 closes the active screen as its close button does, and the
// topmost screen left becomes active; a screen without a close button stays.
void tst_ScreenKeys::ctrlF4_closesTheActiveScreenWhereItsFrameHasACloseButton()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, open);
    QFETCH(QString, active);
    Program p(opened);
    QVERIFY(p.hasKeyboard());

    QVERIFY(XDoTool({"key", "ctrl+F4"}));
    QTRY_COMPARE(OpenScreens(p.main), open);
    QTest::qWait(100);
    QCOMPARE(OpenScreens(p.main), open);
    QTRY_COMPARE(Active(p.main), active);
    QTRY_VERIFY(FollowsActive(p.main));
    QVERIFY(!p.fresh.ended());
}

void tst_ScreenKeys::f10_entersTheMenuBarShown_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("first"); // the item highlighted by F10
    QTest::addColumn<QStringList>("keys"); // pressed after F10
    QTest::addColumn<QStringList>("open");

    QTest::newRow("welcome screen: F10, Right, Enter")
        << QStringList() << "Help" << QStringList{"Right", "Return"} << QStringList{"Form2", "frmWelcome"};
    QTest::newRow("Learn 1: F10, Enter") << QStringList{"mnuField1"} << "Exit" << QStringList{"Return"}
                                         << QStringList{"frmWelcome"};
    QTest::newRow("F10 twice leaves the bar") << QStringList() << "Help" << QStringList{"F10", "Return"}
                                              << QStringList{"frmWelcome"};
}

// F10 enters the menu bar shown at the moment with its first item
// highlighted, as Alt does.
void tst_ScreenKeys::f10_entersTheMenuBarShown()
{
    QFETCH(QStringList, opened);
    QFETCH(QString, first);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, open);
    Program p(opened);
    QVERIFY(p.hasKeyboard());

    QVERIFY(XDoTool({"key", "F10"}));
    QMenuBar *bar = p.main.menuBar();
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), MenuItemCaptioned(bar, first));
    QVERIFY(XDoTool(QStringList{"key"} + keys));
    QTRY_COMPARE(OpenScreens(p.main), open);
    QTest::qWait(100);
    QCOMPARE(OpenScreens(p.main), open);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);
    tst_ScreenKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenkeys.moc"
