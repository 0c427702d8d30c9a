/*
 * Drives the Self Test screen through Qt Test as a user would. SelfTest wraps a prepared program
 * folder, a recorder of message boxes and a host window that can load Form3, and offers clicks on
 * Start, Next, the methods and the answers. Flag pictures are told apart by colour, so shownSlot
 * reads which list slot is on screen from pixels. Snapshot records everything visible, to prove
 * that a click changed nothing. Tests set the shared Module1 counters directly to reach the list's
 * ends and positions left by other screens.
 */
#include "selftest/form3.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"
#include "screenreader.h"

#include "catalogue/module1.h"
#include "platform/end.h"
#include "platform/handler.h"
#include "platform/mdiform.h"

#include <QApplication>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

namespace {
const QString PressStart = QStringLiteral("Press Start to Continue");
const QString Correct = QStringLiteral("             Correct");
const QString TryAgain = QStringLiteral("Try Again");
constexpr int ZFlags = 1; // the picture folder of Self Test, for ProgramFolder::colourOf

} // namespace

// One Self Test screen in a plain main window over a prepared program folder,
// with the user's moves and what the user sees.
struct SelfTest
{
    // Members are built in declaration order, so fresh, the folder and the message recorder exist
    // before the host window is made and shown.
    explicit SelfTest(const QStringList &names = ProgramFolder::States())
        : folder(names)
        , host(QStringLiteral("MDIForm1"), vb::AppWorkspace, {}, 4680, 3195)
    {
        host.Register(QStringLiteral("Form3"), [] { return std::make_unique<Form3>(); });
        host.show();
    }

    Form3 *open()
    {
        // Load goes through the factory registered above, which always makes a Form3, so the cast
        // holds.
        form = static_cast<Form3 *>(vb::Load(QStringLiteral("Form3")));
        return form;
    }

    void start() { QTest::mouseClick(form->Button(QStringLiteral("Command1")), Qt::LeftButton); }
    void next() { QTest::mouseClick(form->Button(QStringLiteral("Command2")), Qt::LeftButton); }
    void choose(int index) { clickOption(form->Option(QStringLiteral("Option5"), index)); }
    void method(bool random)
    {
        clickOption(form->Option(random ? QStringLiteral("Option4") : QStringLiteral("Option3")));
    }

    static void clickOption(QAbstractButton *option)
    {
        // On the round mark, where a click always lands on the option.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }

    vb::ImageBox *image() const { return form->Image(QStringLiteral("Image2")); }
    QString tag() const { return image()->Tag(); }
    vb::OptionButton *answer(int index) const
    {
        return form->Option(QStringLiteral("Option5"), index);
    }

    // The list slot whose ZFlags picture Image2 shows on screen: -1 for no
    // picture, -2 for one held but not drawn, -3 for one of no state.
    int shownSlot() const
    {
        if (image()->Picture().isNull())
            return -1;
        // The held picture's corner colour must also appear at the centre of what the widget
        // draws. A picture set but never painted therefore reports -2.
        const QRgb held = image()->Picture().toImage().pixel(0, 0);
        const QImage drawn = image()->grab().toImage();
        if (drawn.pixel(drawn.width() / 2, drawn.height() / 2) != held)
            return -2;
        // Each of the 50 slots has its own colour, so the first match names the slot.
        for (int slot = 0; slot < 50; ++slot)
            if (held == ProgramFolder::colourOf(ZFlags, slot))
                return slot;
        return -3;
    }

    QStringList captions() const
    {
        QStringList texts;
        for (int k = 0; k < 4; ++k)
            texts << answer(k)->text();
        return texts;
    }

    bool answersShownNoneSelected() const
    {
        for (int k = 0; k < 4; ++k)
            if (!answer(k)->isVisible() || answer(k)->isChecked())
                return false;
        return true;
    }

    bool answersHidden() const
    {
        for (int k = 0; k < 4; ++k)
            if (answer(k)->isVisible())
                return false;
        return true;
    }

    // The caption of the option that AnswerSlot slot i names.
    QString dealt(int i) const { return answer(Module1::AnswerSlot[i])->text(); }

    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    vb::MdiForm host;
    Form3 *form = nullptr;
};

// What the screen shows, to tell that a click changed nothing.
struct Snapshot
{
    // AnswerSlot is copied because every Next reshuffles it.
    explicit Snapshot(const SelfTest &t)
        : slot(t.shownSlot())
        , tag(t.tag())
        , captions(t.captions())
        , answerSlot(Module1::AnswerSlot)
    {
        for (int k = 0; k < 4; ++k) {
            visible << t.answer(k)->isVisible();
            checked << t.answer(k)->isChecked();
        }
    }
    bool operator==(const Snapshot &o) const
    {
        return slot == o.slot && tag == o.tag && captions == o.captions
            && answerSlot == o.answerSlot && visible == o.visible && checked == o.checked;
    }

