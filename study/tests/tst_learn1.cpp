/*
 * Tests the Learn 1 screen by driving a real Form2 through the Learn1 fixture: each test builds a
 * fresh fixture, loads the form through its MDI host, clicks its controls with QTest, and then
 * reads the label, the picture's colour, the recorded message boxes and the shared Module1
 * positions and order. Data-driven tests run each check once per row, mostly once per method.
 * Several tests write Module1::AlphaPos and Module1::RandomPos directly to stand for another quiz
 * screen moving them while this one stays open. The cleanup slot waits until no top-level widget
 * is left, so every test must tear its fixture down completely.
 */
#include "study/form2.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "catalogue/module1.h"
#include "platform/handler.h"
#include "platform/mdiform.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// The picture folders as ProgramFolder numbers them.
constexpr int YFlags = 0;
constexpr int ZFlags = 1;

const QString StartMessage = QStringLiteral("Click on NEXT to Continue");
// The two end messages differ only in the case of one letter, so comparing box texts tells which
// of Next's two end tests fired.
const QString RandomEnd = QStringLiteral("Press Start To Continue");
const QString AlphabeticEnd = QStringLiteral("Press Start to Continue");

// The first two options share the mode frame and the last two share the method frame; Next reads
// Option1 for visibility and Option3 for the method.
const QString ShowName = QStringLiteral("Option1");
const QString HideName = QStringLiteral("Option2");
const QString Alphabetic = QStringLiteral("Option3");
const QString Random = QStringLiteral("Option4");

// The name the test's program folder lists at a slot, which is what the label shows when that
// slot's flag is on screen; at() stops the test on a slot outside the list.
QString stateIn(int slot)
{
    return ProgramFolder::States().at(slot);
}

// The folder each method shows its flags from.
int folderOf(const QString &method)
{
    // Only Random maps to ZFlags; any other option, Alphabetic included, maps to YFlags, which
    // matches Form2 choosing YFlags whenever Option3 is checked.
    return method == Random ? ZFlags : YFlags;
}

// The list slot of the state that a method shows at a position of its pass.
int slotAt(const QString &method, int position)
{
    // Random goes through StateOrder, so the caller must read it after the last Start or open,
    // since both redraw it. Example: with StateOrder[0] = 17, position 0 gives slot 17 for Random
    // and slot 0 for Alphabetic.
    return method == Random ? Module1::StateOrder[position] : position;
}

// The Learn 1 screen in a main window of its own, over a program folder made
// for the test, with every message box answered as a user would.
struct Learn1
{
    // The factory builds a new Form2 on each Load, so closing and reopening gets a fresh screen.
    // Showing the host lets clicks, focus and grabs reach the widgets.
    Learn1()
    {
        host.Register(QStringLiteral("Form2"), [] { return std::make_unique<Form2>(); });
        host.show();
    }

    // As the main menu's "Learn 1" does: a failing Load ends the program.
    void open()
    {
        platform::Guarded([this] {
            // The cast assumes that Load returns the Form2 the registered factory built. The
            // QPointer clears itself once that form is deleted.
            form = static_cast<Form2 *>(vb::Load(QStringLiteral("Form2")));
        })();
    }

    // A real mouse click, so options change their selection and buttons fire their handlers as a
    // user's would; the form must be open.
    void click(const QString &button) { QTest::mouseClick(form->Control(button), Qt::LeftButton); }
    void start() { click(QStringLiteral("Command1")); }
    void next() { click(QStringLiteral("Command2")); }
    void showName() { click(QStringLiteral("Command3")); }
    // Form2 connects no handler to its options, so choosing one changes only what the next Next
    // reads.
    void choose(const QString &option) { click(option); }
    bool selected(const QString &option) const { return form->Option(option)->isChecked(); }

