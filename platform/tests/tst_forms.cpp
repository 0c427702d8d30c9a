/*
 * Tests the forms layer and the bitmap reader with Qt Test. A Host main window registers five
 * small screens by name, and each test builds one Host on the stack and loads screens into its
 * workspace. It then checks activation, menus, titles, keyboard handling, option groups, places
 * and pictures. The Host is destroyed at the end of each test, and cleanup waits until no
 * top-level window is left. The picture tests write bitmap bytes into a fresh program folder, call
 * LoadPicture or ReadBitmap, and check either the words of the ending message or the pixels shown,
 * each row of data tracing one path through the header checks or the run-length decoder.
 */
#include "platform/mdiform.h"
#include "platform/picture.h"

#include "bitmaps.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <limits>

#include <time.h>

// Small screens of the shapes the program uses, to prove what the forms layer
// promises every screen.
namespace {

namespace ctl = vb::ctl;

// Form_Load calls made by Child screens since init; screens built straight from vb::Form (Groups,
// Bare) never add to it.
int g_loads = 0;

// Far longer than refusing any file takes, even in the sanitizer build.
constexpr qint64 RefusalBudgetMs = 2000;

// The processor time this thread has spent, in nanoseconds: unlike the time
// on the wall, it does not grow while other work holds the processor.
qint64 ThreadTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole seconds are turned into nanoseconds in 64 bits, so the sum stays exact however long
    // the thread has run.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Places and sizes are in twips, which controls_takePlacesInTwips expects to become pixels at 15
// to one. The tab order puts Command2 first, so it takes the focus on load; it is also the default
// button, and Command1 the cancel button. The two Option1 entries share a name, differ by index,
// sit inside Frame1, and index 0 starts selected.
vb::FormDesign ChildDesign(const QString &name, bool withMenu, vb::WindowState state = vb::WindowState::Maximized)
{
    vb::FormDesign d;
    d.name = name;
    d.caption = name + QStringLiteral(" caption");
    d.clientWidth = 4680;
    d.clientHeight = 3090;
    d.windowState = state;
    // Only WithMenu has a menu: the one item that childMenu_standsInForMainMenuWhileActive sees
    // replace the main menu.
    if (withMenu)
        d.menu = {{"xExit", "Exit"}};
    d.controls = {
        ctl::Button("Command1").Caption("Start").Place(300, 300, 1575, 615),
        ctl::Button("Command2").Caption("Next").Place(2000, 300, 1455, 615),
        ctl::Frame("Frame1").Caption("Mode").Place(300, 1200, 3000, 1500),
        ctl::Option("Option1", 0).Caption("A").Place(120, 300, 1500, 255).In("Frame1").Selected(),
        ctl::Option("Option1", 1).Caption("B").Place(120, 700, 1500, 255).In("Frame1"),
        ctl::Label("Label1").Caption("x").Place(300, 3000, 900, 300),
        ctl::Image("Image1").Place(300, 3500, 1500, 1500),
        ctl::Picture("Picture1").Place(2000, 3500, 450, 300),
    };
    d.tabOrder = {"Command2", "Command1"};
    d.defaultButton = "Command2";
    d.cancelButton = "Command1";
    return d;
}

class Child : public vb::Form
{
public:
    Child(const QString &name, bool withMenu, vb::WindowState state = vb::WindowState::Maximized)
        : vb::Form(ChildDesign(name, withMenu, state))
    {
        // xExit exists only in a design built with its menu, so its handler is attached only then.
        if (withMenu)
            OnClick(QStringLiteral("xExit"), [this] { Unload(); });
        // The counters let enterAndEscape_pressDefaultAndCancelButtons tell which button Enter or
        // Escape pressed.
        OnClick(QStringLiteral("Command1"), [this] { ++cancels; });
        OnClick(QStringLiteral("Command2"), [this] { ++defaults; });
    }
    void Form_Load() override { ++g_loads; }

