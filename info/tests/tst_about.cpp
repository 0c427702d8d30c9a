#include "infohost.h"

#include "bitmaps.h"
#include "emptyhive.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/units.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Written out here rather than taken from Maker::HomePage, so a change to that constant makes the
// link tests fail.
const QString HomeAddress = QStringLiteral("http://www.brimwell.example");
// The same text that StartSysInfo shows, kept separately so any change to it is noticed.
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");
} // namespace

class tst_About : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void load_fillsTheBoxFromTitleAndVersion();
    void load_showsSmallNormalFixedBoxAtWorkspaceCorner();
    void frame_opensNoControlMenu_data();
    void frame_opensNoControlMenu();
    void logo_showsLogoSmallFromProgramFolder_data();
    void logo_showsLogoSmallFromProgramFolder();
    void open_closesWelcomeAndNothingElse();
    void close_bringsWelcomeBack_data();
    void close_bringsWelcomeBack();
    void enterOnSysInfo_startsSysInfoAndBoxStays();
    void about_whileOpenChangesNothing();
    void linkClick_opensTheHomePage_data();
    void linkClick_opensTheHomePage();

private:
    static frmAbout *openAbout(InfoHost &host);
};

void tst_About::cleanup()
{
    // QTRY_VERIFY polls until every top-level widget has been deleted, so a window left over from
    // one test cannot take focus or messages in the next.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Waits until the host is the active window before loading the box, since the focus checks need an
// active window. Returns null when activation times out or Load gives something other than a
// frmAbout, and callers turn that into a failed QVERIFY.
frmAbout *tst_About::openAbout(InfoHost &host)
{
    host.show();
    if (!QTest::qWaitForWindowActive(&host))
        return nullptr;
    return qobject_cast<frmAbout *>(vb::Load(QStringLiteral("frmAbout")));
}

void tst_About::load_fillsTheBoxFromTitleAndVersion()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    // Set before the box loads, because Form_Load copies the title into both the title label and
    // the caption.
    App::SetTitle(QStringLiteral("State Flags"));
    frmAbout *about = openAbout(host);
    QVERIFY(about);

    QCOMPARE(about->Label(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.0"));
    QCOMPARE(about->Label(QStringLiteral("lblTitle"))->text(), QStringLiteral("State Flags"));
    QCOMPARE(about->Caption(), QStringLiteral("About State Flags"));

    vb::Label *description = about->Label(QStringLiteral("lblDescription"));
    const QStringList lines = description->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].contains(QStringLiteral("Brimwell Associates")));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], QStringLiteral("BRIMWELL ASSOCIATES"));
    QVERIFY(!lines[3].isEmpty() && !lines[4].isEmpty());

    // The texts fit their labels: the notice wraps onto lines below, the
    // description's five lines stand one under the other.
    for (const char *name : {"lblDescription", "lblDisclaimer"}) {
        vb::Label *label = about->Label(QString::fromLatin1(name));
        QVERIFY2(!label->text().isEmpty(), name);
        // heightForWidth at the label's own width gives the height its wrapped text needs. If that
        // exceeds the label's height, lines would be cut off.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    QVERIFY(description->fontMetrics().horizontalAdvance(lines[0]) <= description->width());

    vb::Label *link = about->Label(QStringLiteral("lblLink"));
    QCOMPARE(link->text(), HomeAddress);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(link->font().underline());
    QVERIFY(!link->font().bold());
    QCOMPARE(link->pos(), QPoint(vb::Px(1560), vb::Px(2400)));
    // The link label sizes itself to its text, so its size must equal the text's bounding box and
    // be at least one font line high.
    const QRect text = link->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, HomeAddress);
    QCOMPARE(link->size(), QSize(text.width(), std::max(text.height(), link->fontMetrics().height())));
    // The underline must be on the link label only and must not have reached any other label on
    // the box.
    for (vb::Label *label : about->findChildren<vb::Label *>())
        if (label != link)
            QVERIFY2(!label->font().underline(), qPrintable(label->objectName()));
    QCOMPARE(boxes.count(), 0);
}