    QString name() const { return form->Label(QStringLiteral("Label1"))->text(); }
    // isHidden reports the label's own hidden flag, which is what setVisible last set, whether or
    // not its window is showing.
    bool nameVisible() const { return !form->Label(QStringLiteral("Label1"))->isHidden(); }
    vb::ImageBox *image() const { return form->Image(QStringLiteral("Image2")); }
    // A null picture is what clearPicture leaves, on open and on every Start.
    bool pictureEmpty() const { return image()->Picture().isNull(); }
    // What the box shows, read from the screen: each bitmap of the program
    // folder is one colour that tells its folder and list slot.
    QRgb shownColour() const { return image()->grab().toImage().pixel(0, 0); }

    // Members are built in this order and destroyed in reverse, so the host goes first, then the
    // boxes, the folder and the fresh program.
    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    vb::MdiForm host{QStringLiteral("MDIForm1"), vb::AppWorkspace, {}, 4680, 3195};
    // A guarded pointer, so the close tests can wait for it to become null when the form is
    // deleted.
    QPointer<Form2> form;
};

} // namespace

class tst_learn1 : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void open_placesEveryControlAsDesigned_data();
    void open_placesEveryControlAsDesigned();
    void open_showsMaximizedUnderItsOwnMenu();
    void open_startHasFocusAndTabFollowsSelectedOptions_data();
    void open_startHasFocusAndTabFollowsSelectedOptions();
    void open_readsListDrawsOrderStartsFromDesignKeepsPositions();
    void open_unreadableList_endsProgram_data();
    void open_unreadableList_endsProgram();

    void fullPass_showsEveryFlagThenEndMessage_data();
    void fullPass_showsEveryFlagThenEndMessage();
    void nextBeforeAnyStart_showsSlotOne_data();
    void nextBeforeAnyStart_showsSlotOne();
    void otherScreenMovesPosition_nextGoesOnFromThere_data();
    void otherScreenMovesPosition_nextGoesOnFromThere();
    void switchingMethod_eachGoesOnFromItsOwnPosition();
    void endTests_lookAtBothPositionsAndChangeNothing_data();
    void endTests_lookAtBothPositionsAndChangeNothing();
    void positionOutsideList_movesOnThenEndsPass_data();
    void positionOutsideList_movesOnThenEndsPass();
    void randomPastEnd_alphabeticGoesOn();

    void hideName_hidesOnEveryNextAndShowNameButtonReveals();
    void start_emptiesNameClearsPictureKeepsVisibility_data();
    void start_emptiesNameClearsPictureKeepsVisibility();
    void missingPicture_endsProgramAfterVisibilityAndPosition_data();
    void missingPicture_endsProgramAfterVisibilityAndPosition();

    void close_unloadsScreenAndKeepsSharedData_data();
    void close_unloadsScreenAndKeepsSharedData();
    void reopening_keepsPositionsAndRandomWalksNewOrder();
};