    int defaults = 0;
    int cancels = 0;
};

// Two groups of options, one on the form and one in a frame, between two
// buttons.
vb::FormDesign GroupsDesign()
{
    vb::FormDesign d;
    d.name = QStringLiteral("Groups");
    d.caption = d.name;
    d.clientWidth = 6000;
    d.clientHeight = 4000;
    d.windowState = vb::WindowState::Maximized;
    d.controls = {
        ctl::Button("Command1").Caption("Start").Place(300, 300, 1575, 615),
        ctl::Option("Option1", 0).Caption("A").Place(300, 1200, 1500, 255),
        ctl::Option("Option1", 1).Caption("B").Place(300, 1800, 1500, 255),
        ctl::Option("Option1", 2).Caption("C").Place(300, 2400, 1500, 255),
        ctl::Frame("Frame1").Caption("Names").Place(3000, 1000, 2500, 2000),
        ctl::Option("Option2", 0).Caption("X").Place(120, 300, 1500, 255).In("Frame1"),
        ctl::Option("Option2", 1).Caption("Y").Place(120, 900, 1500, 255).In("Frame1"),
        ctl::Button("Command2").Caption("Next").Place(300, 3000, 1455, 615),
    };
    // Every option is listed in the tab order, yet optionGroup_isOneTabStop expects each group to
    // give a single stop.
    d.tabOrder = {"Command1", "Option1(0)", "Option1(1)", "Option1(2)", "Option2(0)", "Option2(1)", "Command2"};
    return d;
}

// Screens are registered as factories: a Load of an unloaded name builds a fresh screen, while a
// Load of an open one returns it unchanged, as the tests below expect.
struct Host : vb::MdiForm
{
    Host()
        : vb::MdiForm(QStringLiteral("MDIForm1"), vb::AppWorkspace, {{"mnuA", "Main A"}, {"mnuB", "Main B"}}, 4680, 3195)
    {
        Register("Plain", [] { return std::make_unique<Child>("Plain", false); });
        Register("WithMenu", [] { return std::make_unique<Child>("WithMenu", true); });
        Register("Small", [] { return std::make_unique<Child>("Small", false, vb::WindowState::Normal); });
        Register("Groups", [] { return std::make_unique<vb::Form>(GroupsDesign()); });
        Register("Bare", [] {
            vb::FormDesign d = ChildDesign("Bare", false);
            // A sizable border without buttons: titleAndButtons_followActiveChild expects the menu
            // bar to show no window buttons while this screen is active and maximized.
            d.border = vb::Border::SizableNoButtons;
            return std::make_unique<vb::Form>(d);
        });
        show();
    }
    QStringList menuCaptions() const
    {
        QStringList captions;
        for (QAction *action : menuBar()->actions())
            captions << action->text();
        return captions;
    }
};

} // namespace

class tst_Forms : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_loads = 0; }
    // Each test's Host lives on the stack; waiting here until no top-level widget is left keeps a
    // window that closes late from carrying over into the next test.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void load_buildsShowsAndActivates();
    void load_ofOpenFormChangesNothing();
    void childMenu_standsInForMainMenuWhileActive();
    void closeButton_unloadsLikeExit();
    void unloadedForm_isBuiltAfreshOnNextLoad();
    void titleBar_showsActiveMaximizedChildCaption();
    void titleAndButtons_followActiveChild();
    void enterAndEscape_pressDefaultAndCancelButtons();
    void hidingFocusedControl_keepsFocusAndScreenInFront();
    void optionButtons_groupByContainerAndClearFromCode();
    void optionGroup_isOneTabStop_data();
    void optionGroup_isOneTabStop();
    void controls_takePlacesInTwips();
    void imageBox_takesPictureSizeAndClears();
    void pictureBox_keepsItsSize();
    void label_autoSizeFollowsText();
    void loadPicture_refusesWhatIsNotABitmap_data();
    void loadPicture_refusesWhatIsNotABitmap();
    void loadPicture_showsWhatTheBitmapHolds_data();
    void loadPicture_showsWhatTheBitmapHolds();
    void runLength_longRunsPastTheRightEdgeCostNoMoreThanShortOnes();
};

void tst_Forms::load_buildsShowsAndActivates()
{
    Host host;
    vb::Form *form = host.Load("Plain");
    QCOMPARE(g_loads, 1);
    QVERIFY(form->isVisible());
    QCOMPARE(host.Workspace()->activeSubWindow(), host.Window("Plain"));
    QVERIFY(host.Window("Plain")->isMaximized());
    // Small is registered with a normal window state, so it opens unmaximized even while Plain is
    // maximized.
    QVERIFY(host.Load("Small"));
    QVERIFY(!host.Window("Small")->isMaximized());
}

