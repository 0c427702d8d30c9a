/*
 * Drives the Learn 2 matching screen (Form1) with simulated mouse clicks, keys and screen-reader
 * actions, and checks what it shows along with the shared counters in Module1. Each test builds a
 * Learn2 fixture: a program folder made from a given state list, a main window that can load Form1
 * by name, and a record of every message box. The fixture reads back which list slot each row
 * shows by sampling the colour each image box paints and checking it against the box's tag, so a
 * page can be compared with an alphabetic range or with Module1::StateOrder. Several tests write
 * AlphaPos, RandomPos, PickedFlag, PickedName or StateOrder directly to set up the state another
 * screen could leave behind. cleanup() then requires every top-level window to be gone before the
 * next test starts.
 */
#include "study/form1.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"
#include "screenreader.h"

#include "catalogue/module1.h"
#include "platform/mdiform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {
// The small-flag folders as ProgramFolder numbers them.
constexpr int TFlags = 2;
constexpr int XFlags = 3;

// Five rows make a page. Index 5 of each control array is an extra "no pick" element, and
// PickedFlag and PickedName hold NoPick when nothing is picked.
constexpr int Rows = 5;
constexpr int NoPick = 5;
// What shownSlots() gives for a row without a flag, and for a row whose
// picture and tag disagree.
constexpr int NoFlag = -1;
// Also given when a picture is shown but no list slot has both its colour and its tag, or when the
// picture is empty but a tag is left over.
constexpr int Mismatch = -2;

// These are compared character for character with the texts of the screen's message boxes, so they
// must equal them exactly.
const QString StartMessage = QStringLiteral("Click on NEXT to Continue");
const QString EndMessage = QStringLiteral("Press Start to Continue");
const QString MatchMessage = QStringLiteral("Corect");

// Object names of the two mode options, as passed to choose(). Option3 is the one checked when the
// form loads.
const char *const Alphabetic = "Option3";
const char *const Random = "Option4";

// Consecutive slots: range(5, 5) gives {5, 6, 7, 8, 9}, and a count of 0 gives an empty list.
QList<int> range(int first, int count)
{
    QList<int> list(count);
    std::iota(list.begin(), list.end(), first);
    return list;
}

// The list slots at order positions first, first + 1, ... of the order drawn
// last.
QList<int> drawnOrder(int first, int count)
{
    // Reads StateOrder when called, so it reflects the order as it stands after Start has drawn
    // it. first + count must stay within the table.
    return QList<int>(Module1::StateOrder.begin() + first, Module1::StateOrder.begin() + first + count);
}

// The Learn 2 screen in a main window of its own, over a program folder made
// for the test, with every message box answered as a user would.
struct Learn2
{
    // The host must know how to build Form1 before vb::Load can create it by name, and it is shown
    // first so the form opens inside it as a child window.
    explicit Learn2(const QStringList &names = ProgramFolder::States())
        : names(names)
        , folder(names)
    {
        host.Register(QStringLiteral("Form1"), [] { return std::make_unique<Form1>(); });
        host.show();
    }

    // As the main menu's "Learn 2" does: a failing Load ends the program.
    void open()
    {
        // The callable Guarded returns is run at once. When Load fails, tests read the outcome
        // from fresh and boxes rather than from form.
        platform::Guarded([this] { form = static_cast<Form1 *>(vb::Load(QStringLiteral("Form1"))); })();
    }

    // Command4 is Start and Command2 is Next, as the tab order test shows.
    void start() { QTest::mouseClick(form->Button(QStringLiteral("Command4")), Qt::LeftButton); }
    void next() { QTest::mouseClick(form->Button(QStringLiteral("Command2")), Qt::LeftButton); }
    void choose(const char *method) { click(form->Option(QLatin1String(method))); }
    void pickFlag(int row) { click(flagOption(row)); }
    void pickName(int index) { click(nameOption(index)); }