void tst_About::load_showsSmallNormalFixedBoxAtWorkspaceCorner()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmAbout *about = openAbout(host);
    QVERIFY(about);

    QMdiSubWindow *window = host.Window(QStringLiteral("frmAbout"));
    // The FixedDialog design opens at its twip size converted by vb::Px, not maximized. Equal
    // minimum and maximum sizes mean the frame cannot be resized.
    QVERIFY(!window->isMaximized());
    QCOMPARE(window->pos(), QPoint(0, 0));
    QCOMPARE(about->size(), QSize(vb::Px(5865), vb::Px(4125)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    // No menu of its own: the main menu stays.
    QCOMPARE(host.menuBar()->actions(), host.MainMenu());
    QVERIFY(!about->font().bold());
    QCOMPARE(about->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    // cmdOK is first in tabOrder and is also the default button, so it has the focus as soon as
    // the box opens.
    QCOMPARE(QApplication::focusWidget(), about->Button(QStringLiteral("cmdOK")));
    QCOMPARE(about->Button(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("&System Info..."));
}

void tst_About::frame_opensNoControlMenu_data()
{
    QTest::addColumn<int>("button"); // a click on the title bar, or none
    QTest::addColumn<bool>("atIcon"); // at its left end, where a window's icon sits
    QTest::addColumn<int>("key"); // a key pressed with Alt instead
    QTest::newRow("right-click on the title bar") << int(Qt::RightButton) << false << 0;
    QTest::newRow("right-click on the icon") << int(Qt::RightButton) << true << 0;
    QTest::newRow("click on the icon") << int(Qt::LeftButton) << true << 0;
    QTest::newRow("Alt+minus") << int(Qt::NoButton) << false << int(Qt::Key_Minus);
}

void tst_About::frame_opensNoControlMenu()
{
    QFETCH(int, button);
    QFETCH(bool, atIcon);
    QFETCH(int, key);
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmAbout *about = openAbout(host);
    QVERIFY(about);
    QMdiSubWindow *window = host.Window(QStringLiteral("frmAbout"));
    // No system menu is attached at all. The timer below checks that no popup opens by any other
    // route either.
    QVERIFY(!window->systemMenu());

    // Any menu that opens is noted and closed again.
    QStringList opened;
    QTimer watch;
    // The timer fires inside the event loop that qWait runs, so any popup that opens is named and
    // closed instead of blocking the test.
    connect(&watch, &QTimer::timeout, &watch, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened << popup->metaObject()->className();
            popup->close();
        }
    });
    watch.start(10);
    // Through the main window's own window, as the display delivers them.
    const int titleBar = about->mapTo(window, QPoint(0, 0)).y();
    const QPoint at(atIcon ? titleBar / 2 + 2 : window->width() / 2, titleBar / 2);
    // Events go to the host's native window at coordinates mapped from the subwindow to the host,
    // so Qt routes them the way it would route a real click.
    if (button != Qt::NoButton)
        QTest::mouseClick(host.windowHandle(), Qt::MouseButton(button), {}, window->mapTo(&host, at));
    else
        QTest::keyClick(host.windowHandle(), Qt::Key(key), Qt::AltModifier);
    QTest::qWait(100);

    QCOMPARE(opened, QStringList());
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(host.OpenForm(QStringLiteral("frmAbout")), about);
    QCOMPARE(window->pos(), QPoint(0, 0));
}

void tst_About::logo_showsLogoSmallFromProgramFolder_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("broken"); // written in place of the logo
    QTest::newRow("logo in the program folder") << true << QByteArray();
    QTest::newRow("logo missing") << false << QByteArray();
    // What the file does not hold is never shown: the box stays empty.
    const QList<QRgb> two = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // Both broken files come from bitmaps::RunLength with 8 bits and the two-colour palette. Only
    // their claimed sizes and pixel bytes differ.
    QTest::newRow("logo compressed and cut short")
        << false << bitmaps::RunLength(8, 83, 71, two, QByteArray::fromHex("5301 0000 5301"));
    QTest::newRow("logo claiming 4096 x 8191")
        << false << bitmaps::RunLength(8, 4096, 8191, two, QByteArray::fromHex("0001"));
}