void tst_Forms::load_ofOpenFormChangesNothing()
{
    Host host;
    vb::Form *plain = host.Load("Plain");
    host.Load("WithMenu");
    QWidget *focus = QApplication::focusWidget();
    const auto order = host.Workspace()->subWindowList(QMdiArea::StackingOrder);

    // Loading an open screen gives back the same form; the checks below show that it runs no
    // Form_Load, activates nothing, keeps the stacking order and leaves the focus where it was.
    QCOMPARE(host.Load("Plain"), plain);

    QCOMPARE(g_loads, 2);
    QCOMPARE(host.Workspace()->activeSubWindow(), host.Window("WithMenu"));
    QCOMPARE(host.Workspace()->subWindowList(QMdiArea::StackingOrder), order);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void tst_Forms::childMenu_standsInForMainMenuWhileActive()
{
    Host host;
    QCOMPARE(host.menuCaptions(), QStringList({"Main A", "Main B"}));
    host.Load("Plain");
    QCOMPARE(host.menuCaptions(), QStringList({"Main A", "Main B"}));
    vb::Form *child = host.Load("WithMenu");
    // While WithMenu is active, its menu takes the main menu's place; activating Plain, which has
    // none, brings the main menu back.
    QCOMPARE(host.menuCaptions(), QStringList({"Exit"}));

    host.Workspace()->setActiveSubWindow(host.Window("Plain"));
    QCOMPARE(host.menuCaptions(), QStringList({"Main A", "Main B"}));
    host.Workspace()->setActiveSubWindow(host.Window("WithMenu"));
    QCOMPARE(host.menuCaptions(), QStringList({"Exit"}));

    child->MenuItem("xExit")->trigger();
    // The unload that the menu item starts may finish after trigger returns, hence QTRY.
    QTRY_VERIFY(!host.OpenForm("WithMenu"));
    QTRY_COMPARE(host.Workspace()->activeSubWindow(), host.Window("Plain"));
    QCOMPARE(host.menuCaptions(), QStringList({"Main A", "Main B"}));
}

void tst_Forms::closeButton_unloadsLikeExit()
{
    Host host;
    host.Load("WithMenu");
    QPointer<QMdiSubWindow> window = host.Window("WithMenu");
    // Closing the subwindow must unload the form at once, while the window itself goes later; the
    // QPointer turns null when it does.
    window->close();
    QVERIFY(!host.OpenForm("WithMenu"));
    QTRY_VERIFY(!window);
    QCOMPARE(host.menuCaptions(), QStringList({"Main A", "Main B"}));
}

void tst_Forms::unloadedForm_isBuiltAfreshOnNextLoad()
{
    Host host;
    vb::Form *first = host.Load("Plain");
    // Option1(1) is chosen in the first instance; the new instance must show the design's
    // selection, Option1(0), again.
    first->Option("Option1", 1)->click();
    host.Unload("Plain");
    vb::Form *second = host.Load("Plain");
    QCOMPARE(g_loads, 2);
    QVERIFY(second->Option("Option1", 0)->isChecked());
}

void tst_Forms::titleBar_showsActiveMaximizedChildCaption()
{
    Host host;
    QCOMPARE(host.windowTitle(), QStringLiteral("MDIForm1"));
    host.Load("Plain");
    // The main caption is followed by " - [" and the active maximized child's caption; it drops
    // back to the main caption alone once no such child is left.
    QCOMPARE(host.windowTitle(), QStringLiteral("MDIForm1 - [Plain caption]"));
    host.OpenForm("Plain")->SetCaption("Renamed");
    QCOMPARE(host.windowTitle(), QStringLiteral("MDIForm1 - [Renamed]"));
    host.Unload("Plain");
    QTRY_COMPARE(host.windowTitle(), QStringLiteral("MDIForm1"));
    QCOMPARE(host.Caption(), QStringLiteral("MDIForm1"));
}

void tst_Forms::titleAndButtons_followActiveChild()
{
    Host host;
    // The window buttons a maximized child lends the menu bar live in its top-right corner widget;
    // none, or a hidden one, counts as no buttons.
    const auto buttonsShown = [&host] {
        QWidget *controls = host.menuBar()->cornerWidget(Qt::TopRightCorner);
        return controls && controls->isVisible();
    };
    host.Load("Bare");
    host.Load("WithMenu");
    QTRY_COMPARE(host.windowTitle(), QStringLiteral("MDIForm1 - [WithMenu caption]"));
    QTRY_VERIFY(buttonsShown());

    // Switching to a maximized child without buttons takes them away.
    host.Workspace()->setActiveSubWindow(host.Window("Bare"));
    QTRY_COMPARE(host.windowTitle(), QStringLiteral("MDIForm1 - [Bare caption]"));
    QTRY_VERIFY(!buttonsShown());
    host.Workspace()->setActiveSubWindow(host.Window("WithMenu"));
    QTRY_VERIFY(buttonsShown());

    // So does closing the child that lent them.
    host.Unload("WithMenu");
    QTRY_COMPARE(host.Workspace()->activeSubWindow(), host.Window("Bare"));
    QTRY_COMPARE(host.windowTitle(), QStringLiteral("MDIForm1 - [Bare caption]"));
    QTRY_VERIFY(!buttonsShown());

    // A child in normal size leaves the title to the main caption.
    host.Load("Small");
    QTRY_COMPARE(host.windowTitle(), QStringLiteral("MDIForm1"));
    QTRY_VERIFY(!buttonsShown());
}

void tst_Forms::enterAndEscape_pressDefaultAndCancelButtons()
{
    Host host;
    auto *child = static_cast<Child *>(host.Load("Plain"));
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Command2 comes first in the tab order, so it holds the focus once the screen is loaded.
    QCOMPARE(QApplication::focusWidget(), child->Button("Command2"));

    // Escape pressed on the focused default button still presses the cancel button, Command1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(child->cancels, 1);
    child->Button("Command1")->setFocus();
    QTest::keyClick(child->Button("Command1"), Qt::Key_Return);
    QCOMPARE(child->cancels, 2); // a focused button takes Enter itself
    QCOMPARE(child->defaults, 0);
    // A label takes no focus of its own; it is given a focus policy so that Enter arrives from a
    // control that is not a button, which must press the default button.
    child->Label("Label1")->setFocusPolicy(Qt::StrongFocus);
    child->Label("Label1")->setFocus();
    QTest::keyClick(child->Label("Label1"), Qt::Key_Enter);
    QCOMPARE(child->defaults, 1);
}

void tst_Forms::hidingFocusedControl_keepsFocusAndScreenInFront()
{
    Host host;
    host.Load("Bare");
    vb::Form *form = host.Load("Plain");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QCOMPARE(QApplication::focusWidget(), form->Button("Command2"));

    // Hiding the focused button must pass the focus to Command1 in the same screen, not bring Bare
    // to the front.
    form->Button("Command2")->hide();

    QCOMPARE(host.focusWidget(), form->Button("Command1"));
    QCOMPARE(host.Workspace()->activeSubWindow(), host.Window("Plain"));
}

void tst_Forms::optionButtons_groupByContainerAndClearFromCode()
{
    Host host;
    vb::Form *form = host.Load("Plain");
    vb::OptionButton *a = form->Option("Option1", 0);
    vb::OptionButton *b = form->Option("Option1", 1);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->isChecked() && !a->isChecked());
    // SetValue(false) on the chosen option leaves the group with none chosen, which a click cannot
    // do.
    b->SetValue(false);
    QVERIFY(!a->isChecked() && !b->isChecked());
    a->SetValue(true);
    QVERIFY(a->isChecked() && !b->isChecked());
}