void tst_learn1::cleanup()
{
    // QTRY_VERIFY keeps processing events, so deferred deletions can run; a window left open fails
    // here rather than leaking into the next test.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_learn1::open_placesEveryControlAsDesigned_data()
{
    // container is the expected parent's objectName and twips is the design rectangle; a fontSize
    // of 0 marks a row whose font is not checked.
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("fontSize");

    // Row tags are the control names.
    QTest::newRow("Label2") << "Form2" << "State Flags" << QRect(5880, 120, 4335, 615) << 18.0;
    QTest::newRow("Label1") << "Form2" << "" << QRect(6960, 960, 2415, 615) << 13.5;
    QTest::newRow("Image2") << "Form2" << "" << QRect(4320, 1800, 7680, 5115) << 0.0;
    QTest::newRow("Frame1") << "Form2" << "Select Mode" << QRect(840, 1800, 3015, 2175) << 12.0;
    QTest::newRow("Option1") << "Frame1" << "Show Name" << QRect(120, 600, 2535, 255) << 12.0;
    QTest::newRow("Option2") << "Frame1" << "Hide Name" << QRect(120, 1320, 2535, 375) << 12.0;
    QTest::newRow("Frame2") << "Form2" << "Select Method" << QRect(840, 4320, 3015, 2175) << 12.0;
    QTest::newRow("Option3") << "Frame2" << "Alphabetic" << QRect(240, 720, 2295, 255) << 12.0;
    QTest::newRow("Option4") << "Frame2" << "Random" << QRect(240, 1440, 1695, 255) << 12.0;
    QTest::newRow("Command1") << "Form2" << "Start" << QRect(4920, 9240, 1575, 615) << 12.0;
    QTest::newRow("Command2") << "Form2" << "Next" << QRect(7680, 9240, 1455, 615) << 12.0;
    QTest::newRow("Command3") << "Form2" << "Show Name" << QRect(10080, 9240, 1815, 615) << 12.0;
}

void tst_learn1::open_placesEveryControlAsDesigned()
{
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(double, fontSize);

    Learn1 s;
    s.open();
    QVERIFY(s.form);

    // Each row's tag is the control name, so one data table covers every control.
    QWidget *widget = s.form->Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    // The design is in twips and widgets are placed in pixels, so the expected rectangle goes
    // through the same vb::PxRect conversion.
    QCOMPARE(widget->geometry(), vb::PxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QVERIFY(widget->isVisible());
    // Only Image2 has size 0, so its font is skipped.
    if (fontSize > 0)
        QCOMPARE(widget->font(), vb::QtFont(vb::SansSerif(fontSize)));
    // The caption is checked according to the widget's kind; Label1's caption is empty because
    // nothing has been shown yet.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(frame->title(), caption);
}

void tst_learn1::open_showsMaximizedUnderItsOwnMenu()
{
    Learn1 s;
    s.host.resize(1024, 768); // room for the restored window
    s.open();
    QVERIFY(s.form);

    // The design's Peach is the OLE colour 0x00C0E0FF, whose low byte is red, so it becomes red
    // FF, green E0, blue C0; Blue, 0x00FF0000, likewise becomes pure blue.
    const QColor peach(0xFF, 0xE0, 0xC0);
    QCOMPARE(s.form->palette().color(QPalette::Window), peach);
    for (const char *captioned : {"Label2", "Frame1", "Frame2"}) {
        const QColor text = s.form->Control(captioned)->palette().color(QPalette::WindowText);
        QCOMPARE(text, QColor(Qt::blue));
    }
    QCOMPARE(s.form->Caption(), QStringLiteral("Form2"));
    QMdiSubWindow *window = s.host.Window(QStringLiteral("Form2"));
    QVERIFY(window->isMaximized());
    QCOMPARE(s.host.Workspace()->activeSubWindow(), window);
    // While the form is active, the host's menu bar holds exactly the form's own actions, here
    // only Exit.
    QCOMPARE(s.host.menuBar()->actions(), s.form->MenuBar());
    QCOMPARE(s.form->MenuBar().size(), 1);
    QCOMPARE(s.form->MenuBar().first()->objectName(), QStringLiteral("xForm2"));
    QCOMPARE(s.form->MenuBar().first()->text(), QStringLiteral("Exit"));

    // Restoring the window lets the size be compared with the design's 4680 by 3090 twip client
    // area; maximized, it would take the workspace's size.
    window->showNormal();
    QCOMPARE(s.form->size(), QSize(vb::Px(4680), vb::Px(3090)));
}

void tst_learn1::open_startHasFocusAndTabFollowsSelectedOptions_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("method");

    QTest::newRow("as opened") << QStringList() << ShowName << Alphabetic;
    QTest::newRow("Hide Name, Random") << QStringList({HideName, Random}) << HideName << Random;
    QTest::newRow("and back") << QStringList({HideName, Random, ShowName, Alphabetic}) << ShowName
                              << Alphabetic;
}

void tst_learn1::open_startHasFocusAndTabFollowsSelectedOptions()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, mode);
    QFETCH(QString, method);

    Learn1 s;
    s.open();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    QWidget *start = s.form->Button(QStringLiteral("Command1"));
    QTRY_COMPARE(QApplication::focusWidget(), start);

    for (const QString &option : clicks)
        s.choose(option);
    // Clicking options moves focus onto them, so focus is put back on Start before the walk.
    start->setFocus();

    // Backwards first: the way back must not depend on having gone forwards.
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        order << QApplication::focusWidget()->objectName();
    }
    // Only the checked option of each frame is a tab stop, so the seven controls in the tab order
    // give five stops. Backwards from Command1, with Hide Name and Random chosen, focus runs
    // Option4, Command3, Option2, Command2, Command1.
    QCOMPARE(order, QStringList({method, "Command3", mode, "Command2", "Command1"}));

    order.clear();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"Command2", mode, "Command3", method, "Command1"}));
}

