/*
 * Drives the main window as a person or a screen reader would, then checks what follows: the
 * welcome screen at start, the menu bar each screen sets in place of the main one, the window
 * title, and what remains once a screen closes. Each test function builds a FreshProgram, a
 * ProgramFolder and an MDIForm1 on its stack and calls Start before acting. cleanup then waits
 * until no top-level widget remains, so every window a test makes must be gone when it returns.
 * Lasting snapshots what outlives screens so that close tests can compare before and after. act
 * turns short step strings into clicks for the table-driven tests.
 */
#include "shell/mdiform1.h"

#include "menubar.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/app.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QAbstractButton>
#include <QMetaMethod>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <algorithm>

// Each private slot is a Qt Test function; a slot ending in _data fills the table of rows that the
// slot of the same name without the suffix runs once per row.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row.
    void cleanup();

    void start_showsWelcomeMaximizedUnderMainMenu();
    void restored_workspaceBelowMenuBarMeasuresDesignSize();
    void exit_endsProgram();
    void welcome_offersNoWayToCloseOrResizeIt();
    void learn1_replacesMainMenuUntilItsExit();
    void about_takesWelcomesPlaceUntilOk();
    void menuItems_loadTheirScreens_data();
    void menuItems_loadTheirScreens();
    void closingMainWindow_closesEveryScreen();
    void closingAScreen_leavesNothingOfItBehind_data();
    void closingAScreen_leavesNothingOfItBehind();
    void closingTheActiveScreen_activatesTheTopmostLeft_data();
    void closingTheActiveScreen_activatesTheTopmostLeft();
    void screens_nameEveryControlTheKeyboardReaches_data();
    void screens_nameEveryControlTheKeyboardReaches();
    void screenReader_findsTheItemsOfTheMenuBarShown();
    void screenReader_actionReturnsBeforeItsClickRuns_data();
    void screenReader_actionReturnsBeforeItsClickRuns();
    void screenReader_menuItemOutOfReachDoesNothing_data();
    void screenReader_menuItemOutOfReachDoesNothing();

private:
    static QStringList menuCaptions(const MDIForm1 &main);
    static void act(MDIForm1 &main, const QString &step);
};

namespace {

// The connections that lead from any signal of an object. QObject counts them
// for each signal but lends the count only to its own kind; a class of ours
// that makes it public hands over a pointer to QObject's member.
int Connections(const QObject *object)
{
    struct Counting : QObject
    {
        using QObject::receivers;
    };
    const auto receivers = &Counting::receivers;
    int count = 0;
    const QMetaObject *meta = object->metaObject();
    // methodCount includes inherited methods, so QObject's own signals, such as destroyed, are
    // counted too.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // receivers() names a signal as QObject's old-style connections do.
        if (method.methodType() == QMetaMethod::Signal)
            count += (object->*receivers)(('2' + method.methodSignature()).constData());
    }
    // Sums over every signal; a connection left by a closed screen on any of them raises the
    // total.
    return count;
}

// What outlives every screen: the application, the main window, its
// workspace and menu bar, and the main menu's items.
struct Lasting
{
    // Connections are counted only on objects that outlive screens; objects counts all descendants
    // of the main window, as findChildren searches recursively.
    explicit Lasting(const MDIForm1 &main)
    {
        const QList<const QObject *> lasting = {qApp, &main, main.Workspace(), main.Workspace()->viewport(),
                                                main.menuBar()};
        for (const QObject *object : lasting)
            connections += Connections(object);
        for (const QAction *action : main.MainMenu())
            connections += Connections(action);
        objects = int(main.findChildren<QObject *>().size());
        actions = int(main.actions().size());
        // Keeps the action pointers themselves, so a bar showing the same captions through
        // different actions still compares unequal.
        menuBar = main.menuBar()->actions();
        // Taken after the welcome screen is open, so a later snapshot must also find it open.
        windows = int(main.Workspace()->subWindowList().size());
    }
    bool operator==(const Lasting &other) const
    {
        // All five measures must match for two snapshots to be equal.
        return connections == other.connections && objects == other.objects && actions == other.actions
            && menuBar == other.menuBar && windows == other.windows;
    }

    int connections = 0;
    int objects = 0;
    int actions = 0;
    QList<QAction *> menuBar;
    int windows = 0;
};

// The six items of the main menu bar, from left to right.
const QStringList MainMenu = {"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"};