void tst_Forms::optionGroup_isOneTabStop_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("stops");

    const QString start = QStringLiteral("Command1");
    const QString next = QStringLiteral("Command2");
    const QString names = QStringLiteral("Option2(0)");
    // Expected stops from Command1 round to Command2: a group counts once, at its chosen option if
    // that one can take the focus, otherwise at its first visible, enabled option; a group with no
    // such option, or inside a hidden frame, gives no stop.
    QTest::newRow("none selected: first option") << QString() << QStringList() << QStringList()
                                                << QStringList({start, "Option1(0)", names, next});
    QTest::newRow("selected option") << "Option1(2)" << QStringList() << QStringList()
                                     << QStringList({start, "Option1(2)", names, next});
    QTest::newRow("selected option hidden") << "Option1(0)" << QStringList({"Option1(0)"}) << QStringList()
                                            << QStringList({start, "Option1(1)", names, next});
    QTest::newRow("selected option disabled") << "Option1(1)" << QStringList() << QStringList({"Option1(1)"})
                                              << QStringList({start, "Option1(0)", names, next});
    QTest::newRow("first options hidden and disabled")
        << QString() << QStringList({"Option1(0)"}) << QStringList({"Option1(1)"})
        << QStringList({start, "Option1(2)", names, next});
    // Option1(1) is chosen but hidden, as are its neighbours, so the whole group drops out.
    QTest::newRow("every option hidden: no stop")
        << "Option1(1)" << QStringList({"Option1(0)", "Option1(1)", "Option1(2)"}) << QStringList()
        << QStringList({start, names, next});
    QTest::newRow("frame hidden: no stop")
        << QString() << QStringList({"Frame1"}) << QStringList() << QStringList({start, "Option1(0)", next});
}

// A group is entered at one option, left for the next stop outside it, and
// follows what happens to its options while the screen is open.
void tst_Forms::optionGroup_isOneTabStop()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, stops);
    Host host;
    vb::Form *form = host.Load("Groups");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Chosen as a click leaves it, then changed by the program.
    if (!selected.isEmpty()) {
        // Focus before SetValue: this leaves the chosen option with the focus, as a mouse click
        // does.
        form->Control(selected)->setFocus();
        static_cast<vb::OptionButton *>(form->Control(selected))->SetValue(true);
    }
    for (const QString &name : hidden)
        form->Control(name)->hide();
    for (const QString &name : disabled)
        form->Control(name)->setEnabled(false);

    // Walks the focus from Command1 with one key until it comes back, stopping after 10 stops so
    // that a focus that never returns cannot loop for ever; the list starts with Command1.
    const auto cycle = [form](Qt::Key key) {
        form->Button("Command1")->setFocus();
        QStringList visited;
        do {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), key);
        } while (QApplication::focusWidget() != form->Button("Command1") && visited.size() < 10);
        return visited;
    };
    QCOMPARE(cycle(Qt::Key_Tab), stops);
    QStringList back = stops.mid(1);
    std::reverse(back.begin(), back.end());
    // Backwards, the same stops follow Command1 in reverse order, e.g. Command1, Command2,
    // Option2(0), Option1(0) for the first row.
    QCOMPARE(cycle(Qt::Key_Backtab), QStringList({stops.first()}) + back);
}