    // An option button takes a click on its round indicator, whatever its
    // caption.
    static void click(vb::OptionButton *option)
    {
        // After Start the flag options have empty captions, so a click at the widget's centre need
        // not land where the style accepts it. The style is given the same inputs it paints with,
        // and the click goes to the indicator's centre.
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect indicator =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    // Each control array is indexed by row, and index NoPick gives the "no pick" element.
    vb::ImageBox *flag(int row) const { return form->Image(QStringLiteral("Image1"), row); }
    vb::OptionButton *flagOption(int row) const { return form->Option(QStringLiteral("Option1"), row); }
    vb::OptionButton *nameOption(int index) const { return form->Option(QStringLiteral("Option2"), index); }
    vb::Label *matchedName(int row) const { return form->Label(QStringLiteral("Label1"), row); }

    // The list slot of the flag each row shows, told by the colour the image
    // box paints (every bitmap of the folder has its own), checked against
    // the name in the flag's tag.
    QList<int> shownSlots(int pictureFolder) const
    {
        // Example: a row whose box paints colourOf(TFlags, 7) and whose tag is names[7] yields 7.
        // An empty picture yields NoFlag only if the tag is empty too.
        QList<int> rows;
        for (int row = 0; row < Rows; ++row) {
            vb::ImageBox *box = flag(row);
            if (box->Picture().isNull()) {
                rows << (box->Tag().isEmpty() ? NoFlag : Mismatch);
                continue;
            }
            // grab() renders the box as painted. The centre pixel lies inside the bitmap rather
            // than on an edge.
            const QRgb painted = box->grab().toImage().pixel(box->width() / 2, box->height() / 2);
            int slot = Mismatch;
            // The loop does not stop at a hit, so if two slots shared both colour and name the
            // later one would be reported.
            for (int s = 0; s < names.size(); ++s)
                if (ProgramFolder::colourOf(pictureFolder, s) == painted && names.at(s) == box->Tag())
                    slot = s;
            rows << slot;
        }
        return rows;
    }

    // The visible name option that shows a row's name: the one to click to
    // match it.
    int nameIndexFor(int row) const
    {
        // Returns the first visible option whose caption equals the row's tag. It gives -1 once
        // that pair is matched and hidden, and with duplicate names it gives the lowest index.
        for (int j = 0; j < Rows; ++j)
            if (nameOption(j)->isVisible() && nameOption(j)->text() == flag(row)->Tag())
                return j;
        return -1;
    }

    QStringList visibleNames() const
    {
        QStringList captions;
        for (int j = 0; j <= NoPick; ++j)
            if (nameOption(j)->isVisible())
                captions << nameOption(j)->text();
        captions.sort();
        return captions;
    }

    QStringList rowNames(const QList<int> &rows) const
    {
        QStringList shown;
        // Negative slots (NoFlag, Mismatch) add no name. Sorting matches visibleNames(), so
        // equality means the same names with the same repeats.
        for (int slot : rows)
            if (slot >= 0)
                shown << names.at(slot);
        shown.sort();
        return shown;
    }

    int visibleFlagOptions() const
    {
        // Also runs through NoPick: a full page gives 5, and a visible "no pick" option would make
        // it 6.
        int count = 0;
        for (int row = 0; row <= NoPick; ++row)
            count += flagOption(row)->isVisible() ? 1 : 0;
        return count;
    }

    QStringList names;
    // Tests read the program's end from here through ended() and status().
    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    // Declared last, so it is destroyed first: the window and its form go before the message box
    // record, the folder and fresh.
    vb::MdiForm host{QStringLiteral("MDIForm1"), vb::AppWorkspace, {}, 4680, 3195};
    // Stays nullptr until open() sets it. After the form unloads it must not be used until open()
    // runs again.
    Form1 *form = nullptr;
};

// An order as another quiz screen might have drawn it, easy to read back:
// order position k names list slot 49 - k.
void drawReversedOrder()
{
    // With StateCount at 50, position 0 holds slot 49 and position 49 holds slot 0. Only positions
    // below StateCount are written, so a spare slot beyond them keeps whatever it held.
    for (int k = 0; k < Module1::StateCount; ++k)
        Module1::StateOrder[k] = Module1::StateCount - 1 - k;
}
} // namespace

class tst_Learn2 : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row. QTRY keeps processing events so windows
    // whose deletion is deferred can go.
    void cleanup();

    void opens_asDesigned();
    void optionGroups_flagsNamesAndModeAreIndependent();
    void tab_runsFromNextThroughStartModeFlagsAndNames();
    void load_withShortList_endsProgramBeforeScreenShows();

    void tenPagesFromStart_showEveryStateOnce_data();
    void tenPagesFromStart_showEveryStateOnce();
    void nextBeforeAnyStart_showsFirstFiveWithDesignCaptions();
    void randomBeforeAnyOrder_showsFirstStateFiveTimes_anyPairingMatches();
    void switchingMethod_eachGoesOnFromItsOwnCounter();
    void nextAtAlphaPos49_onlyEndsThePass_data();
    void nextAtAlphaPos49_onlyEndsThePass();
    void positionsLeftByOtherScreens_neverReadOutsideTables_data();
    void positionsLeftByOtherScreens_neverReadOutsideTables();
    void missingPicture_endsProgramWithEarlierRowsFilled();

    void rightPair_matchesOnSecondClick_whilePairStillShown_data();
    void rightPair_matchesOnSecondClick_whilePairStillShown();
    void wrongPair_staysSelected_caseAndSpacesNeverMatch();
    void startMidPage_keepsPageAndUnmatchedPairsStillMatch();
    void nameMatchWithNoFlagPicked_onlyShowsMessage();
    void screenReader_pairsLikeAClick_data();
    void screenReader_pairsLikeAClick();
    void keyboardPairing_keepsFocusAmongOptionsUntilPageIsDone();

    void exit_unloadsAndReopensFromDesign_data();
    void exit_unloadsAndReopensFromDesign();
};