void tst_learn1::open_readsListDrawsOrderStartsFromDesignKeepsPositions()
{
    Learn1 s;
    // Values set before open show that Form_Load keeps the positions while redrawing the order and
    // rereading the list.
    Module1::AlphaPos = 7;
    Module1::RandomPos = 12;
    s.open();
    QVERIFY(s.form);

    QVERIFY(!s.fresh.ended());
    QCOMPARE(s.boxes.count(), 0);
    for (int slot = 0; slot < Module1::StateCount; ++slot)
        QCOMPARE(Module1::StateName[slot], stateIn(slot));
    QVERIFY(IsOrderOf(Module1::StateOrder, Module1::StateCount));
    QCOMPARE(Module1::AlphaPos, 7);
    QCOMPARE(Module1::RandomPos, 12);
    QVERIFY(s.pictureEmpty());
    QCOMPARE(s.name(), QString());
    QVERIFY(s.nameVisible());
    QVERIFY(s.selected(ShowName));
    QVERIFY(s.selected(Alphabetic));
}

void tst_learn1::open_unreadableList_endsProgram_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");

    // mid(1) drops the first of the folder's names, leaving the list one name short.
    QTest::newRow("49 names") << true << ProgramFolder::States().mid(1).join(u'\n').toUtf8();
    QTest::newRow("no list") << false << QByteArray();
}

void tst_learn1::open_unreadableList_endsProgram()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);

    Learn1 s;
    if (present)
        s.folder.writeList(content);
    else
        s.folder.remove(QStringLiteral("LStates.txt"));
    s.open();

    // A nonzero status, one box naming the list file, and no open Form2 show that the load stopped
    // the program.
    QVERIFY(s.fresh.ended());
    QVERIFY(s.fresh.status() != 0);
    QCOMPARE(s.boxes.count(), 1);
    QVERIFY2(s.boxes.last().contains(QStringLiteral("LStates.txt")), qPrintable(s.boxes.last()));
    QVERIFY(!s.host.OpenForm(QStringLiteral("Form2")));
}

void tst_learn1::fullPass_showsEveryFlagThenEndMessage_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("endMessage");

    QTest::newRow("Alphabetic") << Alphabetic << AlphabeticEnd;
    QTest::newRow("Random") << Random << RandomEnd;
}

void tst_learn1::fullPass_showsEveryFlagThenEndMessage()
{
    QFETCH(QString, method);
    QFETCH(QString, endMessage);

    Learn1 s;
    s.open();
    s.choose(method);
    s.start();
    QCOMPARE(s.boxes.texts(), QStringList({StartMessage}));
    QCOMPARE(s.boxes.captions(), QStringList({"Quillmere"}));

    QList<int> shown;
    // Start leaves both positions at -1, and Next adds one before it shows, so the k-th Next shows
    // position k: with Random, the first shows StateOrder[0].
    for (int k = 0; k < Module1::StateCount; ++k) {
        s.next();
        const int slot = slotAt(method, k);
        QCOMPARE(s.name(), stateIn(slot));
        QCOMPARE(s.shownColour(), ProgramFolder::colourOf(folderOf(method), slot));
        shown << slot;
    }
    QCOMPARE(s.boxes.count(), 1);
    // Checked after a full pass of loaded flags, so showing them leaves the box at this size.
    QCOMPARE(s.image()->size(), QSize(512, 341));
    // Sorted, the shown slots must read 0, 1, 2 and so on, which proves each slot was shown
    // exactly once.
    QList<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Module1::StateCount; ++i)
        QCOMPARE(sorted[i], i);

    // The position now sits on the last slot, so both Nexts stop at an end test: neither moves the
    // position nor changes the flag or name on show.
    s.next();
    s.next();
    QCOMPARE(s.boxes.texts(), QStringList({StartMessage, endMessage, endMessage}));
    QCOMPARE(s.name(), stateIn(shown.last()));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(folderOf(method), shown.last()));
    QCOMPARE(method == Random ? Module1::RandomPos : Module1::AlphaPos, Module1::StateCount - 1);
    QVERIFY(!s.fresh.ended());
}