// Writes a snapshot on one line for test output, giving the menu bar by its item count.
QDebug operator<<(QDebug debug, const Lasting &lasting)
{
    return debug.noquote() << QStringLiteral("%1 connections, %2 objects, %3 actions, %4 in the menu bar, %5 windows")
                                  .arg(lasting.connections)
                                  .arg(lasting.objects)
                                  .arg(lasting.actions)
                                  .arg(lasting.menuBar.size())
                                  .arg(lasting.windows);
}

// What a screen reader finds under an accessible object: the first object
// in sight with this role and name.
QAccessibleInterface *Find(QAccessibleInterface *under, QAccessible::Role role, const QString &name)
{
    // A matching object that is invisible is not returned, but its children are still searched.
    if (under->role() == role && under->text(QAccessible::Name) == name && !under->state().invisible)
        return under;
    // Depth first in child order; null children are skipped, and the first match found wins.
    for (int i = 0; i < under->childCount(); ++i)
        if (QAccessibleInterface *child = under->child(i))
            if (QAccessibleInterface *found = Find(child, role, name))
                return found;
    return nullptr;
}

} // namespace

// Captions in the order the bar shows them, whichever menu currently fills it.
QStringList tst_MainWindow::menuCaptions(const MDIForm1 &main)
{
    QStringList captions;
    for (QAction *action : main.menuBar()->actions())
        captions << action->text();
    return captions;
}

void tst_MainWindow::cleanup()
{
    // QTRY_VERIFY processes events until the condition holds or its timeout passes, so windows
    // removed by deferred deletion have time to go.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MainWindow::start_showsWelcomeMaximizedUnderMainMenu()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // The application title is set by MDIForm_Load, while the main window keeps its own caption.
    QCOMPARE(App::Title(), QStringLiteral("Quillmere"));
    QCOMPARE(main.Caption(), QStringLiteral("MDIForm1"));
    QVERIFY(main.isMaximized());
    QCOMPARE(menuCaptions(main), MainMenu);
    QMdiSubWindow *welcome = main.Workspace()->activeSubWindow();
    QVERIFY(welcome);
    QCOMPARE(welcome->widget()->objectName(), QStringLiteral("frmWelcome"));
    QVERIFY(welcome->isMaximized());
    // The main caption is joined to the caption of the maximized active child, which is "Welcome"
    // in that screen's design.
    QCOMPARE(main.windowTitle(), QStringLiteral("MDIForm1 - [Welcome]"));
}

void tst_MainWindow::restored_workspaceBelowMenuBarMeasuresDesignSize()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // The sizes are checked only after the window manager has restored the window.
    main.showNormal();
    QTRY_VERIFY(!main.isMaximized());
    // 4680 x 3195 twips, the menu bar not counted.
    QTRY_COMPARE(main.Workspace()->size(), QSize(312, 213));
    // QRect::bottom is top + height - 1, so the workspace's first row lies one below it, directly
    // under the menu bar.
    QCOMPARE(main.Workspace()->mapTo(&main, QPoint(0, 0)).y(), main.menuBar()->geometry().bottom() + 1);
}

void tst_MainWindow::exit_endsProgram()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    main.MenuItem(QStringLiteral("mnuExit"))->trigger();
    // FreshProgram reports that End ran and the status it was given.
    QVERIFY(fresh.ended());
    QCOMPARE(fresh.status(), 0);
}

void tst_MainWindow::welcome_offersNoWayToCloseOrResizeIt()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QMdiSubWindow *welcome = main.Window(QStringLiteral("frmWelcome"));
    const Qt::WindowFlags flags = welcome->windowFlags();
    // None of the title-bar hints may be set, and there is no system menu.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowSystemMenuHint)));
    QVERIFY(!welcome->systemMenu());
    // Maximized, it lends the main menu bar no buttons either.
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget *controls = main.menuBar()->cornerWidget(corner);
        QVERIFY(!controls || !controls->isVisible() || controls->findChildren<QAbstractButton *>().isEmpty());
    }
    // No mnemonic, no shortcut and no submenu on any item.
    for (QAction *action : main.menuBar()->actions()) {
        QVERIFY(!action->text().contains(u'&'));
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->menu() == nullptr);
    }
}

