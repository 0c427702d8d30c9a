#include "shell/mdiform1.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/app.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QAbstractButton>
#include <QTest>

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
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

private:
    static QStringList menuCaptions(const MDIForm1 &main);
};

QStringList tst_MainWindow::menuCaptions(const MDIForm1 &main)
{
    QStringList captions;
    for (QAction *action : main.menuBar()->actions())
        captions << action->text();
    return captions;
}

void tst_MainWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MainWindow::start_showsWelcomeMaximizedUnderMainMenu()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QCOMPARE(App::Title(), QStringLiteral("Quillmere"));
    QCOMPARE(main.Caption(), QStringLiteral("MDIForm1"));
    QVERIFY(main.isMaximized());
    QCOMPARE(menuCaptions(main), QStringList({"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"}));
    QMdiSubWindow *welcome = main.Workspace()->activeSubWindow();
    QVERIFY(welcome);
    QCOMPARE(welcome->widget()->objectName(), QStringLiteral("frmWelcome"));
    QVERIFY(welcome->isMaximized());
    QCOMPARE(main.windowTitle(), QStringLiteral("MDIForm1 - [Welcome]"));
}

void tst_MainWindow::restored_workspaceBelowMenuBarMeasuresDesignSize()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    main.showNormal();
    QTRY_VERIFY(!main.isMaximized());
    // 4680 x 3195 twips, the menu bar not counted.
    QTRY_COMPARE(main.Workspace()->size(), QSize(312, 213));
    QCOMPARE(main.Workspace()->mapTo(&main, QPoint(0, 0)).y(), main.menuBar()->geometry().bottom() + 1);
}

void tst_MainWindow::exit_endsProgram()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    main.MenuItem(QStringLiteral("mnuExit"))->trigger();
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
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowSystemMenuHint)));
    QVERIFY(!welcome->systemMenu());
    // Maximized, it lends the main menu bar no buttons either.
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget *controls = main.menuBar()->cornerWidget(corner);
        QVERIFY(!controls || !controls->isVisible() || controls->findChildren<QAbstractButton *>().isEmpty());
    }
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

    main.menuBar()->actions().first()->trigger();
    QVERIFY(!main.OpenForm(QStringLiteral("Form2")));
    QTRY_COMPARE(main.Workspace()->activeSubWindow(), main.Window(QStringLiteral("frmWelcome")));
    QCOMPARE(menuCaptions(main), QStringList({"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"}));
    QVERIFY(!fresh.ended());
}

void tst_MainWindow::about_takesWelcomesPlaceUntilOk()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();

    main.MenuItem(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));
    QVERIFY(main.OpenForm(QStringLiteral("frmAbout")));
    QCOMPARE(menuCaptions(main), QStringList({"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"}));
    main.MenuItem(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));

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
    const QStringList main = {"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"};
    QTest::newRow("Help") << "mnuHelp1" << "frmHelp1" << exitOnly << true;
    QTest::newRow("Learn 1") << "mnuField1" << "Form2" << exitOnly << true;
    QTest::newRow("Learn 2") << "mnufield2" << "Form1" << exitOnly << true;
    QTest::newRow("Self Test") << "xself" << "Form3" << exitOnly << true;
    QTest::newRow("About") << "mnuAbout" << "frmAbout" << main << false;
}

void tst_MainWindow::menuItems_loadTheirScreens()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QStringList, menu);
    QFETCH(bool, controlMenu);
    FreshProgram fresh;
    ProgramFolder folder;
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
    QVERIFY(main.close());
    QVERIFY(!main.isVisible());
    QVERIFY(!main.OpenForm(QStringLiteral("frmWelcome")));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