void tst_Forms::controls_takePlacesInTwips()
{
    Host host;
    vb::Form *form = host.Load("Plain");
    // The twips divided by 15: 300 gives 20, 1575 gives 105, 615 gives 41.
    QCOMPARE(form->Button("Command1")->geometry(), QRect(20, 20, 105, 41));
    // Places inside a frame count from the frame's corner.
    QCOMPARE(form->Option("Option1", 1)->parentWidget(), form->Frame("Frame1"));
    // Inside Frame1, 120 and 700 twips give 8 and 47 pixels (700 / 15 is 46.7, rounded), and 1500
    // x 255 gives 100 x 17.
    QCOMPARE(form->Option("Option1", 1)->geometry(), QRect(8, 47, 100, 17));
}

void tst_Forms::imageBox_takesPictureSizeAndClears()
{
    Host host;
    vb::ImageBox *box = host.Load("Plain")->Image("Image1");
    QPixmap flag(177, 105);
    flag.fill(Qt::red);
    // An image box takes the picture's size, 177 x 105, not the 1500 twips square of its design.
    box->SetPicture(flag);
    box->SetTag("Ohio");
    QCOMPARE(box->size(), QSize(177, 105));
    QCOMPARE(box->grab().toImage().pixel(100, 50), qRgb(255, 0, 0));
    // LoadPicture with no path gives a null pixmap, which clears the picture but keeps the tag.
    box->SetPicture(LoadPicture());
    QVERIFY(box->Picture().isNull());
    QCOMPARE(box->Tag(), QStringLiteral("Ohio"));
}

void tst_Forms::pictureBox_keepsItsSize()
{
    Host host;
    vb::PictureBox *box = host.Load("Plain")->Picture("Picture1");
    QPixmap logo(239, 203);
    logo.fill(Qt::blue);
    box->SetPicture(logo);
    // The picture box stays at its design size, 450 x 300 twips or 30 x 20 pixels, however large
    // the picture.
    QCOMPARE(box->size(), QSize(30, 20));
    QCOMPARE(box->grab().toImage().pixel(15, 10), qRgb(0, 0, 255));
}

void tst_Forms::label_autoSizeFollowsText()
{
    Host host;
    vb::Label *label = host.Load("Plain")->Label("Label1");
    const QPoint corner = label->pos();
    label->SetAutoSize(true);
    label->SetCaption("http://www.example.example/a/long/address");
    const QSize plain = label->size();
    // With AutoSize the width is the text's advance in the label's font and no more.
    QCOMPARE(plain.width(), label->fontMetrics().horizontalAdvance(label->text()));
    label->SetUnderline(true);
    QVERIFY(label->font().underline());
    // Underlining changes the font but must not move the label.
    QCOMPARE(label->pos(), corner);
    label->SetCaption("short");
    QVERIFY(label->width() < plain.width());
}