void tst_MainWindow::learn1_replacesMainMenuUntilItsExit()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();

    main.MenuItem(QStringLiteral("mnuField1"))->trigger();
    QMdiSubWindow *learn1 = main.Workspace()->activeSubWindow();
    QCOMPARE(learn1, main.Window(QStringLiteral("Form2")));
    QVERIFY(learn1->isMaximized());
    QCOMPARE(menuCaptions(main), QStringList({"Exit"}));
    QCOMPARE(main.windowTitle(), QStringLiteral("MDIForm1 - [Form2]"));

    // The bar now holds only Learn 1's own Exit, so its first action is that Exit, not the main
    // one.
    main.menuBar()->actions().first()->trigger();
    QVERIFY(!main.OpenForm(QStringLiteral("Form2")));
    // Closing Learn 1 brings back the welcome screen and the main menu without ending the program.
    QTRY_COMPARE(main.Workspace()->activeSubWindow(), main.Window(QStringLiteral("frmWelcome")));
    QCOMPARE(menuCaptions(main), MainMenu);
    QVERIFY(!fresh.ended());
}

void tst_MainWindow::about_takesWelcomesPlaceUntilOk()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();

    main.MenuItem(QStringLiteral("mnuAbout"))->trigger();
    // About replaces the welcome screen instead of covering it; picking About again keeps the
    // welcome screen closed.
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));
    QVERIFY(main.OpenForm(QStringLiteral("frmAbout")));
    QCOMPARE(menuCaptions(main), MainMenu);
    main.MenuItem(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));

    // OK closes About; the welcome screen then comes back maximized and active.
    QTest::mouseClick(main.OpenForm(QStringLiteral("frmAbout"))->Button(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!main.OpenForm(QStringLiteral("frmAbout")));
    QMdiSubWindow *welcome = main.Window(QStringLiteral("frmWelcome"));
    QVERIFY(welcome);
    QVERIFY(welcome->isMaximized());
    QCOMPARE(main.Workspace()->activeSubWindow(), welcome);
}

void tst_MainWindow::menuItems_loadTheirScreens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<bool>("controlMenu");
    const QStringList exitOnly = {"Exit"};
    QTest::newRow("Help") << "mnuHelp1" << "frmHelp1" << exitOnly << true;
    QTest::newRow("Learn 1") << "mnuField1" << "Form2" << exitOnly << true;
    QTest::newRow("Learn 2") << "mnufield2" << "Form1" << exitOnly << true;
    QTest::newRow("Self Test") << "xself" << "Form3" << exitOnly << true;
    // Unlike the other screens, About keeps the main menu and has no control menu.
    QTest::newRow("About") << "mnuAbout" << "frmAbout" << MainMenu << false;
}

void tst_MainWindow::menuItems_loadTheirScreens()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QStringList, menu);
    QFETCH(bool, controlMenu);
    FreshProgram fresh;
    ProgramFolder folder;
    // Counts the message boxes shown while it lives; opening any screen must show none.
    MessageBoxes boxes;
    MDIForm1 main;
    main.Start();

    main.MenuItem(item)->trigger();
    QCOMPARE(main.Workspace()->activeSubWindow(), main.Window(form));
    QCOMPARE(menuCaptions(main), menu);
    QCOMPARE(main.Window(form)->systemMenu() != nullptr, controlMenu);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(main.Caption(), QStringLiteral("MDIForm1"));
}

void tst_MainWindow::closingMainWindow_closesEveryScreen()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QPointer<QMdiSubWindow> welcome = main.Window(QStringLiteral("frmWelcome"));
    // close returns true once the window has accepted closing; no screen may stay open after it.
    QVERIFY(main.close());
    QVERIFY(!main.isVisible());
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));
}

void tst_MainWindow::closingAScreen_leavesNothingOfItBehind_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("Help, its Exit") << "mnuHelp1" << "frmHelp1" << "Exit";
    QTest::newRow("Learn 1, its Exit") << "mnuField1" << "Form2" << "Exit";
    QTest::newRow("Learn 1, its window closed") << "mnuField1" << "Form2" << "window";
    QTest::newRow("Learn 2, its Exit") << "mnufield2" << "Form1" << "Exit";
    QTest::newRow("Self Test, its Exit") << "xself" << "Form3" << "Exit";
    QTest::newRow("Self Test, its window closed") << "xself" << "Form3" << "window";
    // The welcome screen goes with it and comes back anew.
    QTest::newRow("About, its OK") << "mnuAbout" << "frmAbout" << "cmdOK";
}