    int slot;
    QString tag;
    QStringList captions;
    std::array<int, 5> answerSlot;
    QList<bool> visible;
    QList<bool> checked;
};

class tst_selftest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void open_showsAlphabeticNoFlagNoAnswers();
    void open_withoutStateListEndsBeforeShowing();
    void keyboard_tabFollowsDesignOrder();
    void start_showsMessageThenClearsFlagAndAnswers();
    void fullRun_posesFiftyFlagsThenAsksForStart_data();
    void fullRun_posesFiftyFlagsThenAsksForStart();
    void next_candidatesByPosition_data();
    void next_candidatesByPosition();
    void next_rightNameLandsOnEveryOption();
    void next_beforeAnyStartGoesOnFromEmptyCounters_data();
    void next_beforeAnyStartGoesOnFromEmptyCounters();
    void next_switchingMethodGoesOnAtNextPosition_data();
    void next_switchingMethodGoesOnAtNextPosition();
    void next_positionsLeftByOtherScreens_data();
    void next_positionsLeftByOtherScreens();
    void next_missingFlagPictureEndsProgram();
    void answer_comparesCaptionExactlyWithTag_data();
    void answer_comparesCaptionExactlyWithTag();
    void screenReader_answersLikeAClick_data();
    void screenReader_answersLikeAClick();
    void screenReader_cannotChooseBehindAMessage();
    void exitAndReopen_keepsCountersAndResetsScreen();
};

void tst_selftest::cleanup()
{
    // Retries until every top-level window has gone, so no screen or message box from one test is
    // left over into the next.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_selftest::open_showsAlphabeticNoFlagNoAnswers()
{
    SelfTest t;
    // The counters are set before opening, to show at the end that Form_Load leaves them
    // untouched.
    Module1::AlphaPos = 7;
    Module1::RandomPos = 3;
    Form3 *form = t.open();

    QCOMPARE(form->Caption(), QStringLiteral("Form3"));
    QVERIFY(t.host.Window(QStringLiteral("Form3"))->isMaximized());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(t.host.menuBar()->actions().size(), 1);
    QCOMPARE(t.host.menuBar()->actions().first()->text(), QStringLiteral("Exit"));
    QCOMPARE(form->Frame(QStringLiteral("Frame2"))->title(), QStringLiteral("Mode"));
    QCOMPARE(form->Option(QStringLiteral("Option3"))->text(), QStringLiteral("Alphabetic"));
    QCOMPARE(form->Option(QStringLiteral("Option4"))->text(), QStringLiteral("Random"));
    QCOMPARE(form->Button(QStringLiteral("Command1"))->text(), QStringLiteral("Start"));
    QCOMPARE(form->Button(QStringLiteral("Command2"))->text(), QStringLiteral("Next"));
    // The options stand on the light green of the form, past the end of their captions.
    for (const QString &name : {QStringLiteral("Option3"), QStringLiteral("Option4")}) {
        const QImage drawn = form->Option(name)->grab().toImage();
        // The pixel is two in from the right edge, past the caption, where only the background
        // shows.
        QCOMPARE(QColor(drawn.pixel(drawn.width() - 2, drawn.height() / 2)), QColor(0xC0, 0xFF, 0xC0));
    }

    // The design selects "Random"; opening the screen selects "Alphabetic".
    QVERIFY(form->Option(QStringLiteral("Option3"))->isChecked());
    QVERIFY(!form->Option(QStringLiteral("Option4"))->isChecked());
    QCOMPARE(t.shownSlot(), -1);
    QCOMPARE(t.tag(), QString());
    QVERIFY(t.answersHidden());

    // The four answers stand in one row below the buttons.
    const int buttonsBottom = form->Button(QStringLiteral("Command1"))->geometry().bottom();
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(t.answer(k)->y(), t.answer(0)->y());
        QVERIFY(t.answer(k)->y() > buttonsBottom);
    }

    for (int i = 0; i < 50; ++i)
        QCOMPARE(Module1::StateName[i], ProgramFolder::States()[i]);
    QVERIFY(IsOrderOf(Module1::StateOrder, 50) && Module1::StateOrder[50] == 0);
    QCOMPARE(Module1::AlphaPos, 7);
    QCOMPARE(Module1::RandomPos, 3);
    QCOMPARE(t.boxes.count(), 0);
}