void tst_Learn2::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_Learn2::opens_asDesigned()
{
    // Checks the state the form has straight after Load, before any Start or Next.
    Learn2 s;
    s.open();
    QVERIFY(s.form);
    Form1 *form = s.form;

    QCOMPARE(form->Caption(), QStringLiteral("Form1"));
    QVERIFY(s.host.Window(QStringLiteral("Form1"))->isMaximized());
    QCOMPARE(form->palette().color(QPalette::Window), vb::Color(0x00C0FFFF));
    QCOMPARE(form->font(), vb::QtFont(vb::DefaultFont()));
    QCOMPARE(s.host.menuBar()->actions().size(), 1);
    QCOMPARE(s.host.menuBar()->actions().first(), form->MenuItem(QStringLiteral("xform1")));
    QCOMPARE(form->MenuItem(QStringLiteral("xform1"))->text(), QStringLiteral("Exit"));
    // At open, focus sits on Next.
    QCOMPARE(form->focusWidget(), form->Button(QStringLiteral("Command2")));

    QVERIFY(form->Label(QStringLiteral("Label2"))->isVisible());
    QCOMPARE(form->Label(QStringLiteral("Label2"))->text(), QStringLiteral("Match Flag With State"));
    QCOMPARE(form->Frame(QStringLiteral("Frame3"))->title(), QStringLiteral("Mode"));
    QVERIFY(form->Option(QStringLiteral("Option3"))->isVisible());
    QVERIFY(form->Option(QStringLiteral("Option3"))->isChecked());
    QVERIFY(!form->Option(QStringLiteral("Option4"))->isChecked());
    // The mode options stand on the screen's yellow, in plain text colour
    // rather than the blue of the frame's caption.
    const QImage mode = form->Option(QStringLiteral("Option3"))->grab().toImage();
    // A pixel two in from the bottom-right corner falls on the option's background, not on its
    // text.
    QCOMPARE(QColor(mode.pixel(mode.width() - 2, mode.height() - 2)), vb::Color(0x00C0FFFF));
    // A pixel counts as blue when its blue exceeds both red and green by more than 100.
    bool blueText = false;
    for (int y = 0; y < mode.height(); ++y)
        for (int x = 0; x < mode.width(); ++x) {
            const QColor c = mode.pixelColor(x, y);
            blueText = blueText || (c.blue() > c.red() + 100 && c.blue() > c.green() + 100);
        }
    QVERIFY(!blueText);
    QVERIFY(!form->Frame(QStringLiteral("Frame1"))->isVisible());
    QCOMPARE(form->Frame(QStringLiteral("Frame1"))->title(), QStringLiteral("States"));
    // Before any page, the image boxes are visible but empty, while the flag options, name options
    // and matched-name labels are hidden.
    for (int row = 0; row < Rows; ++row) {
        QVERIFY(s.flag(row)->isVisible());
        QVERIFY(s.flag(row)->Picture().isNull());
        QVERIFY(!s.flagOption(row)->isVisible());
        QCOMPARE(s.flagOption(row)->text(), QStringLiteral("Option1"));
        QVERIFY(!s.matchedName(row)->isVisible());
        QVERIFY(!s.nameOption(row)->isVisibleTo(form));
    }
    // The "no pick" elements: never a picture or a tag, never shown.
    QVERIFY(s.flag(NoPick)->Picture().isNull());
    QVERIFY(s.flag(NoPick)->Tag().isEmpty());
    QVERIFY(!s.flagOption(NoPick)->isVisibleTo(form));
    QVERIFY(!s.nameOption(NoPick)->isVisibleTo(form));
    QCOMPARE(s.nameOption(NoPick)->text(), QStringLiteral("Option2"));
    // Label1 has no NoPick element, so the lookup gives null.
    QVERIFY(!form->Label(QStringLiteral("Label1"), NoPick));
}

void tst_Learn2::optionGroups_flagsNamesAndModeAreIndependent()
{
    Learn2 s;
    s.open();
    s.start();
    s.next();
    vb::OptionButton *alphabetic = s.form->Option(QLatin1String(Alphabetic));
    vb::OptionButton *random = s.form->Option(QLatin1String(Random));
    // Taken before any pick, while every name option of the page is still shown.
    const int name = s.nameIndexFor(0);

    // The flag options, name options and mode options sit in separate groups: checking one leaves
    // the other groups' selections in place.
    s.pickFlag(1);
    QVERIFY(alphabetic->isChecked());
    s.pickName(name);
    QVERIFY(s.flagOption(1)->isChecked());
    s.choose(Random);
    QVERIFY(s.flagOption(1)->isChecked());
    QVERIFY(s.nameOption(name)->isChecked());
    s.pickFlag(2);
    QVERIFY(!s.flagOption(1)->isChecked());
    QVERIFY(s.flagOption(2)->isChecked());
    QVERIFY(s.nameOption(name)->isChecked());
    QVERIFY(random->isChecked());
    QCOMPARE(s.boxes.count(), 1); // Start's message only: no pair matched

    s.next();
    // Although the alphabetic page came first, the random page starts at order position 0, because
    // Start reset RandomPos.
    QCOMPARE(s.shownSlots(XFlags), drawnOrder(0, Rows));
    // Picture and size are checked on a random page, after an alphabetic one.
    QCOMPARE(s.flag(0)->size(), QSize(177, 105));
}

