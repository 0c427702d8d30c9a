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
    void exit_endsProgram();
    void welcome_offersNoWayToCloseOrResizeIt();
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