void tst_MainWindow::closingAScreen_leavesNothingOfItBehind()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, closedBy);
    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    MDIForm1 main;
    main.Start();
    // Lets queued events run, so the snapshot is taken after start-up has settled.
    QTest::qWait(0);
    const Lasting before(main);

    main.MenuItem(item)->trigger();
    vb::Form *screen = main.OpenForm(form);
    QVERIFY(screen);
    QTest::qWait(0);
    // A QPointer becomes null when its object is destroyed, so the window and every descendant of
    // it can be watched for deletion.
    QList<QPointer<QObject>> parts = {main.Window(form)};
    for (QObject *part : main.Window(form)->findChildren<QObject *>())
        parts << part;
    QVERIFY(parts.contains(screen));
    // Each designed control and each action of the screen's own menu must be among the watched
    // parts, so their deletion is checked too.
    for (const vb::Control &control : screen->Design().controls)
        QVERIFY(parts.contains(screen->Control(control.name, control.index)));
    for (QAction *action : screen->MenuBar())
        QVERIFY(parts.contains(action));

    // Closes the screen by its own Exit, the first and only item of the bar it shows, by closing
    // its window, or by clicking the named button.
    if (closedBy == QLatin1String("Exit"))
        main.menuBar()->actions().first()->trigger();
    else if (closedBy == QLatin1String("window")) // as its close button does
        main.Window(form)->close();
    else
        QTest::mouseClick(screen->Button(closedBy), Qt::LeftButton);

    // Waits until every watched object is gone, deferred deletions included.
    QTRY_VERIFY(std::all_of(parts.cbegin(), parts.cend(), [](const QPointer<QObject> &part) { return !part; }));
    QVERIFY(!main.OpenForm(form));
    QVERIFY(main.OpenForm(QStringLiteral("frmWelcome")));
    QTest::qWait(0);
    // Equal snapshots mean the closed screen left no connection, child object, action, bar item or
    // window behind.
    QCOMPARE(Lasting(main), before);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!fresh.ended());
}

// One step of a person at the program: a caption picks that item of the menu
// bar shown; "OK" presses the About box's OK; "restore" clicks the restore
// button that the maximized active child lends the menu bar; "click <form>"
// clicks that screen where it shows, not covered by another; "close <form>"
// closes its window as its close button does.
void tst_MainWindow::act(MDIForm1 &main, const QString &step)
{
    // The first word is the verb and the rest is the form. For "click frmWelcome" that gives
    // "click" and "frmWelcome". For the caption "Learn 1" it gives "Learn", which matches no verb,
    // so the last branch compares the whole step with the captions.
    const QString verb = step.section(u' ', 0, 0);
    const QString form = step.section(u' ', 1);
    QMdiArea *area = main.Workspace();
    if (verb == QLatin1String("OK")) {
        QTest::mouseClick(main.OpenForm(QStringLiteral("frmAbout"))->Button(QStringLiteral("cmdOK")), Qt::LeftButton);
    } else if (verb == QLatin1String("restore")) {
        // Taken before the click, since the check afterwards is on this same window.
        QMdiSubWindow *window = area->activeSubWindow();
        QVERIFY(ClickChildButton(main, QStyle::SC_MdiNormalButton));
        QVERIFY(!window->isMaximized());
    } else if (verb == QLatin1String("close")) {
        main.Window(form)->close();
    } else if (verb == QLatin1String("click")) {
        QMdiSubWindow *window = main.Window(form);
        QWidget *viewport = area->viewport();
        // Only the part of the window inside the viewport can be clicked.
        const QRect place = window->geometry() & viewport->rect();
        QWidget *hit = nullptr;
        QPoint at;
        // Scans an 8-pixel grid for the first point whose topmost widget is the window or lies
        // inside it. A window that is wholly covered, or shows only gaps narrower than 8 pixels,
        // fails.
        for (int y = place.top(); !hit && y <= place.bottom(); y += 8) {
            for (int x = place.left(); !hit && x <= place.right(); x += 8) {
                QWidget *top = viewport->childAt(x, y);
                if (top && (top == window || window->isAncestorOf(top))) {
                    hit = top;
                    at = QPoint(x, y);
                }
            }
        }
        QVERIFY2(hit, qPrintable(form + " is covered"));
        // The point is mapped from viewport coordinates to the hit widget's own.
        QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(viewport, at));
        // Clicking a screen where it shows must make it the active one.
        QCOMPARE(area->activeSubWindow(), window);
    } else {
        QAction *item = nullptr;
        // If captions repeat, the last match wins.
        for (QAction *action : main.menuBar()->actions())
            if (action->text() == step)
                item = action;
        QVERIFY2(item, qPrintable(step + " is not in the menu bar"));
        // The main Exit would end the program.
        QVERIFY(step != QLatin1String("Exit") || main.menuBar()->actions().size() == 1);
        item->trigger();
    }
    // Lets queued work finish before the next step or check.
    QTest::qWait(0);
}