void tst_Forms::loadPicture_refusesWhatIsNotABitmap_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("complaint");

    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::green);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");

    QImage bmp(64, 64, QImage::Format_RGB32);
    bmp.fill(Qt::green);
    QByteArray bmpBytes;
    QBuffer bmpBuffer(&bmpBytes);
    bmpBuffer.open(QIODevice::WriteOnly);
    bmp.save(&bmpBuffer, "BMP");
    // A 64 x 64 bitmap written by Qt whose header is then given a width and height far above
    // MaxSide; the size check comes before any length check, so the file's real length plays no
    // part.
    QByteArray huge = bmpBytes;
    // Declare a picture of 60000 x 60000 pixels in the header.
    const char side[4] = {'\x60', '\xEA', 0, 0};
    huge.replace(18, 4, side, 4);
    huge.replace(22, 4, side, 4);

    QTest::newRow("missing") << QByteArray("-") << "was not found";
    QTest::newRow("zero bytes") << QByteArray() << "is empty";
    // The first 54 bytes hold both headers but no pixels, so the length check against the rows
    // fails, not the header checks.
    QTest::newRow("header only") << bmpBytes.left(54) << "is cut short: it holds 54 bytes where its picture needs";
    QTest::newRow("last row missing") << bmpBytes.left(bmpBytes.size() - 64 * 4) << "is cut short";
    QTest::newRow("PNG under a .bmp name") << pngBytes << "is not a Windows bitmap";
    QTest::newRow("header declares a huge size") << huge << "60000 x 60000 pixels, too large to show";

    using bitmaps::Flat;
    using bitmaps::RunLength;
    // In the last compressed row, 1000 jumps that go nowhere for a 2 x 2 picture: mostBytes is 2 x
    // (2 x 2 + 2) x 2 + 2 = 26, so only 26 bytes are read, the row never advances, and has() runs
    // out while the file holds more, giving the "more compressed data" message.
    const QList<QRgb> two = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // 1025 is one over MaxSide; the size check comes before the stream is read.
    QTest::newRow("one pixel wider than the most")
        << RunLength(8, 1025, 1, two, QByteArray::fromHex("0001")) << "1025 x 1 pixels, too large to show";
    QTest::newRow("one pixel taller than the most")
        << RunLength(8, 1, 1025, two, QByteArray::fromHex("0001")) << "1 x 1025 pixels, too large to show";
    // Width 2, height 2: one run of 2 fills the bottom row, but with no end-of-line the row stays
    // 0, and the next two bytes lie past a stream that is the whole file, so has() reports it cut
    // short.
    QTest::newRow("compressed, ends after a run with rows to go")
        << RunLength(8, 2, 2, two, QByteArray::fromHex("0201")) << "is cut short";
    // A zero count with value 4 asks for four stored bytes; only two follow.
    QTest::newRow("compressed, ends inside pixels stored as they are")
        << RunLength(8, 4, 1, two, QByteArray::fromHex("0004 0101")) << "is cut short";
    // At four bits a pixel, a zero count with value 2 is a jump, whose two bytes are cut to one.
    QTest::newRow("compressed, ends inside a jump")
        << RunLength(4, 4, 4, two, QByteArray::fromHex("0002 01")) << "is cut short";
    // 54 + 40 = 94 bytes, where HeadersEnd needs 14 + 40 + 256 x 4 = 1078; with a huge pixel
    // offset the message stays the same, because the headers check comes before the offset check.
    QTest::newRow("compressed, ends inside its palette")
        << RunLength(8, 2, 2, QList<QRgb>(256, qRgb(0, 0, 0)), QByteArray()).left(54 + 40)
        << "is cut short: it holds 94 bytes where its headers and palette need 1078";
    // Cut short before its pixel offset matters: what it lacks is its palette.
    QTest::newRow("compressed, ends inside its palette, offset 0x80000000")
        << bitmaps::WithPixelOffset(RunLength(8, 2, 2, QList<QRgb>(256, qRgb(0, 0, 0)), QByteArray()).left(54 + 40),
                                    0x80000000)
        << "is cut short: it holds 94 bytes where its headers and palette need 1078";
    // Jumps that go nowhere, far more of them than a 2 x 2 picture can hold.
    QTest::newRow("compressed, more data than the picture can take")
        << RunLength(8, 2, 2, two, QByteArray::fromHex("00020000").repeated(1000) + QByteArray::fromHex("0001"))
        << "more compressed data than a picture of 2 x 2 pixels";

    // Pixel offsets that point inside the file's own headers, colour masks
    // or palette, where the pixels cannot start: each file ends before the
    // rows that follow its palette do.
    const QByteArray masks = QByteArray::fromHex("0000FF00 00FF0000 FF000000");
    // Offset 0 lies inside the headers, so the pixels count from 54; one 24-bit pixel, padded to 4
    // bytes, needs 4 bytes there, and one follows.
    QTest::newRow("24-bit, offset 0, one byte of pixels")
        << Flat(40, 24, 1, 1, 0, QByteArray(1, '\x7F')) << "is cut short";
    // The pixels count from 1078, where the 256-entry palette ends; four rows of four bytes need
    // 16 there, and one byte follows.
    QTest::newRow("8-bit, offset on its palette, one byte of pixels")
        << Flat(40, 8, 4, 4, 54, QByteArray(256 * 4 + 1, '\x7F')) << "is cut short";
    // A colour count of 256 at one bit a pixel still gives 256 palette entries, ending at 1078,
    // not at 62; 32 rows of 4 bytes need 128, and 64 follow.
    QTest::newRow("1-bit with 256 colours, offset where 2 would end, half its rows")
        << Flat(40, 1, 32, 32, 62, QByteArray(256 * 4 + 16 * 4, '\x7F'), 0, 256) << "is cut short";
    // Compression 3 after a 40-byte header adds 12 bytes of masks, so the pixels start at 66; two
    // rows of 8 bytes need 16, and 8 follow.
    QTest::newRow("32-bit with colour masks, offset on its masks, last row missing")
        << Flat(40, 32, 2, 2, 54, masks + QByteArray(2 * 4, '\x7F'), 3) << "is cut short";
    // 3-byte entries after the 12-byte header end the palette at 14 + 12 + 768 = 794; 16 rows of
    // 16 bytes need 256, and 128 follow.
    QTest::newRow("12-byte header, 8-bit, offset on its palette, half its rows")
        << Flat(12, 8, 16, 16, 26, QByteArray(256 * 3 + 8 * 16, '\x7F')) << "is cut short";
    // The palette ends at 54 + 64 = 118; 8 rows of 4 bytes need 32, and 16 follow.
    QTest::newRow("4-bit, offset on its palette, half its rows")
        << Flat(40, 4, 8, 8, 54, QByteArray(16 * 4 + 4 * 4, '\x7F')) << "is cut short";
    // Refused for its colour count before any length is checked.
    QTest::newRow("a palette of 257 colours")
        << Flat(40, 8, 1, 1, 54 + 257 * 4, QByteArray(257 * 4 + 4, '\0'), 0, 257)
        << "declares a palette of 257 colours, more than the 256";

    // Pixel offsets past the end of the file, up to the largest the field
    // holds; at the very end, the file holds none of its rows.
    const QString pastTheEnd =
        QStringLiteral("declares pixels that would start at offset %1, past the end of the file (%2 bytes)");
    const QByteArray runs = RunLength(8, 2, 2, two, QByteArray::fromHex("0001"));
    // The offset is read unsigned into 64 bits, so 0x80000000 shows as 2147483648, not as a
    // negative number.
    QTest::newRow("offset 0x80000000") << bitmaps::WithPixelOffset(bmpBytes, 0x80000000)
                                       << pastTheEnd.arg(2147483648).arg(bmpBytes.size());
    QTest::newRow("compressed, offset 0xFFFFFFFF") << bitmaps::WithPixelOffset(runs, 0xFFFFFFFF)
                                                   << pastTheEnd.arg(4294967295).arg(runs.size());
    QTest::newRow("offset one byte past the end") << bitmaps::WithPixelOffset(bmpBytes, bmpBytes.size() + 1)
                                                  << pastTheEnd.arg(bmpBytes.size() + 1).arg(bmpBytes.size());
    // An offset equal to the size passes the past-the-end test, which is strict, and then leaves
    // no room for the rows.
    QTest::newRow("offset at the end")
        << bitmaps::WithPixelOffset(bmpBytes, bmpBytes.size())
        << QStringLiteral("is cut short: it holds %1 bytes where its picture needs").arg(bmpBytes.size());
}