void tst_learn1::nextBeforeAnyStart_showsSlotOne_data()
{
    QTest::addColumn<QString>("method");

    QTest::newRow("Alphabetic") << Alphabetic;
    QTest::newRow("Random") << Random;
}

void tst_learn1::nextBeforeAnyStart_showsSlotOne()
{
    QFETCH(QString, method);

    Learn1 s;
    s.open();
    s.choose(method);
    s.next();

    // In a fresh program both positions are 0, as this test's last check expects, so the first
    // Next moves to 1 and shows slot 1 or StateOrder[1]; no flag is shown for position 0 on this
    // path.
    const int slot = slotAt(method, 1);
    QCOMPARE(s.name(), stateIn(slot));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(folderOf(method), slot));
    QCOMPARE(method == Random ? Module1::RandomPos : Module1::AlphaPos, 1);
    QCOMPARE(method == Random ? Module1::AlphaPos : Module1::RandomPos, 0);
    QCOMPARE(s.boxes.count(), 0);
}

void tst_learn1::otherScreenMovesPosition_nextGoesOnFromThere_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("position");

    // Whatever value the other screen leaves, Next adds one to it and shows that position; -1, as
    // Self Test's Start leaves it, gives position 0.
    QTest::newRow("Learn 2's Start, Alphabetic") << Alphabetic << 0;
    QTest::newRow("Learn 2's Start, Random") << Random << 0;
    QTest::newRow("Self Test's Start, Alphabetic") << Alphabetic << -1;
    QTest::newRow("Self Test's Start, Random") << Random << -1;
    QTest::newRow("another screen's Next, Alphabetic") << Alphabetic << 30;
    QTest::newRow("another screen's Next, Random") << Random << 30;
}

void tst_learn1::otherScreenMovesPosition_nextGoesOnFromThere()
{
    QFETCH(QString, method);
    QFETCH(int, position);

    Learn1 s;
    s.open();
    s.choose(method);
    s.start();
    for (int i = 0; i < 5; ++i)
        s.next();

    // What the other quiz screen did while this one stayed open.
    Module1::AlphaPos = position;
    Module1::RandomPos = position;
    s.next();

    const int slot = slotAt(method, position + 1);
    QCOMPARE(s.name(), stateIn(slot));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(folderOf(method), slot));
    QCOMPARE(method == Random ? Module1::RandomPos : Module1::AlphaPos, position + 1);
}

void tst_learn1::switchingMethod_eachGoesOnFromItsOwnPosition()
{
    Learn1 s;
    s.open();
    s.start();
    for (int i = 0; i < 3; ++i)
        s.next();
    // Start set -1, and three Alphabetic Nexts showed positions 0, 1 and 2.
    QCOMPARE(s.name(), stateIn(2));

    s.choose(Random);
    // RandomPos is still -1 from Start, so Random's first Next shows StateOrder[0] and AlphaPos
    // stays 2.
    s.next();
    const int first = Module1::StateOrder[0];
    QCOMPARE(s.name(), stateIn(first));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(ZFlags, first));

    s.choose(Alphabetic);
    // Alphabetic goes on from its own 2 to 3, untouched by the Random step.
    s.next();
    QCOMPARE(s.name(), stateIn(3));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(YFlags, 3));
    QCOMPARE(Module1::AlphaPos, 3);
    QCOMPARE(Module1::RandomPos, 0);
}