void tst_MainWindow::closingTheActiveScreen_activatesTheTopmostLeft_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("title");
    // Each row gives steps that set the scene, the step that closes the active screen, then the
    // expected active screen, bar captions and main title. The title is the bare caption when the
    // active screen is About or a restored one.
    const QStringList exitOnly = {"Exit"};
    const QString welcomeTitle = QStringLiteral("MDIForm1 - [Welcome]");
    QTest::newRow("Help's Exit, the welcome screen back from About over Learn 1")
        << QStringList{"Learn 1", "restore", "click frmWelcome", "About", "OK", "Help"} << "Exit"
        << "frmWelcome" << MainMenu << welcomeTitle;
    QTest::newRow("Learn 2's Exit, the About box over Learn 1")
        << QStringList{"Learn 1", "restore", "click frmWelcome", "About", "Learn 2"} << "Exit" << "frmAbout"
        << MainMenu << "MDIForm1";
    QTest::newRow("Learn 1 closed, raised over Learn 2 and the About box")
        << QStringList{"Learn 1", "restore", "click frmWelcome", "About", "Learn 2", "restore", "click Form2"}
        << "close Form2" << "Form1" << exitOnly << "MDIForm1";
    QTest::newRow("About's OK, Learn 1 under it")
        << QStringList{"Learn 1", "restore", "click frmWelcome", "About"} << "OK" << "frmWelcome" << MainMenu
        << welcomeTitle;
    // Picking the item of a screen already open raises it no more than it
    // activates it.
    QTest::newRow("Help closed, Learn 1's item picked again under it")
        << QStringList{"Learn 1", "restore", "click frmWelcome", "Learn 1", "Help"} << "close frmHelp1"
        << "frmWelcome" << MainMenu << welcomeTitle;
}

void tst_MainWindow::closingTheActiveScreen_activatesTheTopmostLeft()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, closing);
    QFETCH(QString, active);
    QFETCH(QStringList, menu);
    QFETCH(QString, title);
    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // QVERIFY inside act returns only from act, so the test checks for failure after each step and
    // stops before acting on a wrong state.
    for (const QString &step : std::as_const(steps)) {
        act(main, step);
        if (QTest::currentTestFailed())
            return;
    }
    act(main, closing);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(main.Workspace()->activeSubWindow(), main.Window(active));
    QCOMPARE(menuCaptions(main), menu);
    // Retried, since the title can change after later events.
    QTRY_COMPARE(main.windowTitle(), title);
    QCOMPARE(boxes.count(), 0);
}

void tst_MainWindow::screens_nameEveryControlTheKeyboardReaches_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("buttons");
    // An empty item means the welcome screen, already open after Start; the listed buttons are
    // clicked in order once the screen is open.
    QTest::newRow("welcome") << "" << "frmWelcome" << QStringList();
    QTest::newRow("Learn 1") << "mnuField1" << "Form2" << QStringList();
    QTest::newRow("Learn 2") << "mnufield2" << "Form1" << QStringList();
    QTest::newRow("Learn 2, a page before Start") << "mnufield2" << "Form1" << QStringList{"Command2"};
    QTest::newRow("Learn 2, after Start") << "mnufield2" << "Form1" << QStringList{"Command4"};
    QTest::newRow("Learn 2, a page after Start") << "mnufield2" << "Form1" << QStringList{"Command4", "Command2"};
    QTest::newRow("Self Test, a question") << "xself" << "Form3" << QStringList{"Command2"};
    QTest::newRow("Help") << "mnuHelp1" << "frmHelp1" << QStringList();
    QTest::newRow("About") << "mnuAbout" << "frmAbout" << QStringList();
}