void tst_Forms::loadPicture_refusesWhatIsNotABitmap()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, complaint);
    FreshProgram fresh;
    MessageBoxes boxes;
    ProgramFolder folder({}, false);
    const QString file = folder.file("Ohio.bmp");
    // A content of "-" writes no file, giving the missing-file case.
    if (content != "-")
        folder.write("Ohio.bmp", content);

    QElapsedTimer clock;
    clock.start();
    // The path joins the folder with a backslash, which FileName turns into a separator only after
    // the program folder; the failure convention is expected to throw platform::ProgramEnded here.
    QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded, LoadPicture(folder.path() + "\\Ohio.bmp"));
    // A refusal costs no more than a real picture, however large the file.
    QVERIFY2(clock.elapsed() < RefusalBudgetMs, qPrintable(QString::number(clock.elapsed())));
    // The ending leaves a nonzero status, and the last message box names both the file and the
    // complaint.
    QVERIFY(fresh.status() != 0);
    QVERIFY2(boxes.last().contains(file), qPrintable(boxes.last()));
    QVERIFY2(boxes.last().contains(complaint), qPrintable(boxes.last()));
    // A logo gives no picture either.
    QVERIFY(LoadDesignPicture(file).isNull());
}

void tst_Forms::loadPicture_showsWhatTheBitmapHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("expected");

    using bitmaps::Drawn;
    using bitmaps::RunLength;
    // The first colour is neither black nor white, so pixels left at index 0 differ from the black
    // of indexes past the palette. In the first row, a run of 6 of index 1 fills the bottom row's
    // 4 pixels and drops the rest; after the end-of-line, a run of 2 of index 2 leaves the top
    // row's last two pixels at index 0. Drawn lists the top row first.
    const QList<QRgb> three = {qRgb(0x20, 0x40, 0x60), qRgb(255, 0, 0), qRgb(0, 0, 255)};

    // Rows from the bottom up.
    QTest::newRow("a run past the right edge stops there")
        << RunLength(8, 4, 2, three, QByteArray::fromHex("0601 0000 0202 0001"))
        << Drawn({"2200", "1111"}, three);
    // Width 3, height 2: one pixel of index 1 at the bottom left, then a jump 0 across and 3 rows
    // up, which takes the row past the height, so the loop ends and the last two bytes are never
    // read.
    QTest::newRow("a jump past the top row ends the picture")
        << RunLength(8, 3, 2, three, QByteArray::fromHex("0101 00020003 0302"))
        << Drawn({"000", "100"}, three);
    // The loop stops once the row reaches the height, so a missing end mark is no fault.
    QTest::newRow("every row ended, no end mark")
        << RunLength(8, 2, 2, three, QByteArray::fromHex("0201 0000 0202 0000")) << Drawn({"22", "11"}, three);
    // Index 9 lies in the black rest of the 256-entry table; in Drawn's palette black is index 3.
    QTest::newRow("an index past the palette shows black")
        << RunLength(8, 2, 1, three, QByteArray::fromHex("0109 0101 0001"))
        << Drawn({"31"}, three + QList<QRgb>{qRgb(0, 0, 0)});
    QImage blank(1024, 1024, QImage::Format_RGB32);
    blank.fill(three.first());
    // 1024 x 1024 is the most MaxSide allows; an end mark at once leaves every pixel at index 0.
    QTest::newRow("the largest picture, ended at once")
        << RunLength(8, 1024, 1024, three, QByteArray::fromHex("0001")) << blank;

    // A pixel offset that points at the palette: the pixels start where the
    // palette ends, as in Qt's reader.
    const QByteArray runs = QByteArray::fromHex("0201 0102 0001");
    // The pixels are read from where HeadersEnd puts the palette's end, not from 54: runs of 2 of
    // index 1 and 1 of index 2 give 112.
    QTest::newRow("compressed, offset on its palette")
        << bitmaps::WithPixelOffset(RunLength(8, 3, 1, three, runs), 54) << Drawn({"112"}, three);
    // Uncompressed, rows from the bottom up, each padded to four bytes.
    const QByteArray rows = QByteArray::fromHex("01020200 02000100");
    // Not run-length, so Qt's reader decodes it after BitmapProblem's checks; the bottom row, 1 2
    // 2, comes first in the file, padded to four bytes.
    QTest::newRow("uncompressed, offset on its palette")
        << bitmaps::Flat(40, 8, 3, 2, 54, bitmaps::Palette(three) + rows, 0, 3)
        << Drawn({"201", "122"}, three);
}