void tst_learn1::endTests_lookAtBothPositionsAndChangeNothing_data()
{
    QTest::addColumn<int>("alphaPos");
    QTest::addColumn<int>("randomPos");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("message");

    // 49 is the position each end test matches. Random's test comes first, so with both positions
    // there the Random message shows even with Alphabetic selected.
    QTest::newRow("Random at the end, Random selected") << 10 << 49 << Random << RandomEnd;
    QTest::newRow("Random at the end, Alphabetic selected") << 10 << 49 << Alphabetic << RandomEnd;
    QTest::newRow("Alphabetic at the end, Alphabetic selected")
        << 49 << 10 << Alphabetic << AlphabeticEnd;
    QTest::newRow("Alphabetic at the end, Random selected") << 49 << 10 << Random << AlphabeticEnd;
    QTest::newRow("both at the end") << 49 << 49 << Alphabetic << RandomEnd;
}

void tst_learn1::endTests_lookAtBothPositionsAndChangeNothing()
{
    QFETCH(int, alphaPos);
    QFETCH(int, randomPos);
    QFETCH(QString, method);
    QFETCH(QString, message);

    Learn1 s;
    s.open();
    // With fresh positions of 0, this Next shows slot 1 from YFlags, which the checks below expect
    // to remain.
    s.next(); // a flag and its name on screen, the name showing
    s.choose(HideName);
    s.choose(method);
    Module1::AlphaPos = alphaPos;
    Module1::RandomPos = randomPos;

    // The end tests return before the label's visibility is set, so Hide Name has no effect and
    // the name stays visible.
    s.next();
    s.next();
    QCOMPARE(s.boxes.texts(), QStringList({message, message}));
    QCOMPARE(s.name(), stateIn(1));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(YFlags, 1));
    QVERIFY(s.nameVisible());
    QCOMPARE(Module1::AlphaPos, alphaPos);
    QCOMPARE(Module1::RandomPos, randomPos);
}

void tst_learn1::positionOutsideList_movesOnThenEndsPass_data()
{
    QTest::addColumn<int>("alphaPos");
    QTest::addColumn<int>("randomPos");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("message");

    // Every value lies outside the list without equalling the last slot, so the end tests let it
    // through.
    QTest::newRow("Random one past the end") << 1 << 50 << Random << RandomEnd;
    QTest::newRow("Random as Self Test leaves it") << 1 << 59 << Random << RandomEnd;
    QTest::newRow("Random far past the end") << 1 << 1000 << Random << RandomEnd;
    QTest::newRow("Random before the start") << 1 << -5 << Random << RandomEnd;
    QTest::newRow("Alphabetic one past the end") << 50 << 0 << Alphabetic << AlphabeticEnd;
    QTest::newRow("Alphabetic before the start") << -5 << 0 << Alphabetic << AlphabeticEnd;
}

void tst_learn1::positionOutsideList_movesOnThenEndsPass()
{
    QFETCH(int, alphaPos);
    QFETCH(int, randomPos);
    QFETCH(QString, method);
    QFETCH(QString, message);

    Learn1 s;
    s.open();
    s.next();
    s.choose(HideName);
    s.choose(method);
    // Left so by another quiz screen, which tests the counters its own way.
    Module1::AlphaPos = alphaPos;
    Module1::RandomPos = randomPos;

    // Each Next passes the end tests, sets the label from the mode and moves
    // on as always; with nothing to read there, it ends the pass and leaves
    // the flag and the name on show.
    s.next();
    s.next();
    QCOMPARE(s.boxes.texts(), QStringList({message, message}));
    QCOMPARE(s.name(), stateIn(1));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(YFlags, 1));
    // Unlike at the end tests, the visibility is set before the range check, so Hide Name has
    // hidden the label.
    QVERIFY(!s.nameVisible());
    const bool alphabetic = method == Alphabetic;
    // Each of the two Nexts adds one to the selected method's position only: 1000 becomes 1002, -5
    // becomes -3 and stays outside, and 50 becomes 52.
    QCOMPARE(Module1::AlphaPos, alphabetic ? alphaPos + 2 : alphaPos);
    QCOMPARE(Module1::RandomPos, alphabetic ? randomPos : randomPos + 2);
    QVERIFY(!s.fresh.ended());

    // Start puts both positions back to -1, so the next pass starts at position 0.
    s.start();
    s.next();
    QCOMPARE(s.name(), stateIn(slotAt(method, 0)));
}