void tst_About::logo_showsLogoSmallFromProgramFolder()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, broken);
    // Built by hand instead of through InfoScreens, because the logo file has to be in the folder
    // before the host and the box are created.
    FreshProgram fresh;
    ProgramFolder folder(ProgramFolder::States(), false);
    if (present) {
        QImage logo(83, 71, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        // Matches the 83 x 71 size the data tool draws for LogoSmall.bmp.
        QVERIFY(logo.save(folder.file(QStringLiteral("LogoSmall.bmp")), "BMP"));
    }
    // The broken bytes replace the file's contents. In those rows, present is false, so nothing
    // was saved there before.
    if (!broken.isEmpty())
        folder.write(QStringLiteral("LogoSmall.bmp"), broken);
    MessageBoxes boxes;
    InfoHost host;
    frmAbout *about = openAbout(host);
    QVERIFY(about);

    vb::PictureBox *icon = about->Picture(QStringLiteral("picIcon"));
    // A missing or unreadable logo gives a null picture, no message box, and a program that keeps
    // running.
    QCOMPARE(icon->Picture().isNull(), !present);
    if (present)
        QCOMPARE(icon->Picture().size(), QSize(83, 71));
    // In every row the box measures 83 x 71 plus a border on each side, whether or not a logo is
    // shown.
    QCOMPARE(icon->size(), QSize(83 + 2 * vb::PictureBox::BorderWidth, 71 + 2 * vb::PictureBox::BorderWidth));
    QCOMPARE(icon->pos(), QPoint(vb::Px(120), vb::Px(240)));
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!fresh.ended());
}

void tst_About::open_closesWelcomeAndNothingElse()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    host.show();
    // Stands in for a quiz screen, which must stay open when the About box opens.
    vb::Form *beside = vb::Load(QStringLiteral("Form2"));
    vb::Load(QStringLiteral("frmWelcome"));

    QVERIFY(openAbout(host));
    // Polled, because the welcome screen's window may only go once events have been processed.
    QTRY_VERIFY(!host.OpenForm(QStringLiteral("frmWelcome")));
    QCOMPARE(host.OpenForm(QStringLiteral("Form2")), beside);

    // With the welcome screen already closed, opening again closes nothing.
    host.OpenForm(QStringLiteral("frmAbout"))->Unload();
    QTRY_VERIFY(!host.OpenForm(QStringLiteral("frmAbout")));
    QVERIFY(openAbout(host));
    QCOMPARE(host.OpenForm(QStringLiteral("Form2")), beside);
    QVERIFY(host.OpenForm(QStringLiteral("frmAbout")));
}

void tst_About::close_bringsWelcomeBack_data()
{
    QTest::addColumn<int>("key"); // 0: a click on OK
    QTest::addColumn<int>("tabs"); // Tab presses before the key
    QTest::newRow("OK clicked") << 0 << 0;
    QTest::newRow("Enter with focus on OK") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter with focus on OK") << int(Qt::Key_Enter) << 0;
    QTest::newRow("Esc with focus on OK") << int(Qt::Key_Escape) << 0;
    // Esc reaches cmdOK as the cancel button even when the focus is on the other button.
    QTest::newRow("Esc with focus on System Info") << int(Qt::Key_Escape) << 1;
}