// Every control the keyboard can reach has a name a screen reader can say.
// Learn 2's flag options show no caption; their names tell the rows apart
// and never name a state, which would give the answer away.
void tst_MainWindow::screens_nameEveryControlTheKeyboardReaches()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QStringList, buttons);
    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    MDIForm1 main;
    main.Start();
    if (!item.isEmpty())
        main.MenuItem(item)->trigger();
    vb::Form *screen = main.OpenForm(form);
    QVERIFY(screen);
    for (const QString &button : buttons)
        QTest::mouseClick(screen->Button(button), Qt::LeftButton);

    QStringList flagNames;
    for (QWidget *control : screen->findChildren<QWidget *>()) {
        // Only controls that are visible, enabled and take Tab focus need a name.
        if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
        // Collects the names of the flag options, whose object names begin with "Option1(".
        if (form == QLatin1String("Form1") && control->objectName().startsWith(QLatin1String("Option1(")))
            flagNames << name;
    }
    for (const QString &name : flagNames) {
        // Each flag name occurs once, so the rows can be told apart, and none contains any state
        // from ProgramFolder::States, in any case.
        QCOMPARE(flagNames.count(name), 1);
        for (const QString &state : ProgramFolder::States())
            QVERIFY2(!name.contains(state, Qt::CaseInsensitive), qPrintable(name));
    }
    QVERIFY(!fresh.ended());
}

// The items a screen reader finds in the menu bar are those shown there, in
// their places; the main menu's items go out of sight while a screen's own
// menu stands in its place.
void tst_MainWindow::screenReader_findsTheItemsOfTheMenuBarShown()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QMenuBar *menuBar = main.menuBar();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(menuBar);

    // The accessible children of the bar match its actions one for one, in order.
    QCOMPARE(bar->childCount(), MainMenu.size());
    QList<QAccessibleInterface *> items;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *item = bar->child(i);
        QAction *action = menuBar->actions().at(i);
        QCOMPARE(item->object(), action);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), MainMenu.at(i));
        QCOMPARE(item->parent(), bar);
        QCOMPARE(bar->indexOfChild(item), i);
        // Accessible rectangles are in global coordinates, so the action's geometry is shifted by
        // the bar's global origin.
        QCOMPARE(item->rect(), menuBar->actionGeometry(action).translated(menuBar->mapToGlobal(QPoint(0, 0))));
        QVERIFY(!item->state().invisible);
        QVERIFY(!item->state().disabled);
        QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        items << item;
    }

    // Learn 1's bar has one child, its own xForm2 action; the interfaces of the main items stay
    // alive but report invisible and have no parent.
    main.MenuItem(QStringLiteral("mnuField1"))->trigger();
    QCOMPARE(bar->childCount(), 1);
    QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("Exit"));
    QCOMPARE(bar->child(0)->object(), main.OpenForm(QStringLiteral("Form2"))->MenuItem(QStringLiteral("xForm2")));
    for (QAccessibleInterface *item : std::as_const(items)) {
        QVERIFY(item->state().invisible);
        QVERIFY(!item->parent());
    }
}

void tst_MainWindow::screenReader_actionReturnsBeforeItsClickRuns_data()
{
    QTest::addColumn<QString>("opened"); // the main menu's item picked first
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listMissing");
    QTest::addColumn<QString>("box"); // part of the message shown, if any
    QTest::addColumn<bool>("ends"); // after the message, with status 1
    QTest::addColumn<QString>("closes"); // the screen that closes, if any
    // Self Test with LStates.txt removed shows one message naming the file and ends the program
    // with status 1.
    QTest::newRow("main menu's Self Test, its screen failing to open")
        << "" << QAccessible::MenuItem << "Self Test" << true << "LStates.txt" << true << "";
    QTest::newRow("help page's own Exit") << "mnuHelp1" << QAccessible::MenuItem << "Exit" << false << "" << false
                                          << "frmHelp1";
    QTest::newRow("Learn 1's Start button") << "mnuField1" << QAccessible::PushButton << "Start" << false
                                            << "Click on NEXT to Continue" << false << "";
}