// Each option group is one stop, at its selected option or, with none
// selected, at its first shown one; the arrow keys move within a group.
void tst_Learn2::tab_runsFromNextThroughStartModeFlagsAndNames()
{
    Learn2 s;
    s.open();
    s.start();
    s.next();
    // Key events reach the form only while the host is the active window.
    s.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    const auto tabCycle = [&s] {
        // A message box takes the activation; the offscreen platform does
        // not hand it back by itself.
        QApplication::setActiveWindow(&s.host);
        s.form->Button(QStringLiteral("Command2"))->setFocus();
        QStringList order;
        // Six presses visit the five stops and come back to Next.
        for (int i = 0; i < 6; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return order;
    };
    // With nothing selected, each group's stop is its first shown option.
    QCOMPARE(tabCycle(),
             QStringList({"Command2", "Command4", "Option3", "Option1(0)", "Option2(0)", "Command2"}));

    s.choose(Random);
    s.pickFlag(2);
    const int name = s.nameIndexFor(0);
    s.pickName(name);
    // Once there are selections, each group's stop is at its selected option.
    const QString nameKey = QStringLiteral("Option2(%1)").arg(name);
    QCOMPARE(tabCycle(), QStringList({"Command2", "Command4", "Option4", "Option1(2)", nameKey, "Command2"}));

    // A match hides both picks: each group's stop moves to its first option
    // still shown, and the next page starts the groups afresh.
    s.pickFlag(0);
    QCOMPARE(s.boxes.last(), MatchMessage);
    // Index of the first name option still shown after the one just matched is hidden.
    const int firstName = name == 0 ? 1 : 0;
    QCOMPARE(tabCycle(), QStringList({"Command2", "Command4", "Option4", "Option1(1)",
                                      QStringLiteral("Option2(%1)").arg(firstName), "Command2"}));
    // A new page clears the selections, but Random stays checked, so the mode stop remains
    // Option4.
    s.next();
    QCOMPARE(tabCycle(),
             QStringList({"Command2", "Command4", "Option4", "Option1(0)", "Option2(0)", "Command2"}));
}

void tst_Learn2::load_withShortList_endsProgramBeforeScreenShows()
{
    // Forty-nine names, one short of a full list: Load fails and ends the program after one
    // message, before any child window appears.
    Learn2 s(ProgramFolder::States().mid(0, 49));
    s.open();
    QVERIFY(s.fresh.ended());
    QCOMPARE(s.boxes.count(), 1);
    QVERIFY(s.host.Workspace()->subWindowList().isEmpty());
}

void tst_Learn2::tenPagesFromStart_showEveryStateOnce_data()
{
    // Adds the bool column "random" that the test fetches.
    AddMethodRows();
}

void tst_Learn2::tenPagesFromStart_showEveryStateOnce()
{
    QFETCH(bool, random);
    Learn2 s;
    s.open();
    if (random)
        s.choose(Random);
    s.start();
    QCOMPARE(s.boxes.texts(), QStringList{StartMessage});
    // Start's message is cleared, so each page's count includes only the end-of-pass message.
    s.boxes.clear();

    // Alphabetic mode runs through slots 0 to 49 in list order, while Random follows the order
    // Start drew.
    QList<int> expected = range(0, Module1::StateCount);
    if (random)
        expected = drawnOrder(0, Module1::StateCount);

    QList<int> shown;
    for (int page = 0; page < 10; ++page) {
        s.next();
        const QList<int> rows = s.shownSlots(random ? XFlags : TFlags);
        shown << rows;
        QCOMPARE(s.visibleNames(), s.rowNames(rows));
        QCOMPARE(s.visibleFlagOptions(), Rows);
        for (int row = 0; row < Rows; ++row) {
            QVERIFY(!s.flagOption(row)->isChecked());
            QVERIFY(!s.nameOption(row)->isChecked());
            QVERIFY(s.matchedName(row)->text().isEmpty());
        }
        // Only the tenth page shows the end message, and it still fills all five rows first.
        QCOMPARE(s.boxes.count(), page == 9 ? 1 : 0);
    }
    QCOMPARE(shown, expected);
    QCOMPARE(s.boxes.last(), EndMessage);
    // The counter of the mode in use wraps to 0 after the fiftieth state.
    QCOMPARE(random ? Module1::RandomPos : Module1::AlphaPos, 0);

    // An eleventh Next starts the pass again at its first five slots without another message.
    s.next();
    QCOMPARE(s.shownSlots(random ? XFlags : TFlags), expected.mid(0, Rows));
    QCOMPARE(s.boxes.count(), 1);
}

void tst_Learn2::nextBeforeAnyStart_showsFirstFiveWithDesignCaptions()
{
    Learn2 s;
    s.open();
    s.next();
    // Next works before any Start: AlphaPos goes from 0 to 5, and RandomPos is left alone.
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));
    QCOMPARE(Module1::AlphaPos, 5);
    QCOMPARE(Module1::RandomPos, 0);
    QCOMPARE(s.boxes.count(), 0);
    for (int row = 0; row < Rows; ++row) {
        QVERIFY(s.flagOption(row)->isVisible());
        QCOMPARE(s.flagOption(row)->text(), QStringLiteral("Option1"));
    }

    // Start clears the flag captions, and later pages keep them empty.
    s.start();
    s.next();
    for (int row = 0; row < Rows; ++row)
        QCOMPARE(s.flagOption(row)->text(), QString());
}

void tst_Learn2::randomBeforeAnyOrder_showsFirstStateFiveTimes_anyPairingMatches()
{
    Learn2 s;
    s.open();
    s.choose(Random);
    s.next();
    // With no order drawn yet, every order position reads slot 0, so all five rows show the first
    // state and every name option carries the same caption.
    QCOMPARE(s.shownSlots(XFlags), QList<int>(Rows, 0));
    QCOMPARE(s.visibleNames(), QStringList(Rows, s.names.at(0)));
    QCOMPARE(Module1::RandomPos, 5);

    // Flag 3 and name option 1 hold equal names, so any pairing matches.
    s.pickFlag(3);
    s.pickName(1);
    QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    QCOMPARE(s.matchedName(3)->text(), s.names.at(0));
    QVERIFY(!s.flagOption(3)->isVisible());
    QVERIFY(!s.nameOption(1)->isVisible());

    // The flag just matched is still picked: a further option of the same
    // name matches it once more.
    s.pickName(4);
    QCOMPARE(s.boxes.count(), 2);
    QVERIFY(!s.nameOption(4)->isVisible());
    QVERIFY(s.flagOption(2)->isVisible());
}