void tst_learn1::randomPastEnd_alphabeticGoesOn()
{
    Learn1 s;
    s.open();
    // 50 is past the end but is not the last slot, so neither end test fires; Alphabetic goes from
    // 0 to 1 and shows slot 1, and RandomPos stays 50.
    Module1::RandomPos = 50;
    s.next();
    QCOMPARE(s.boxes.count(), 0);
    QCOMPARE(s.name(), stateIn(1));
    QCOMPARE(Module1::RandomPos, 50);
}

void tst_learn1::hideName_hidesOnEveryNextAndShowNameButtonReveals()
{
    Learn1 s;
    s.open();
    s.choose(HideName);
    QVERIFY(s.nameVisible()); // no handler on the options: nothing changes yet
    s.start();

    // Each Next reapplies Hide Name, and the Show Name button reveals the label without changing
    // its text or the selected option.
    for (int slot = 0; slot < 3; ++slot) {
        s.next();
        QVERIFY(!s.nameVisible());
        QCOMPARE(s.name(), stateIn(slot));
        s.showName();
        QVERIFY(s.nameVisible());
        QCOMPARE(s.name(), stateIn(slot));
        QVERIFY(s.selected(HideName));
    }

    s.next();
    QVERIFY(!s.nameVisible());
    // Choosing Show Name changes nothing until the next Next reads Option1 again.
    s.choose(ShowName);
    QVERIFY(!s.nameVisible());
    s.next();
    QVERIFY(s.nameVisible());
    // Start and four earlier Nexts showed positions 0 to 3, so this Next shows slot 4.
    QCOMPARE(s.name(), stateIn(4));
}

void tst_learn1::start_emptiesNameClearsPictureKeepsVisibility_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("visible");

    QTest::newRow("name showing") << ShowName << Alphabetic << true;
    QTest::newRow("name hidden") << HideName << Random << false;
}

void tst_learn1::start_emptiesNameClearsPictureKeepsVisibility()
{
    QFETCH(QString, mode);
    QFETCH(QString, method);
    QFETCH(bool, visible);

    Learn1 s;
    s.open();
    s.choose(mode);
    s.choose(method);
    s.start();
    s.next();
    s.next();
    QVERIFY(!s.pictureEmpty());
    QVERIFY(!s.name().isEmpty());
    QCOMPARE(s.nameVisible(), visible);
    // A copy of the order, kept to show that Start redraws it.
    const auto order = Module1::StateOrder;

    s.boxes.clear();
    s.start();
    QCOMPARE(s.boxes.texts(), QStringList({StartMessage}));
    QCOMPARE(s.name(), QString());
    QVERIFY(s.pictureEmpty());
    // Start touches neither the label's visibility nor the options, so the name stays as the last
    // Next left it.
    QCOMPARE(s.nameVisible(), visible);
    QCOMPARE(Module1::AlphaPos, -1);
    QCOMPARE(Module1::RandomPos, -1);
    QVERIFY(IsOrderOf(Module1::StateOrder, Module1::StateCount));
    QVERIFY(Module1::StateOrder != order);
    QVERIFY(s.selected(mode));
    QVERIFY(s.selected(method));

    // The button reveals an empty label: there is no name to give away.
    s.showName();
    QVERIFY(s.nameVisible());
    QCOMPARE(s.name(), QString());
}

void tst_learn1::missingPicture_endsProgramAfterVisibilityAndPosition_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("Alphabetic") << Alphabetic << "YFlags" << "2.bmp";
    QTest::newRow("Random") << Random << "ZFlags" << ".bmp";
}