// A screen reader's action returns at once and its Click runs just after,
// once, so a message box the Click shows never holds the screen reader.
void tst_MainWindow::screenReader_actionReturnsBeforeItsClickRuns()
{
    QFETCH(QString, opened);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, listMissing);
    QFETCH(QString, box);
    QFETCH(bool, ends);
    QFETCH(QString, closes);
    FreshProgram fresh;
    ProgramFolder folder;
    if (listMissing)
        folder.remove(QStringLiteral("LStates.txt"));
    MessageBoxes boxes;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    if (!opened.isEmpty())
        main.MenuItem(opened)->trigger();
    QAccessibleInterface *control = Find(QAccessible::queryAccessibleInterface(&main), role, name);
    QVERIFY(control);

    // Right after the press there must be no modal widget, no box, no end, and the screen that
    // will close still open: the Click has not run yet.
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!fresh.ended());
    if (!closes.isEmpty())
        QVERIFY(main.OpenForm(closes));

    if (!box.isEmpty())
        QTRY_COMPARE(boxes.count(), 1);
    if (ends)
        QTRY_VERIFY(fresh.ended());
    if (!closes.isEmpty())
        QTRY_VERIFY(!main.OpenForm(closes));
    // Waits long enough for a second run of the Click to show itself as a second box.
    QTest::qWait(300); // a second run would have come by now
    QCOMPARE(boxes.count(), box.isEmpty() ? 0 : 1);
    QVERIFY(boxes.last().contains(box));
    // The expected status is -1 for rows that never end the program.
    QCOMPARE(fresh.status(), ends ? 1 : -1);
}

void tst_MainWindow::screenReader_menuItemOutOfReachDoesNothing_data()
{
    QTest::addColumn<QString>("held");   // the main menu's item a screen reader holds
    QTest::addColumn<QString>("before"); // the item picked before the press, if any
    QTest::addColumn<bool>("disabled");  // the held item, before the press
    QTest::addColumn<QString>("after");  // the item picked before the press comes to run, if any
    QTest::addColumn<QStringList>("open");
    QTest::newRow("Learn 2 while Learn 1's bar stands in its place")
        << "Learn 2" << "mnuField1" << false << "" << QStringList{"Form2", "frmWelcome"};
    QTest::newRow("Exit while the help page's bar stands in its place")
        << "Exit" << "mnuHelp1" << false << "" << QStringList{"frmHelp1", "frmWelcome"};
    QTest::newRow("Learn 2, Learn 1's bar coming before the press runs")
        << "Learn 2" << "" << false << "mnuField1" << QStringList{"Form2", "frmWelcome"};
    QTest::newRow("Learn 2 disabled") << "Learn 2" << "" << true << "" << QStringList{"frmWelcome"};
}

// A main menu item held by a screen reader acts only where the mouse could
// click it: not while a screen's own bar stands in the main bar's place, and
// not while it is disabled. It offers no action there, and a press made
// while it could be clicked does nothing once that is no longer so.
void tst_MainWindow::screenReader_menuItemOutOfReachDoesNothing()
{
    QFETCH(QString, held);
    QFETCH(QString, before);
    QFETCH(bool, disabled);
    QFETCH(QString, after);
    QFETCH(QStringList, open);
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAccessibleInterface *item = Find(QAccessible::queryAccessibleInterface(&main), QAccessible::MenuItem, held);
    QVERIFY(item);
    if (!before.isEmpty())
        main.MenuItem(before)->trigger();
    if (disabled)
        qobject_cast<QAction *>(item->object())->setEnabled(false);

    const QString press = QAccessibleActionInterface::pressAction();
    // An item out of reach offers no action. Only the row whose Learn 1 bar comes after the query
    // still offers press.
    QCOMPARE(item->actionInterface()->actionNames(), after.isEmpty() ? QStringList() : QStringList{press});
    item->actionInterface()->doAction(press);
    // Picked after the press but before it runs, so the press must check reach again when it comes
    // to run.
    if (!after.isEmpty())
        main.MenuItem(after)->trigger();
    QTest::qWait(300); // the press would have run by now

    QStringList screens;
    for (QMdiSubWindow *window : main.Workspace()->subWindowList())
        screens << window->widget()->objectName();
    // Sorted so the comparison ignores window order; the held item must not have opened its
    // screen, and the program must not have ended.
    screens.sort();
    QCOMPARE(screens, open);
    QVERIFY(!fresh.ended());
}

// QTEST_MAIN makes the QApplication and runs every test slot in declaration order.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