void tst_Learn2::switchingMethod_eachGoesOnFromItsOwnCounter()
{
    Learn2 s;
    s.open();
    s.start();
    // Read straight after Start drew the order, before any page uses it.
    const QList<int> order = drawnOrder(0, Rows);

    s.next();
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));
    s.choose(Random);
    s.next();
    QCOMPARE(s.shownSlots(XFlags), order);
    s.choose(Alphabetic);
    s.next();
    // Alphabetic mode goes on from 5, its own counter, not from how many pages were shown in all.
    QCOMPARE(s.shownSlots(TFlags), range(5, Rows));
    QCOMPARE(Module1::AlphaPos, 10);
    QCOMPARE(Module1::RandomPos, 5);
}

void tst_Learn2::nextAtAlphaPos49_onlyEndsThePass_data()
{
    AddMethodRows();
}

void tst_Learn2::nextAtAlphaPos49_onlyEndsThePass()
{
    QFETCH(bool, random);
    Learn2 s;
    // Where Learn 1 or Self Test leaves the counters after its last flag.
    Module1::AlphaPos = 49;
    Module1::RandomPos = 20;
    Module1::PickedFlag = 2;
    Module1::PickedName = 3;
    s.open();
    if (random)
        s.choose(Random);

    s.next();
    // At AlphaPos 49, Next in either mode shows no page, only the end message. It resets AlphaPos
    // and both picks, and leaves RandomPos as it was.
    QCOMPARE(s.boxes.texts(), QStringList{EndMessage});
    QCOMPARE(Module1::AlphaPos, 0);
    QCOMPARE(Module1::RandomPos, 20);
    QCOMPARE(Module1::PickedFlag, NoPick);
    QCOMPARE(Module1::PickedName, NoPick);
    QVERIFY(s.form->Frame(QStringLiteral("Frame1"))->isVisible());
    QVERIFY(s.visibleNames().isEmpty());
    QCOMPARE(s.visibleFlagOptions(), 0);
    // The page's pictures are cleared, and every flag option and name option is hidden.
    QCOMPARE(s.shownSlots(TFlags), QList<int>(Rows, NoFlag));

    s.next();
    QCOMPARE(s.visibleFlagOptions(), Rows);
    // The following Next shows a full page again: Random goes from 20 to 25 and Alphabetic from 0
    // to 5.
    QCOMPARE(random ? Module1::RandomPos : Module1::AlphaPos, random ? 25 : 5);
}

void tst_Learn2::positionsLeftByOtherScreens_neverReadOutsideTables_data()
{
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("alphaPos");
    QTest::addColumn<int>("randomPos");
    QTest::addColumn<QList<int>>("rows"); // with the order of drawReversedOrder()
    QTest::addColumn<int>("alphaAfter");
    QTest::addColumn<int>("randomAfter");
    QTest::addColumn<bool>("ended");

    const int N = NoFlag;
    // Positions 46 to 49 fill four rows, and the fifth would read slot 50, beyond the list, so it
    // shows no flag. The pass ends and AlphaPos returns to 0.
    QTest::newRow("Alphabetic from 46 reaches spare slot 50")
        << false << 46 << 7 << QList<int>{46, 47, 48, 49, N} << 0 << 7 << true;
    QTest::newRow("Alphabetic from 47") << false << 47 << 7 << QList<int>{47, 48, 49, N, N} << 0 << 7 << true;
    QTest::newRow("Alphabetic from 48") << false << 48 << 7 << QList<int>{48, 49, N, N, N} << 0 << 7 << true;
    // Position -1 leaves row 0 empty, and rows 1 to 4 show slots 0 to 3. No pass ends, so AlphaPos
    // stops at 4.
    QTest::newRow("Alphabetic from -1 (Start on another screen)")
        << false << -1 << -1 << QList<int>{N, 0, 1, 2, 3} << 4 << -1 << false;
    // An alphabetic page also ends the pass when RandomPos is at 49 or beyond the order, and puts
    // RandomPos back to 0.
    QTest::newRow("Alphabetic page with RandomPos at 49")
        << false << 10 << 49 << QList<int>{10, 11, 12, 13, 14} << 15 << 0 << true;
    QTest::newRow("Alphabetic page with RandomPos past the order")
        << false << 10 << 63 << QList<int>{10, 11, 12, 13, 14} << 15 << 0 << true;
    // The reversed order gives slots 49 down to 46 for positions 0 to 3, after an empty row for
    // position -1.
    QTest::newRow("Random from -1 (Start on another screen)")
        << true << -1 << -1 << QList<int>{N, 49, 48, 47, 46} << -1 << 4 << false;
    // Positions 46 to 49 read 3, 2, 1, 0, and spare position 50 reads 0, which drawReversedOrder
    // never writes.
    QTest::newRow("Random from 46 reads spare order slot 50 as the first state")
        << true << 3 << 46 << QList<int>{3, 2, 1, 0, 0} << 3 << 0 << true;
    // Positions 48 and 49 read 1 and 0, spare position 50 reads 0, and the last two rows show no
    // flag.
    QTest::newRow("Random from 48 runs past the order")
        << true << 3 << 48 << QList<int>{1, 0, 0, N, N} << 3 << 0 << true;
    QTest::newRow("Random far past the order") << true << 3 << 60 << QList<int>(Rows, N) << 3 << 0 << true;
}