void tst_Forms::loadPicture_showsWhatTheBitmapHolds()
{
    QFETCH(QByteArray, content);
    QFETCH(QImage, expected);
    FreshProgram fresh;
    MessageBoxes boxes;
    ProgramFolder folder({}, false);
    folder.write("Ohio.bmp", content);

    const QImage shown = LoadPicture(folder.path() + "\\Ohio.bmp").toImage();
    // A picture that loads shows no message and does not end the program.
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!fresh.ended());
    const QString difference = bitmaps::Difference(shown, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A run that reaches past the right edge of its row is dropped there at once,
// not walked pixel by pixel: 4 MiB of runs of 255 on the bottom row of the
// largest picture, nearly all of them past its edge, cost what as many runs
// of one pixel cost. The two files are the same size and differ only in the
// length of their runs; both are read to their end and refused as cut short,
// so the speed of the machine and of the build falls out of the comparison.
// Dropped at once, the long runs take about as long as the short ones; a
// walk past the edge makes them some 25 times slower in the sanitizer build
// and more in a release build. Each file is read several times in turn, on
// the processor time of this thread alone, and its fastest reading counts,
// so neither other work on the machine nor one slow moment decides.
void tst_Forms::runLength_longRunsPastTheRightEdgeCostNoMoreThanShortOnes()
{
    // Dropping runs at the edge keeps the ratio near 1; the bound of 5 leaves room for noise while
    // staying well under the cost of walking them.
    constexpr qint64 MostTimesSlower = 5;
    using bitmaps::RunLength;
    const QList<QRgb> two = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    ProgramFolder folder({}, false);
    // 2 << 20 repeats of 2 bytes make 4 MiB. mostBytes for 1024 x 1024 is 2 x 2050 x 1024 + 2 =
    // 4198402, more than the stream, so all of it is read; with no end-of-line the row never
    // advances, and running out at the file's end gives "is cut short".
    folder.write("Long.bmp", RunLength(8, 1024, 1024, two, QByteArray::fromHex("FF01").repeated(2 << 20)));
    // Runs of 255 fill the bottom row after five runs (5 x 255 = 1275 > 1024), and every later run
    // lies wholly past the edge; runs of one pixel fill it after 1024 runs, and the rest lie past
    // it too.
    folder.write("Short.bmp", RunLength(8, 1024, 1024, two, QByteArray::fromHex("0101").repeated(2 << 20)));

    // Opening lies outside the timed span, so only ReadBitmap is measured; a file that cannot be
    // opened gives 0 and leaves its reason in problem, which the check below rejects.
    const auto refusalTime = [&folder](const char *name, QString *problem) {
        QFile file(folder.file(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *problem = file.errorString();
            return qint64(0);
        }
        const qint64 start = ThreadTimeNs();
        ReadBitmap(file, problem);
        return ThreadTimeNs() - start;
    };
    qint64 longRuns = std::numeric_limits<qint64>::max(), shortRuns = longRuns;
    for (int i = 0; i < 5; ++i) {
        // Fresh each round, so each check sees only this round's problems.
        QString problems[2];
        shortRuns = std::min(shortRuns, refusalTime("Short.bmp", &problems[0]));
        longRuns = std::min(longRuns, refusalTime("Long.bmp", &problems[1]));
        for (const QString &problem : problems)
            QVERIFY2(problem.startsWith("is cut short"), qPrintable(problem));
    }
    // Compares the fastest readings, so one slow moment on either side does not decide.
    QVERIFY2(longRuns < MostTimesSlower * shortRuns,
             qPrintable(QStringLiteral("runs of 255 took %1 ms, runs of one pixel %2 ms")
                            .arg(longRuns / 1e6, 0, 'f', 1)
                            .arg(shortRuns / 1e6, 0, 'f', 1)));
}

QTEST_MAIN(tst_Forms)
#include "tst_forms.moc"