void tst_learn1::missingPicture_endsProgramAfterVisibilityAndPosition()
{
    QFETCH(QString, method);
    QFETCH(QString, folder);
    QFETCH(QString, suffix);

    Learn1 s;
    s.open();
    s.choose(HideName);
    s.choose(method);
    s.start();
    // The first Next after Start shows position 0, and the file name is built from the state's
    // name and the method's suffix, as showFlag builds it.
    const QString file = stateIn(slotAt(method, 0)) + suffix;
    s.folder.remove(folder + u'/' + file);
    s.boxes.clear();

    s.next();
    // The failed load ends the program after Next has already moved the position and set the
    // label's visibility. The label stays empty because Next stops before it sets the caption.
    QVERIFY(s.fresh.ended());
    QVERIFY(s.fresh.status() != 0);
    QCOMPARE(s.boxes.count(), 1);
    QVERIFY2(s.boxes.last().contains(folder + u'/' + file), qPrintable(s.boxes.last()));
    QVERIFY(!s.nameVisible());
    QCOMPARE(method == Random ? Module1::RandomPos : Module1::AlphaPos, 0);
    QCOMPARE(s.name(), QString());
    QVERIFY(s.pictureEmpty());
}

void tst_learn1::close_unloadsScreenAndKeepsSharedData_data()
{
    QTest::addColumn<bool>("closeButton");

    QTest::newRow("Exit") << false;
    QTest::newRow("close button") << true;
}

void tst_learn1::close_unloadsScreenAndKeepsSharedData()
{
    QFETCH(bool, closeButton);

    Learn1 s;
    s.open();
    s.start();
    s.next();
    s.next();
    // Kept to show that closing the screen does not redraw the order.
    const auto order = Module1::StateOrder;

    // The close button of the MDI window and the Exit menu's Unload must both free the screen.
    if (closeButton)
        s.host.Window(QStringLiteral("Form2"))->close();
    else
        s.form->MenuItem(QStringLiteral("xForm2"))->trigger();

    QTRY_VERIFY(s.form.isNull());
    QVERIFY(!s.host.OpenForm(QStringLiteral("Form2")));
    QVERIFY(s.host.Workspace()->subWindowList().isEmpty());
    QVERIFY(!s.fresh.ended());
    // Start then two Alphabetic Nexts took AlphaPos from -1 through 0 to 1; RandomPos kept Start's
    // -1.
    QCOMPARE(Module1::AlphaPos, 1);
    QCOMPARE(Module1::RandomPos, -1);
    QCOMPARE(Module1::StateOrder, order);
    QCOMPARE(Module1::StateName[1], stateIn(1));
}

void tst_learn1::reopening_keepsPositionsAndRandomWalksNewOrder()
{
    Learn1 s;
    s.open();
    s.choose(HideName);
    s.start();
    // Five Alphabetic Nexts after Start leave AlphaPos at 4, and three Random Nexts leave
    // RandomPos at 2.
    for (int i = 0; i < 5; ++i)
        s.next();
    s.choose(Random);
    for (int i = 0; i < 3; ++i)
        s.next();
    const auto firstOrder = Module1::StateOrder;
    s.form->MenuItem(QStringLiteral("xForm2"))->trigger();
    QTRY_VERIFY(s.form.isNull());

    // Reopening runs Form_Load again: it redraws the order and keeps the positions, and the design
    // brings back Show Name and Alphabetic.
    s.open();
    QVERIFY(s.form);
    QVERIFY(s.selected(ShowName));
    QVERIFY(s.selected(Alphabetic));
    QCOMPARE(s.name(), QString());
    QVERIFY(s.pictureEmpty());
    QCOMPARE(Module1::AlphaPos, 4);
    QCOMPARE(Module1::RandomPos, 2);
    QVERIFY(IsOrderOf(Module1::StateOrder, Module1::StateCount));
    QVERIFY(Module1::StateOrder != firstOrder);

    // AlphaPos goes from 4 to 5, and with Show Name selected again the name is visible.
    s.next();
    QCOMPARE(s.name(), stateIn(5));
    QVERIFY(s.nameVisible());
    s.choose(Random);
    s.next();
    // RandomPos goes from 2 to 3, read through the order drawn on reopening.
    const int state = Module1::StateOrder[3];
    QCOMPARE(s.name(), stateIn(state));
    QCOMPARE(s.shownColour(), ProgramFolder::colourOf(ZFlags, state));
}

// QTEST_MAIN creates the QApplication and runs each private slot, calling cleanup after every
// test; the moc include is needed because tst_learn1 declares Q_OBJECT in this source file.
QTEST_MAIN(tst_learn1)
#include "tst_learn1.moc"