void tst_Learn2::positionsLeftByOtherScreens_neverReadOutsideTables()
{
    QFETCH(bool, random);
    QFETCH(int, alphaPos);
    QFETCH(int, randomPos);
    QFETCH(QList<int>, rows);
    QFETCH(int, alphaAfter);
    QFETCH(int, randomAfter);
    QFETCH(bool, ended);

    Learn2 s;
    s.open();
    if (random)
        s.choose(Random);
    // This first page fills pictures, so the next one shows whether the rows it leaves empty are
    // cleared.
    s.next(); // a page whose pictures the next one replaces or clears
    // The order is replaced only after the first page, so that page is not affected by it.
    drawReversedOrder();
    Module1::AlphaPos = alphaPos;
    Module1::RandomPos = randomPos;

    s.next();
    // Out-of-range positions must not end the program.
    QVERIFY(!s.fresh.ended());
    QCOMPARE(s.shownSlots(random ? XFlags : TFlags), rows);
    QCOMPARE(s.visibleNames(), s.rowNames(rows));
    for (int row = 0; row < Rows; ++row)
        QCOMPARE(s.flagOption(row)->isVisible(), rows.at(row) != NoFlag);
    QCOMPARE(Module1::AlphaPos, alphaAfter);
    QCOMPARE(Module1::RandomPos, randomAfter);
    QCOMPARE(s.boxes.texts(), ended ? QStringList{EndMessage} : QStringList());

    // A row that shows a flag still pairs up.
    const auto flagged = std::find_if(rows.begin(), rows.end(), [](int slot) { return slot != NoFlag; });
    if (flagged != rows.end()) {
        const int row = int(flagged - rows.begin());
        s.boxes.clear();
        s.pickFlag(row);
        s.pickName(s.nameIndexFor(row));
        QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    }
}

void tst_Learn2::missingPicture_endsProgramWithEarlierRowsFilled()
{
    Learn2 s;
    // Without this bitmap, filling a page fails partway: the program ends with status 1 and a
    // message that names the file.
    s.folder.remove(QStringLiteral("TFlags/Arizona3.bmp"));
    s.open();
    s.next();
    QVERIFY(s.fresh.ended());
    QCOMPARE(s.fresh.status(), 1);
    QVERIFY(s.boxes.last().contains(QStringLiteral("Arizona3.bmp")));
    // The rows filled before the missing bitmap was reached keep their flags.
    QCOMPARE(s.shownSlots(TFlags).mid(0, 2), QList<int>({0, 1}));
}

void tst_Learn2::rightPair_matchesOnSecondClick_whilePairStillShown_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("nameFirst");
    QTest::newRow("flag 2, then its name") << 2 << false;
    QTest::newRow("name of flag 2, then the flag") << 2 << true;
    QTest::newRow("flag 4, then its name") << 4 << false;
    QTest::newRow("name of flag 0, then the flag") << 0 << true;
}

void tst_Learn2::rightPair_matchesOnSecondClick_whilePairStillShown()
{
    QFETCH(int, row);
    QFETCH(bool, nameFirst);
    Learn2 s;
    s.open();
    s.start();
    s.next();
    s.boxes.clear();
    const int name = s.nameIndexFor(row);
    QVERIFY(name >= 0);

    // The first click of a pair only records the pick and shows no message.
    nameFirst ? s.pickName(name) : s.pickFlag(row);
    QCOMPARE(s.boxes.count(), 0);

    bool pairShownDuringMessage = false;
    // Runs while the match message is open. It shows the pair is hidden and the label revealed
    // only after the message is dismissed.
    s.boxes.whileOpen([&](QMessageBox *) {
        pairShownDuringMessage = s.flagOption(row)->isVisible() && s.nameOption(name)->isVisible()
            && !s.matchedName(row)->isVisible();
    });
    nameFirst ? s.pickFlag(row) : s.pickName(name);
    // Removed so that later message boxes do not run the check.
    s.boxes.whileOpen(nullptr);
    QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    QVERIFY(pairShownDuringMessage);
    QVERIFY(s.matchedName(row)->isVisible());
    QCOMPARE(s.matchedName(row)->text(), s.names.at(row));
    QVERIFY(!s.flagOption(row)->isVisible());
    QVERIFY(!s.nameOption(name)->isVisible());
    // The matched pair stays recorded as the current picks.
    QCOMPARE(Module1::PickedFlag, row);
    QCOMPARE(Module1::PickedName, name);

    // The next click is tested against the option just hidden: no match.
    const int other = (row + 1) % Rows;
    s.pickFlag(other);
    QCOMPARE(s.boxes.count(), 1);

    // A label once shown stays shown; the next page only empties it.
    s.next();
    QVERIFY(s.matchedName(row)->isVisible());
    QVERIFY(s.matchedName(row)->text().isEmpty());
}

void tst_Learn2::wrongPair_staysSelected_caseAndSpacesNeverMatch()
{
    // The first page shows these five look-alike names in slots 0 to 4, and the real list follows
    // without its own New York.
    QStringList names = {"New York", "new york", "New  York", "NewYork", "NEW YORK"};
    for (const QString &state : ProgramFolder::States())
        if (state != QLatin1String("New York"))
            names << state;
    Learn2 s(names);
    s.open();
    s.start();
    s.next();
    s.boxes.clear();
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));

    for (int row = 0; row < Rows; ++row) {
        s.pickFlag(row);
        const int right = s.nameIndexFor(row);
        // Every other visible name must fail against the picked flag, even one that differs only
        // in case or spacing. The count stays at the number of rows matched so far.
        for (int j = 0; j < Rows; ++j) {
            if (j == right || !s.nameOption(j)->isVisible())
                continue;
            s.pickName(j);
            // On failure, the wrong caption that matched is printed.
            QVERIFY2(s.boxes.count() == row, qPrintable(s.nameOption(j)->text()));
            QVERIFY(s.flagOption(row)->isChecked());
            QVERIFY(s.nameOption(j)->isChecked());
        }
        s.pickName(right);
        QCOMPARE(s.boxes.count(), row + 1);
        QCOMPARE(s.matchedName(row)->text(), names.at(row));
    }
    // Matching all five rows hides every option on the page.
    QCOMPARE(s.visibleFlagOptions(), 0);
    QVERIFY(s.visibleNames().isEmpty());
}