void tst_About::close_bringsWelcomeBack()
{
    QFETCH(int, key);
    QFETCH(int, tabs);
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    EmptyHive hive;
    host.show();
    vb::Load(QStringLiteral("frmWelcome"));
    frmAbout *about = openAbout(host);
    QVERIFY(about);
    QPushButton *ok = about->Button(QStringLiteral("cmdOK"));

    // Tab moves from cmdOK to cmdSysInfo, following the design's tabOrder.
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (tabs > 0)
        QCOMPARE(QApplication::focusWidget(), about->Button(QStringLiteral("cmdSysInfo")));
    if (key == 0)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    // cmdOK_Click unloads the box and then loads frmWelcome again. The welcome screen must come
    // back maximized, active and the only subwindow left.
    QTRY_VERIFY(!host.OpenForm(QStringLiteral("frmAbout")));
    QVERIFY(host.OpenForm(QStringLiteral("frmWelcome")));
    QMdiSubWindow *welcome = host.Window(QStringLiteral("frmWelcome"));
    QVERIFY(welcome->isMaximized());
    QCOMPARE(host.Workspace()->activeSubWindow(), welcome);
    QTRY_COMPARE(host.Workspace()->subWindowList().size(), 1);
    QCOMPARE(boxes.count(), 0);
}

void tst_About::enterOnSysInfo_startsSysInfoAndBoxStays()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    EmptyHive hive;
    frmAbout *about = openAbout(host);
    QVERIFY(about);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about->Button(QStringLiteral("cmdSysInfo")));
    // Return presses the focused button, not the default OK, so the box stays open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Exactly one message box: the unavailable text, captioned with the program's name.
    QCOMPARE(boxes.texts(), QStringList({Unavailable}));
    QCOMPARE(boxes.captions(), QStringList({QStringLiteral("Quillmere")}));
    QCOMPARE(host.OpenForm(QStringLiteral("frmAbout")), about);
    // frmWelcome was never loaded in this test, and the failed start does not load it.
    QVERIFY(!host.OpenForm(QStringLiteral("frmWelcome")));
    QVERIFY(!fresh.ended());
}

void tst_About::about_whileOpenChangesNothing()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmAbout *about = openAbout(host);
    QVERIFY(about);
    // Were Load to run again, it would close this welcome screen.
    vb::Form *welcome = vb::Load(QStringLiteral("frmWelcome"));

    // vb::Load returns the instance already open. The box and the welcome screen stay the only two
    // subwindows.
    QCOMPARE(vb::Load(QStringLiteral("frmAbout")), about);
    QCOMPARE(host.OpenForm(QStringLiteral("frmWelcome")), welcome);
    QCOMPARE(host.Workspace()->subWindowList().size(), 2);
}

void tst_About::linkClick_opensTheHomePage_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("mouse") << false;
    QTest::newRow("screen reader") << true;
}

// The screen reader's press returns before the address opens.
void tst_About::linkClick_opensTheHomePage()
{
    QFETCH(bool, screenReader);
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmAbout *about = openAbout(host);
    QVERIFY(about);
    // links.opened records the addresses that reach the desktop handler during the test.
    LinkCatcher links;
    vb::Label *link = about->Label(QStringLiteral("lblLink"));

    // The label must describe itself with the Link role. Its press action returns before anything
    // is opened, so the address only arrives while qWait runs the event loop.
    if (screenReader) {
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(described->role(), QAccessible::Link);
        described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(links.opened.isEmpty());
        QTest::qWait(100);
    } else {
        // (5, 5) lies inside the label, since the label is sized to its text.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    }

    QCOMPARE(links.opened, QList<QUrl>{QUrl(HomeAddress)});
    QCOMPARE(host.OpenForm(QStringLiteral("frmAbout")), about);
    // Clicking the label leaves the focus on OK.
    QCOMPARE(about->focusWidget(), about->Button(QStringLiteral("cmdOK")));
    QCOMPARE(boxes.count(), 0);
}

// QTEST_MAIN creates the application the widgets need and runs each private slot, calling cleanup
// after each one.
QTEST_MAIN(tst_About)
#include "tst_about.moc"
