/*
 * Tests the help page form frmHelp1 inside an InfoHost window: how it looks on load, what a click
 * on its link opens, how a screen reader sees and presses that link, and how its Exit menu closes
 * it. Each test builds an InfoScreens bundle and binds its four parts by reference, mainly using
 * the host and the message-box recorder. openHelp shows the host and loads the form by name.
 * LinkCatcher records each address the page opens, so tests compare URLs instead of starting
 * anything.
 */
#include "infohost.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/units.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

class tst_Help : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and polls until no top-level widget remains, so windows that close
    // later through the event loop still count.
    void cleanup();

    void load_showsPageWithOnlyTheCatalogueLinkStyled();
    void linkClick_opensExactlyTheDisplayedCaption();
    void linkClick_whenOpenFails_showsNothingAndPageStays();
    void screenReader_pressesLinkJustAfterItsCall_data();
    void screenReader_pressesLinkJustAfterItsCall();
    void exit_closesOnlyTheHelpPage();
    void help_whileOpenChangesNothing_afterExitOpensAfresh();

private:
    static frmHelp1 *openHelp(InfoHost &host);
    static QStringList menuCaptions(const InfoHost &host);
};

namespace {
// The address the link shows on load; opened URLs and the label text are compared against it.
const QString CatalogueAddress = QStringLiteral("http://www.brimwell.example/Catalog/catalog.htm");
// Pure blue as an RGB triple; of the page's nine labels, only the link may use it.
const QColor Blue(0, 0, 255);
} // namespace

void tst_Help::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Shows the host before loading, so the form opens into a visible host. The cast gives null when
// the loaded form is not a frmHelp1, and callers check for that.
frmHelp1 *tst_Help::openHelp(InfoHost &host)
{
    host.show();
    auto *help = qobject_cast<frmHelp1 *>(vb::Load(QStringLiteral("frmHelp1")));
    return help;
}

// Collects the texts of the host's top-level menu bar actions; the help form's menus are expected
// to appear there.
QStringList tst_Help::menuCaptions(const InfoHost &host)
{
    QStringList captions;
    for (QAction *action : host.menuBar()->actions())
        captions << action->text();
    return captions;
}

void tst_Help::load_showsPageWithOnlyTheCatalogueLinkStyled()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmHelp1 *help = openHelp(host);
    QVERIFY(help);

    QCOMPARE(help->Caption(), QStringLiteral("Help 1 -- General Information"));
    QVERIFY(host.Window(QStringLiteral("frmHelp1"))->isMaximized());
    QCOMPARE(menuCaptions(host), QStringList({"Exit"}));
    QCOMPARE(help->palette().color(QPalette::Window), QColor(Qt::white));

    vb::Label *link = help->Label(QStringLiteral("lblLink"));
    QCOMPARE(link->text(), CatalogueAddress);
    QCOMPARE(link->palette().color(QPalette::WindowText), Blue);
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().pixelSize(), help->font().pixelSize());
    QCOMPARE(link->font().bold(), true);
    QCOMPARE(link->pos(), QPoint(vb::Px(6720), vb::Px(2280)));
    // The label sizes itself to its caption: its width equals the text's bounding width, and its
    // height is at least one font line even when the text is shorter.
    const QRect text = link->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, CatalogueAddress);
    QCOMPARE(link->width(), text.width());
    QCOMPARE(link->height(), std::max(text.height(), link->fontMetrics().height()));

    const QList<vb::Label *> labels = help->findChildren<vb::Label *>();
    // Every label other than the link must lack both the underline and blue, so the link style is
    // not shared.
    QCOMPARE(labels.size(), 9);
    for (vb::Label *label : labels) {
        if (label == link)
            continue;
        QVERIFY2(!label->font().underline(), qPrintable(label->objectName()));
        QVERIFY2(label->palette().color(QPalette::WindowText) != Blue, qPrintable(label->objectName()));
    }
    QCOMPARE(help->Label(QStringLiteral("Label1"))->text(), QString());
    QCOMPARE(help->Label(QStringLiteral("Label3"))->text(), QStringLiteral("2. Other software is available at:  "));
    // The contact block's texts fit the widths fitted to them.
    for (const char *name : {"Label6", "Label7", "Label8", "Label9"}) {
        vb::Label *label = help->Label(QString::fromLatin1(name));
        // horizontalAdvance gives the drawn width of the text; it must not exceed the label's
        // width, or the text would be clipped.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
        QVERIFY(label->font().italic());
    }
    QCOMPARE(boxes.count(), 0);
}

void tst_Help::linkClick_opensExactlyTheDisplayedCaption()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmHelp1 *help = openHelp(host);
    LinkCatcher links;
    vb::Label *link = help->Label(QStringLiteral("lblLink"));

    // Clicks at (5, 5), a point inside the label.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(links.opened.size(), 1);
    QCOMPARE(links.opened[0].toString(), CatalogueAddress);

    // The click reads what the label shows at that moment, nothing kept aside.
    const QString shown = QStringLiteral("http://other.example/Catalog/new.htm");
    link->SetCaption(shown);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(links.opened.size(), 2);
    QCOMPARE(links.opened[1].toString(), shown);

    QCOMPARE(host.OpenForm(QStringLiteral("frmHelp1")), help);
    QCOMPARE(boxes.count(), 0);
}