void tst_Learn2::startMidPage_keepsPageAndUnmatchedPairsStillMatch()
{
    Learn2 s;
    s.open();
    s.start();
    s.next();
    s.pickFlag(0);
    s.pickName(s.nameIndexFor(0));
    const int matchedName = Module1::PickedName;
    s.pickFlag(1);
    // AlphaPos is moved so that Start's reset can be seen.
    Module1::AlphaPos = 30;
    s.boxes.clear();

    // Start mid-page resets AlphaPos and both picks, but it keeps the page, its hidden matched
    // options, and flag 1 shown as checked.
    s.start();
    QCOMPARE(s.boxes.texts(), QStringList{StartMessage});
    QCOMPARE(Module1::AlphaPos, 0);
    QCOMPARE(Module1::PickedFlag, NoPick);
    QCOMPARE(Module1::PickedName, NoPick);
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));
    QVERIFY(s.matchedName(0)->isVisible());
    QVERIFY(s.matchedName(0)->text().isEmpty());
    QVERIFY(!s.flagOption(0)->isVisible());
    QVERIFY(!s.nameOption(matchedName)->isVisible());
    QVERIFY(s.flagOption(1)->isChecked());
    for (int row = 1; row < Rows; ++row)
        QVERIFY(s.flagOption(row)->text().isEmpty());

    // The selection left from before Start no longer counts as a pick.
    s.boxes.clear();
    // Flag 1 still looks checked, but PickedFlag is NoPick, so its name alone does not match.
    // Clicking flag 1 again records it, and the pair matches.
    s.pickName(s.nameIndexFor(1));
    QCOMPARE(s.boxes.count(), 0);
    s.pickFlag(1);
    QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    QCOMPARE(s.matchedName(1)->text(), s.names.at(1));
}

void tst_Learn2::nameMatchWithNoFlagPicked_onlyShowsMessage()
{
    // A list with an empty item, and a picture for it: the only way a name
    // option with an empty caption comes on screen.
    QStringList names = ProgramFolder::States();
    names[1].clear();
    Learn2 s(names);
    s.folder.writeList(names.join(u',').toUtf8());
    s.open();
    s.start();
    s.next();
    s.boxes.clear();
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));
    const int empty = s.nameIndexFor(1);
    QVERIFY(empty >= 0);

    // PickedFlag is NoPick here, and the NoPick image box has an empty tag, so the empty caption
    // counts as a match. The message appears, but no label is shown and nothing is hidden.
    s.pickName(empty);
    QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    QVERIFY(!s.fresh.ended());
    for (int row = 0; row < Rows; ++row)
        QVERIFY(!s.matchedName(row)->isVisible());
    QVERIFY(s.nameOption(empty)->isVisible());
    QCOMPARE(s.visibleFlagOptions(), Rows);

    // With flag 1 picked, the same name option then matches in the ordinary way.
    s.pickFlag(1);
    QCOMPARE(s.boxes.count(), 2);
    QVERIFY(s.matchedName(1)->isVisible());
    QVERIFY(!s.nameOption(empty)->isVisible());
}

void tst_Learn2::screenReader_pairsLikeAClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("nameFirst");
    QTest::newRow("flag 1, then its name") << 1 << false;
    QTest::newRow("name of flag 3, then the flag") << 3 << true;
}

// A screen reader's action on an option runs its Click once, as the mouse
// does; on an option a match has hidden it does nothing.
void tst_Learn2::screenReader_pairsLikeAClick()
{
    QFETCH(int, row);
    QFETCH(bool, nameFirst);
    Learn2 s;
    s.open();
    s.start();
    s.next();
    s.boxes.clear();
    const int name = s.nameIndexFor(row);
    vb::OptionButton *first = nameFirst ? s.nameOption(name) : s.flagOption(row);
    vb::OptionButton *second = nameFirst ? s.flagOption(row) : s.nameOption(name);

    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(first);
    QCOMPARE(described->role(), QAccessible::RadioButton);
    // A name option is read by its caption, a flag option by its row.
    const QString spoken = nameFirst ? first->text() : QStringLiteral("Flag %1").arg(row + 1);
    QCOMPARE(described->text(QAccessible::Name), spoken);
    QVERIFY(described->state().checkable);
    QVERIFY(!described->state().checked);
    // The toggle action comes first, and it is the one ScreenReaderChoose relies on.
    QCOMPARE(described->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());

    ScreenReaderChoose(first);
    // The action is handled through the event loop, so the result is polled for.
    QTRY_VERIFY(first->isChecked());
    QVERIFY(described->state().checked);
    QCOMPARE(nameFirst ? Module1::PickedName : Module1::PickedFlag, nameFirst ? name : row);
    ScreenReaderChoose(second);
    QTRY_COMPARE(s.boxes.count(), 1);
    // The wait gives a second Click time to arrive: the count must still be exactly one message.
    QTest::qWait(300);
    QCOMPARE(s.boxes.texts(), QStringList{MatchMessage});
    QCOMPARE(s.matchedName(row)->text(), s.names.at(row));
    QVERIFY(!s.flagOption(row)->isVisible());
    QVERIFY(!s.nameOption(name)->isVisible());

    // Clicked, the hidden pair would match again.
    ScreenReaderChoose(second);
    QTest::qWait(300);
    QCOMPARE(s.boxes.count(), 1);
}