void tst_selftest::open_withoutStateListEndsBeforeShowing()
{
    SelfTest t;
    t.folder.remove(QStringLiteral("LStates.txt"));
    // The state list is read in Form_Load. Without it, the program ends with status 1 and one
    // message naming the file, and Form3 never opens.
    platform::Guarded([&t] { t.open(); })();

    QVERIFY(t.fresh.ended());
    QCOMPARE(t.fresh.status(), 1);
    QCOMPARE(t.boxes.count(), 1);
    QVERIFY(t.boxes.last().contains(QStringLiteral("LStates.txt")));
    QVERIFY(!t.host.OpenForm(QStringLiteral("Form3")));
}

void tst_selftest::keyboard_tabFollowsDesignOrder()
{
    SelfTest t;
    Form3 *form = t.open();

    // The order of the controls that take the focus, as the window links them.
    QStringList chain;
    QWidget *w = form->Option(QStringLiteral("Option4"));
    // Follows the focus chain from Option4 and skips widgets without tab focus, collecting eight
    // stops.
    for (int i = 0; i < 8; ++i) {
        chain << w->objectName();
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(chain,
        QStringList({ "Option4", "Option3", "Command2", "Command1", "Option5(0)", "Option5(1)",
            "Option5(2)", "Option5(3)" }));

    // Each group of options is one stop, entered at its selected option.
    QApplication::setActiveWindow(&t.host);
    QVERIFY(QTest::qWaitForWindowActive(&t.host));
    QCOMPARE(QApplication::focusWidget(), form->Option(QStringLiteral("Option3")));
    t.next();
    t.choose(2);
    // The answer's message box took the activation; the offscreen platform
    // does not hand it back by itself.
    QApplication::setActiveWindow(&t.host);
    QTRY_COMPARE(QApplication::focusWidget(), t.answer(2));
    QStringList visited;
    // From answer 2, Tab reaches Option3 (its group's checked option, with Option4 skipped), then
    // Command2 and Command1, then the answer group again at its checked option 2, and then wraps
    // to Option3.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({ "Option3", "Command2", "Command1", "Option5(2)", "Option3" }));

    // The arrow keys choose among the answers only, and each choice answers.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.answer(2));
    t.boxes.clear();
    // Right moves the check to answer 3 and runs its click once, which gives one message. The
    // method group keeps Alphabetic.
    QTest::keyClick(t.answer(2), Qt::Key_Right);
    QVERIFY(t.answer(3)->isChecked());
    QVERIFY(!t.answer(2)->isChecked());
    QCOMPARE(t.boxes.count(), 1);
    QVERIFY(form->Option(QStringLiteral("Option3"))->isChecked());
}

void tst_selftest::start_showsMessageThenClearsFlagAndAnswers()
{
    SelfTest t;
    t.open();
    // Random, two Nexts and a chosen answer put a flag, captions and a checked option on screen
    // before Start.
    t.method(true);
    t.next();
    t.next();
    t.choose(2);
    QVERIFY(t.shownSlot() >= 0);
    const QString tag = t.tag();
    const QStringList captions = t.captions();
    const auto order = Module1::StateOrder;
    t.boxes.clear();

    bool flagWhileOpen = false;
    bool answersWhileOpen = false;
    // Runs while Start's message is open, to show that the flag and answers are still up until it
    // closes.
    t.boxes.whileOpen([&](QMessageBox *) {
        flagWhileOpen = t.shownSlot() >= 0;
        answersWhileOpen = t.answer(0)->isVisible() && t.answer(3)->isVisible();
    });
    t.start();
    t.boxes.whileOpen(nullptr);

    QCOMPARE(t.boxes.count(), 1);
    QCOMPARE(t.boxes.last().split(QStringLiteral("\r\n")),
        QStringList({ "Select either ALPHABET or RANDOM ", "", "                    then", "",
            "      Click on NEXT to Continue" }));
    QCOMPARE(t.boxes.captions(), QStringList({ "Quillmere" }));
    QVERIFY(flagWhileOpen);
    QVERIFY(answersWhileOpen);

    QCOMPARE(t.shownSlot(), -1);
    QVERIFY(t.answersHidden());
    QCOMPARE(Module1::AlphaPos, -1);
    QCOMPARE(Module1::RandomPos, -1);
    QVERIFY(IsOrderOf(Module1::StateOrder, 50) && Module1::StateOrder[50] == 0);
    // The order must change. A reshuffle that repeated all 50 places would fail here, which is
    // vanishingly unlikely.
    QVERIFY(Module1::StateOrder != order);
    // What Start leaves alone.
    QVERIFY(t.form->Option(QStringLiteral("Option4"))->isChecked());
    QCOMPARE(t.tag(), tag);
    QCOMPARE(t.captions(), captions);
    QVERIFY(t.answer(2)->isChecked());

    const auto firstOrder = Module1::StateOrder;
    t.start();
    QCOMPARE(Module1::AlphaPos, -1);
    QCOMPARE(Module1::RandomPos, -1);
    QVERIFY(IsOrderOf(Module1::StateOrder, 50) && Module1::StateOrder[50] == 0);
    QVERIFY(Module1::StateOrder != firstOrder);
}

void tst_selftest::fullRun_posesFiftyFlagsThenAsksForStart_data()
{
    AddMethodRows();
}

void tst_selftest::fullRun_posesFiftyFlagsThenAsksForStart()
{
    QFETCH(bool, random);
    SelfTest t;
    t.open();
    t.method(random);
    t.start();
    t.boxes.clear();
    // The order is taken after Start, because Start reshuffles it.
    const auto order = Module1::StateOrder;
    const QStringList states = ProgramFolder::States();

    for (int k = 0; k < 50; ++k) {
        t.next();
        // Position k is list slot k in Alphabetic, or order[k] in Random.
        const int slot = random ? order[k] : k;
        QCOMPARE(t.shownSlot(), slot);
        QCOMPARE(t.tag(), states[slot]);
        QCOMPARE(t.dealt(0), states[slot]);
        const QStringList captions = t.captions();
        QCOMPARE(captions.count(states[slot]), 1);
        // All four captions differ, so the right name appears once, among three distinct others.
        QCOMPARE(QSet<QString>(captions.begin(), captions.end()).size(), 4);
        QVERIFY(t.answersShownNoneSelected());
        QCOMPARE(Module1::AlphaPos, k);
        QCOMPARE(Module1::RandomPos, random ? k : -1);
        // Only the fiftieth random flag brings the end message, behind the flag.
        QCOMPARE(t.boxes.count(), random && k == 49 ? 1 : 0);
    }
    if (random)
        QCOMPARE(t.boxes.last(), PressStart);

    const Snapshot last(t);
    t.boxes.clear();
    // The fifty-first Next hits the guard: only the end message appears, and the screen and
    // counters stay the same.
    t.next();
    QCOMPARE(t.boxes.texts(), QStringList({ PressStart }));
    QVERIFY(Snapshot(t) == last);
    QCOMPARE(Module1::AlphaPos, 49);
    QCOMPARE(Module1::RandomPos, random ? 49 : -1);

    // The last question still answers.
    t.boxes.clear();
    // AnswerSlot[0] holds the option with the right name.
    t.choose(Module1::AnswerSlot[0]);
    QCOMPARE(t.boxes.texts(), QStringList({ Correct }));
}

void tst_selftest::next_candidatesByPosition_data()
{
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("candidates");

    // The rows trace the tail switch. Alphabetic p=47 uses base 40 and gives 41 to 43. Random q=0
    // uses order places 2 to 4, and q=46 uses base 35 and gives 37 to 39.
    QTest::newRow("Alphabetic p=0") << false << 0 << QList<int> { 1, 2, 3 };
    QTest::newRow("Alphabetic p=46") << false << 46 << QList<int> { 47, 48, 49 };
    QTest::newRow("Alphabetic p=47") << false << 47 << QList<int> { 41, 42, 43 };
    QTest::newRow("Alphabetic p=49") << false << 49 << QList<int> { 41, 42, 43 };
    QTest::newRow("Random q=0") << true << 0 << QList<int> { 2, 3, 4 };
    QTest::newRow("Random q=45") << true << 45 << QList<int> { 47, 48, 49 };
    QTest::newRow("Random q=46") << true << 46 << QList<int> { 37, 38, 39 };
    QTest::newRow("Random q=49") << true << 49 << QList<int> { 37, 38, 39 };
}

void tst_selftest::next_candidatesByPosition()
{
    QFETCH(bool, random);
    QFETCH(int, position);
    QFETCH(QList<int>, candidates);
    SelfTest t;
    t.open();
    t.method(random);
    // Both counters sit one below, so the single Next poses exactly at position.
    Module1::AlphaPos = position - 1;
    Module1::RandomPos = position - 1;
    const auto order = Module1::StateOrder;
    const QStringList states = ProgramFolder::States();
    const auto slotOf = [&](int place) { return random ? order[place] : place; };

    t.next();

    QCOMPARE(t.shownSlot(), slotOf(position));
    QCOMPARE(t.tag(), states[slotOf(position)]);
    QCOMPARE(t.dealt(0), states[slotOf(position)]);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(t.dealt(i), states[slotOf(candidates[i - 1])]);
}

void tst_selftest::next_rightNameLandsOnEveryOption()
{
    SelfTest t;
    t.open();
    std::array<int, 4> landed = {};
    // 200 questions make four full runs. Start every 50 keeps AlphaPos inside the list.
    for (int question = 0; question < 200; ++question) {
        if (question % 50 == 0)
            t.start();
        t.next();
        const QStringList captions = t.captions();
        QCOMPARE(captions.count(t.tag()), 1);
        const int right = int(captions.indexOf(t.tag()));
        QCOMPARE(right, Module1::AnswerSlot[0]);
        ++landed[right];
    }
    // 50 expected on each; fewer than 20 would be five deviations off.
    for (int k = 0; k < 4; ++k)
        QVERIFY2(landed[k] >= 20,
            qPrintable(QStringLiteral("option %1: %2 of 200").arg(k).arg(landed[k])));
}

void tst_selftest::next_beforeAnyStartGoesOnFromEmptyCounters_data()
{
    AddMethodRows();
}

void tst_selftest::next_beforeAnyStartGoesOnFromEmptyCounters()
{
    QFETCH(bool, random);
    SelfTest t;
    t.open();
    t.method(random);
    const auto order = Module1::StateOrder; // drawn when the screen opened
    const QStringList states = ProgramFolder::States();

    t.next();
    // Without Start the counters begin at 0, so the first Next poses place 1. In Random, q=1 puts
    // order[3] on slot 1, and RandomPos goes from 0 to 1. Alphabetic leaves RandomPos at 0.
    QCOMPARE(t.shownSlot(), random ? order[1] : 1);
    QCOMPARE(t.dealt(1), states[random ? order[3] : 2]);
    QCOMPARE(Module1::AlphaPos, 1);
    QCOMPARE(Module1::RandomPos, random ? 1 : 0);

    QList<int> posed = { t.shownSlot() };
    for (int k = 2; k <= 49; ++k) {
        t.next();
        posed << t.shownSlot();
    }
    // 49 flags: list place 1 on; the first is never posed in this run.
    for (int k = 1; k <= 49; ++k)
        QCOMPARE(posed[k - 1], random ? order[k] : k);
    // In Random, RandomPos reaches 49 on the forty-ninth Next and shows the end message once.
    // Alphabetic shows none.
    QCOMPARE(t.boxes.texts(), random ? QStringList({ PressStart }) : QStringList());

    t.boxes.clear();
    const Snapshot last(t);
    t.next();
    QCOMPARE(t.boxes.texts(), QStringList({ PressStart }));
    QVERIFY(Snapshot(t) == last);
}

void tst_selftest::next_switchingMethodGoesOnAtNextPosition_data()
{
    QTest::addColumn<bool>("firstRandom");
    QTest::addColumn<int>("randomPosAfterSwitch");
    // Alphabetic leaves RandomPos at -1 after Start, so the first Random Next makes it 0. Ten
    // Random Nexts leave it at 9, and Alphabetic does not move it.
    QTest::newRow("Alphabetic, then Random") << false << 0;
    QTest::newRow("Random, then Alphabetic") << true << 9;
}

void tst_selftest::next_switchingMethodGoesOnAtNextPosition()
{
    QFETCH(bool, firstRandom);
    QFETCH(int, randomPosAfterSwitch);
    SelfTest t;
    t.open();
    t.method(firstRandom);
    t.start();
    t.boxes.clear();
    const auto order = Module1::StateOrder;
    for (int k = 0; k < 10; ++k)
        t.next();

    t.method(!firstRandom);
    t.next();
    // After the switch, place 10 is read under the new method.
    QCOMPARE(t.shownSlot(), firstRandom ? 10 : order[10]);
    QCOMPARE(Module1::AlphaPos, 10);
    QCOMPARE(Module1::RandomPos, randomPosAfterSwitch);

    // RandomPos now trails AlphaPos, so only the start test ends this run.
    for (int k = 11; k <= 49; ++k)
        t.next();
    QCOMPARE(Module1::AlphaPos, 49);
    QCOMPARE(t.boxes.count(), 0);
    const Snapshot last(t);
    t.next();
    QCOMPARE(t.boxes.texts(), QStringList({ PressStart }));
    QVERIFY(Snapshot(t) == last);
}

void tst_selftest::next_positionsLeftByOtherScreens_data()
{
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("alphaPos");
    QTest::addColumn<int>("randomPos");
    QTest::addColumn<bool>("questionOnScreen");
    QTest::addColumn<bool>("poses");
    QTest::addColumn<bool>("endMessage");

    // Rows end at the guard when AlphaPos is 49 or more, or below -1. The guard ignores RandomPos.
    // RandomPos 48 in Random poses and then shows the message at 49; at 60 it never equals 49.
    QTest::newRow("Alphabetic at 48 poses the last place")
        << false << 48 << -1 << true << true << false;
    QTest::newRow("Alphabetic at 49 keeps the question")
        << false << 49 << -1 << true << false << true;
    QTest::newRow("Random at 49 keeps the question") << true << 49 << 49 << true << false << true;
    QTest::newRow("Alphabetic at 50, as Learn 2 leaves it")
        << false << 50 << 0 << false << false << true;
    QTest::newRow("Random at 52") << true << 52 << 52 << false << false << true;
    QTest::newRow("Alphabetic far past the list") << false << 1000 << 0 << true << false << true;
    QTest::newRow("Random below -1") << true << -2 << -2 << false << false << true;
    QTest::newRow("Alphabetic below -1") << false << -5 << 0 << true << false << true;
    QTest::newRow("Random: RandomPos reaching 49 ends after the question")
        << true << 9 << 48 << true << true << true;
    QTest::newRow("Random: RandomPos above 49 never ends")
        << true << 9 << 60 << true << true << false;
    QTest::newRow("Alphabetic leaves RandomPos at 48") << false << 9 << 48 << true << true << false;
}

void tst_selftest::next_positionsLeftByOtherScreens()
{
    QFETCH(bool, random);
    QFETCH(int, alphaPos);
    QFETCH(int, randomPos);
    QFETCH(bool, questionOnScreen);
    QFETCH(bool, poses);
    QFETCH(bool, endMessage);
    SelfTest t;
    t.open();
    t.start();
    // Some rows first put a question up, so the snapshot also covers a posed screen.
    if (questionOnScreen) {
        t.next();
        t.choose(1);
    }
    t.method(random);
    Module1::AlphaPos = alphaPos;
    Module1::RandomPos = randomPos;
    const auto order = Module1::StateOrder;
    const Snapshot before(t);
    t.boxes.clear();

    t.next();

    QVERIFY(!t.fresh.ended());
    QCOMPARE(t.boxes.texts(), endMessage ? QStringList({ PressStart }) : QStringList());
    if (poses) {
        // The posed place is always AlphaPos + 1, mapped through the order in Random.
        const int slot = random ? order[alphaPos + 1] : alphaPos + 1;
        QCOMPARE(t.shownSlot(), slot);
        QCOMPARE(t.tag(), ProgramFolder::States()[slot]);
        QVERIFY(t.answersShownNoneSelected());
        QCOMPARE(Module1::AlphaPos, alphaPos + 1);
        QCOMPARE(Module1::RandomPos, random ? randomPos + 1 : randomPos);
    } else {
        // When nothing is posed, neither the screen nor the counters move.
        QVERIFY(Snapshot(t) == before);
        QCOMPARE(Module1::AlphaPos, alphaPos);
        QCOMPARE(Module1::RandomPos, randomPos);
    }
}

void tst_selftest::next_missingFlagPictureEndsProgram()
{
    SelfTest t;
    // After Start, the second Alphabetic Next poses list place 1, whose picture is the one removed
    // here.
    t.folder.remove(QStringLiteral("ZFlags/Alaska.bmp"));
    t.open();
    t.start();
    t.next();
    QVERIFY(!t.fresh.ended());
    t.boxes.clear();

    t.next();
    QVERIFY(t.fresh.ended());
    QCOMPARE(t.fresh.status(), 1);
    QCOMPARE(t.boxes.count(), 1);
    QVERIFY(t.boxes.last().contains(QStringLiteral("ZFlags/Alaska.bmp")));
}

void tst_selftest::answer_comparesCaptionExactlyWithTag_data()
{
    QTest::addColumn<int>("place");
    // The message for the options that AnswerSlot slots 0 to 3 name.
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("case or a space differs")
        << 0 << QStringList({ Correct, TryAgain, TryAgain, TryAgain });
    QTest::newRow("name listed twice")
        << 4 << QStringList({ Correct, Correct, TryAgain, TryAgain });
}

void tst_selftest::answer_comparesCaptionExactlyWithTag()
{
    QFETCH(int, place);
    QFETCH(QStringList, messages);
    QStringList names = ProgramFolder::States();
    // Names 0 to 3 differ only by case or spaces. Names 4 and 5 are equal, so two options can
    // carry the right name.
    names[0] = QStringLiteral("New York");
    names[1] = QStringLiteral("New york");
    names[2] = QStringLiteral("NewYork");
    names[3] = QStringLiteral("New  York");
    names[4] = QStringLiteral("Utah");
    names[5] = QStringLiteral("Utah");
    SelfTest t(names);
    t.open();
    // Place 0 poses "New York" with places 1 to 3 as the other names, all wrong. Place 4 poses
    // "Utah" with place 5 as the first other, so slot 1 is also Correct.
    Module1::AlphaPos = place - 1;
    t.next();
    QCOMPARE(t.tag(), names[place]);
    t.boxes.clear();

    // Choosing the slots in reverse order moves the check on each click, and exactly one option
    // stays checked each time.
    for (int i = 3; i >= 0; --i) {
        const int option = Module1::AnswerSlot[i];
        t.choose(option);
        QCOMPARE(t.boxes.last(), messages[i]);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(t.answer(k)->isChecked(), k == option);
    }
    QCOMPARE(t.boxes.count(), 4);
    QCOMPARE(Module1::AlphaPos, place);
}

void tst_selftest::screenReader_answersLikeAClick_data()
{
    // The answer chosen, by its AnswerSlot slot (0 holds the right name).
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("alreadySelected");
    QTest::addColumn<QString>("message");
    QTest::newRow("right answer") << 0 << false << Correct;
    QTest::newRow("wrong answer") << 2 << false << TryAgain;
    QTest::newRow("selected answer, chosen again") << 0 << true << Correct;
}

// A screen reader's action on an answer is answered once, as a click is,
// also when that answer is already selected.
void tst_selftest::screenReader_answersLikeAClick()
{
    QFETCH(int, slot);
    QFETCH(bool, alreadySelected);
    QFETCH(QString, message);
    SelfTest t;
    t.open();
    t.next();
    const int index = Module1::AnswerSlot[slot];
    if (alreadySelected)
        t.choose(index);
    t.boxes.clear();

    ScreenReaderChoose(t.answer(index));
    QCOMPARE(t.boxes.count(), 0); // the call returns before the Click shows its message
    QTRY_COMPARE(t.boxes.count(), 1);
    // The wait shows that no second message follows.
    QTest::qWait(300);
    QCOMPARE(t.boxes.texts(), QStringList{message});
    for (int k = 0; k < 4; ++k)
        QCOMPARE(t.answer(k)->isChecked(), k == index);
}

// While a message is open no other handler runs, as a mouse cannot reach
// the screen behind it: neither an answer nor Next.
void tst_selftest::screenReader_cannotChooseBehindAMessage()
{
    SelfTest t;
    t.open();
    t.next();
    t.boxes.clear();
    const int shown = t.shownSlot();
    const int position = Module1::AlphaPos;
    vb::OptionButton *right = t.answer(Module1::AnswerSlot[0]);
    QPushButton *next = t.form->Button(QStringLiteral("Command2"));
    // These run while the Try Again message is open: the screen-reader actions on the right answer
    // and on Next must have no effect.
    t.boxes.whileOpen([right, next](QMessageBox *) {
        ScreenReaderChoose(right);
        ScreenReaderChoose(next);
        QTest::qWait(300); // a button's action clicks a moment later
    });
    t.choose(Module1::AnswerSlot[1]);
    t.boxes.whileOpen(nullptr);
    QTest::qWait(300);
    QCOMPARE(t.boxes.texts(), QStringList{TryAgain});
    QVERIFY(!right->isChecked());
    QCOMPARE(t.shownSlot(), shown);
    QCOMPARE(Module1::AlphaPos, position);
}

void tst_selftest::exitAndReopen_keepsCountersAndResetsScreen()
{
    SelfTest t;
    t.open();
    t.method(true);
    t.start();
    t.next();
    t.next();
    t.next();
    t.choose(0);

    // Exit comes through the menu action, which unloads the form.
    t.form->MenuItem(QStringLiteral("xform3"))->trigger();
    QTRY_VERIFY(!t.host.OpenForm(QStringLiteral("Form3")));
    // The counters survive Exit. Three Random Nexts after Start took both from -1 to 2.
    QCOMPARE(Module1::AlphaPos, 2);
    QCOMPARE(Module1::RandomPos, 2);

    Form3 *form = t.open();
    QVERIFY(form->Option(QStringLiteral("Option3"))->isChecked());
    QVERIFY(!form->Option(QStringLiteral("Option4"))->isChecked());
    QCOMPARE(t.shownSlot(), -1);
    QCOMPARE(t.tag(), QString());
    QVERIFY(t.answersHidden());
    QCOMPARE(Module1::AlphaPos, 2);
    QCOMPARE(Module1::RandomPos, 2);

    // Reopening selects Alphabetic again, so Next poses list slot 3 from AlphaPos 2.
    t.next();
    QCOMPARE(t.shownSlot(), 3);
}

// Creates the application and runs each private slot as a test.
QTEST_MAIN(tst_selftest)
#include "tst_selftest.moc"