void tst_Help::linkClick_whenOpenFails_showsNothingAndPageStays()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmHelp1 *help = openHelp(host);
    // Built with false, so the attempt to open the address fails.
    LinkCatcher broken(false);

    // The failed open must log a warning matching this pattern; QTest fails the test if the
    // warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    QTest::mouseClick(help->Label(QStringLiteral("lblLink")), Qt::LeftButton, {}, QPoint(5, 5));
    // Gives any delayed reaction to the failure, such as a message box, time to show.
    QTest::qWait(50);

    QCOMPARE(boxes.count(), 0);
    QVERIFY(!fresh.ended());
    QCOMPARE(host.OpenForm(QStringLiteral("frmHelp1")), help);
    QCOMPARE(help->Label(QStringLiteral("lblLink"))->text(), CatalogueAddress);
}

void tst_Help::screenReader_pressesLinkJustAfterItsCall_data()
{
    // link names the case set up before the press; opens says whether the press should open the
    // address.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("shown") << "shown" << true;
    // Where the mouse cannot click it, neither can the screen reader.
    QTest::newRow("hidden") << "hidden" << false;
    QTest::newRow("disabled") << "disabled" << false;
    // The press happens while a MsgBox is open over the page.
    QTest::newRow("behind a message box") << "behind a message box" << false;
}

// The link is a link to a screen reader, with a press that opens the address
// shown as a click does, once; the call returns before the address opens.
// The notes beside it stay plain text, and the link takes no focus.
void tst_Help::screenReader_pressesLinkJustAfterItsCall()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmHelp1 *help = openHelp(host);
    LinkCatcher links;
    vb::Label *label = help->Label(QStringLiteral("lblLink"));
    // The link must report the Link role, have its address as its name and press as its first
    // action, and must not take focus.
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(described->role(), QAccessible::Link);
    QCOMPARE(described->text(QAccessible::Name), CatalogueAddress);
    QCOMPARE(described->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    QVERIFY(!described->state().focusable);
    // A note stays text even while something listens for its clicks.
    QSignalSpy listening(help->Label(QStringLiteral("Label3")), &vb::Label::clicked);
    QAccessibleInterface *note = QAccessible::queryAccessibleInterface(help->Label(QStringLiteral("Label3")));
    QCOMPARE(note->role(), QAccessible::StaticText);
    QVERIFY(note->actionInterface()->actionNames().isEmpty());

    const auto press = [&] {
        // The press is offered only where it would open the address.
        QCOMPARE(described->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 opens);
        described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Nothing may open while doAction is still running; the wait then lets the delayed open
        // run, once, where it is allowed.
        QVERIFY(links.opened.isEmpty());
        QTest::qWait(100);
    };
    if (link == QLatin1String("hidden"))
        label->hide();
    if (link == QLatin1String("disabled"))
        label->setEnabled(false);
    if (link == QLatin1String("behind a message box")) {
        // whileOpen runs the press while the box raised on the next line is showing, so the link
        // is pressed behind it.
        boxes.whileOpen([&](QMessageBox *) { press(); });
        MsgBox(QStringLiteral("Open"));
    } else {
        press();
    }

    QCOMPARE(links.opened, opens ? QList<QUrl>{QUrl(CatalogueAddress)} : QList<QUrl>());
    QVERIFY(help->focusWidget() != label);
    // Only the message-box case shows a box, and that is the one it raised itself.
    QCOMPARE(boxes.count(), link == QLatin1String("behind a message box") ? 1 : 0);
}

void tst_Help::exit_closesOnlyTheHelpPage()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    host.show();
    // Form2 is opened beside the page to show that Exit leaves other forms open.
    vb::Form *beside = vb::Load(QStringLiteral("Form2"));
    frmHelp1 *help = openHelp(host);

    help->MenuItem(QStringLiteral("mnuExit"))->trigger();

    QTRY_VERIFY(!host.OpenForm(QStringLiteral("frmHelp1")));
    QCOMPARE(host.OpenForm(QStringLiteral("Form2")), beside);
    QVERIFY(host.isVisible());
    QVERIFY(!fresh.ended());
}

void tst_Help::help_whileOpenChangesNothing_afterExitOpensAfresh()
{
    InfoScreens screens;
    auto &[fresh, folder, boxes, host] = screens;
    frmHelp1 *help = openHelp(host);
    vb::Label *link = help->Label(QStringLiteral("lblLink"));
    // Changes the live label, so a reload that rebuilt the form would show.
    link->SetCaption(QStringLiteral("changed since Load"));

    // Loading a form that is already open returns the same instance and does not reset it.
    QCOMPARE(vb::Load(QStringLiteral("frmHelp1")), help);
    QCOMPARE(link->text(), QStringLiteral("changed since Load"));

    help->MenuItem(QStringLiteral("mnuExit"))->trigger();
    QTRY_VERIFY(!host.OpenForm(QStringLiteral("frmHelp1")));
    // After Exit, loading builds a new form whose link again has its original caption and style.
    help = openHelp(host);
    link = help->Label(QStringLiteral("lblLink"));
    QCOMPARE(link->text(), CatalogueAddress);
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), Blue);
}

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