// A whole page paired with Tab, the arrow keys and Space, flag first and name
// first in turn. Each match hides the focused option: the focus stays in its
// group, where one more Space picks again instead of building a new page,
// and goes to Next only once the page is done.
void tst_Learn2::keyboardPairing_keepsFocusAmongOptionsUntilPageIsDone()
{
    Learn2 s;
    s.open();
    s.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    // Gives null when focus is not on a button.
    const auto focused = [] { return qobject_cast<QAbstractButton *>(QApplication::focusWidget()); };
    const auto press = [&s](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A message box takes the activation; the offscreen platform does
        // not hand it back by itself.
        QApplication::setActiveWindow(&s.host);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::setActiveWindow(&s.host);
    };
    // Tab into the option's group, arrow keys to the option, Space.
    const auto pick = [&](vb::OptionButton *option) {
        // At most ten Tabs to reach the option's group, then at most Rows arrow presses toward it,
        // in the direction of its position on screen.
        for (int tabs = 0; tabs < 10 && !(focused() && focused()->group() == option->group()); ++tabs)
            press(Qt::Key_Tab);
        for (int moves = 0; moves < Rows && focused() && focused() != option; ++moves)
            press(option->y() > focused()->y() ? Qt::Key_Down : Qt::Key_Up);
        // If the option cannot be reached this way, the pick fails rather than pressing Space on
        // the wrong option.
        if (focused() != option)
            return false;
        press(Qt::Key_Space);
        return true;
    };

    // Space on Start shows its message. Back on Next, Space shows the first alphabetic page.
    press(Qt::Key_Tab); // from Next to Start
    press(Qt::Key_Space);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Space);
    QCOMPARE(s.boxes.texts(), QStringList{StartMessage});
    QCOMPARE(s.shownSlots(TFlags), range(0, Rows));

    // The rows are taken out of order, so focus has to cross between options after each match.
    const QList<int> rows = {2, 0, 4, 1, 3};
    for (int k = 0; k < Rows; ++k) {
        const int row = rows[k];
        vb::OptionButton *flag = s.flagOption(row);
        vb::OptionButton *name = s.nameOption(s.nameIndexFor(row));
        // Even turns end on the name option, and odd turns end on the flag option.
        vb::OptionButton *last = k % 2 == 0 ? name : flag;
        QVERIFY(pick(last == name ? flag : name));
        QVERIFY(pick(last));
        // The count is Start's message plus one match message for each pair so far.
        QCOMPARE(s.boxes.count(), k + 2);
        QCOMPARE(s.boxes.last(), MatchMessage);
        QCOMPARE(s.matchedName(row)->text(), s.names.at(row));
        QVERIFY(!last->isVisible());
        // Until the page is done, focus stays on a visible option in the group of the option just
        // hidden. After the last pair it moves to Next.
        if (k < Rows - 1) {
            QVERIFY(focused() && focused()->isVisible());
            QCOMPARE(focused()->group(), last->group());
        } else {
            QCOMPARE(QApplication::focusWidget(), s.form->Button(QStringLiteral("Command2")));
        }
    }
    QCOMPARE(s.visibleFlagOptions(), 0);
    QVERIFY(s.visibleNames().isEmpty());
}

void tst_Learn2::exit_unloadsAndReopensFromDesign_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Exit menu item") << false;
    QTest::newRow("window's close button") << true;
}

void tst_Learn2::exit_unloadsAndReopensFromDesign()
{
    QFETCH(bool, closeButton);
    Learn2 s;
    s.open();
    s.choose(Random);
    s.start();
    s.next();
    s.pickFlag(2);

    // Closing the window and choosing Exit must both unload the form.
    if (closeButton)
        s.host.Window(QStringLiteral("Form1"))->close();
    else
        s.form->MenuItem(QStringLiteral("xform1"))->trigger();
    // The unload may finish only after events are processed, so the check is polled.
    QTRY_VERIFY(!s.host.OpenForm(QStringLiteral("Form1")));
    QVERIFY(s.host.Workspace()->subWindowList().isEmpty());
    // The Module1 counters and picks outlive the form.
    QCOMPARE(Module1::RandomPos, 5);
    QCOMPARE(Module1::PickedFlag, 2);

    // Reopening rebuilds the form as designed: Alphabetic is checked, the captions are restored,
    // and no pictures are shown, while RandomPos keeps its value.
    s.open();
    QVERIFY(s.form->Option(QStringLiteral("Option3"))->isChecked());
    QVERIFY(!s.form->Frame(QStringLiteral("Frame1"))->isVisible());
    for (int row = 0; row < Rows; ++row) {
        QCOMPARE(s.flagOption(row)->text(), QStringLiteral("Option1"));
        QVERIFY(s.flag(row)->Picture().isNull());
    }
    QCOMPARE(Module1::RandomPos, 5);
}

// Creates the application object and runs every private slot of tst_Learn2, with cleanup() after
// each one.
QTEST_MAIN(tst_Learn2)
#include "tst_learn2.moc"
