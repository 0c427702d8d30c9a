/*
 * Runs the Self Test screen, which shows one flag, two method options, Start, Next and four answer
 * options that stay hidden until a question is posed. Start reshuffles StateOrder and sets both
 * shared counters to -1. Each Next shows and clears the answers, reshuffles AnswerSlot and poses
 * the place after AlphaPos, either straight from StateName or through StateOrder. Pose stores the
 * right name in Image2's tag, and choosing an answer compares the option's caption with that tag.
 * The counters live in Module1, so Form_Load and Exit leave them as they are.
 */
#include "selftest/form3.h"

#include "catalogue/module1.h"

#include "platform/msgbox.h"
#include "platform/picture.h"


namespace {
constexpr vb::OleColor LightGreen = 0x00C0FFC0;
// The high byte is clear, so Color reads this as plain RGB (0, 0, 255), not as a system colour.
constexpr vb::OleColor Blue = 0x00FF0000;

// This is the control array name of the four answer options, indexes 0 to 3. AnswerCount must
// match the four entries in the design.
const QString Answers = QStringLiteral("Option5");
constexpr int AnswerCount = 4;

using Module1::LastSlot;
// Near the end of the list there are not three places left after the flag,
// so the candidates come from fixed places instead: list places 41 to 43 from
// list place 47 on, order places 37 to 39 from order place 46 on.
constexpr int AlphabeticTail = 47;
constexpr int AlphabeticTailBase = 40;
constexpr int RandomTail = 46;
constexpr int RandomTailBase = 35;

const QString StartMessage = QStringLiteral("Select either ALPHABET or RANDOM \r\n"
                                            "\r\n"
                                            "                    then\r\n"
                                            "\r\n"
                                            "      Click on NEXT to Continue");
const QString CorrectMessage = QStringLiteral("             Correct");
const QString WrongMessage = QStringLiteral("Try Again");
const QString RunOverMessage = QStringLiteral("Press Start to Continue");

// Sizes are in twips, 15 to a pixel, so the client area of 14085 by 9510 comes to 939 by 634
// pixels.
vb::FormDesign Form3Design()
{
    using namespace vb;
    const Font bold12 = SansSerif(12);
    FormDesign d;
    d.name = QStringLiteral("Form3");
    d.caption = QStringLiteral("Form3");
    d.backColor = LightGreen;
    d.clientWidth = 14085;
    d.clientHeight = 9510;
    d.windowState = WindowState::Maximized;
    d.border = Border::Sizable;
    d.menu = {{QStringLiteral("xform3"), QStringLiteral("Exit")}};
    d.controls = {
        ctl::Image("Image2").Place(3720, 960, 7680, 5115),
        ctl::Frame("Frame2").Caption("Mode").Place(360, 2520, 2415, 1575).WithFont(bold12).Back(LightGreen).Fore(Blue),
        ctl::Option("Option3").Caption("Alphabetic").In("Frame2").Place(240, 360, 2055, 450).WithFont(bold12)
            .Back(LightGreen),
        ctl::Option("Option4").Caption("Random").In("Frame2").Place(240, 960, 1695, 255).WithFont(bold12)
            .Back(LightGreen).Selected(), // Load selects "Alphabetic" before the screen is shown
        ctl::Button("Command1").Caption("Start").Place(5400, 7920, 1575, 615).WithFont(bold12),
        ctl::Button("Command2").Caption("Next").Place(8400, 7920, 1455, 615).WithFont(bold12),
        ctl::Option("Option5", 0).Place(2880, 8640, 2775, 495).WithFont(bold12).Back(LightGreen).Hidden(),
        ctl::Option("Option5", 1).Place(5880, 8640, 2655, 615).WithFont(bold12).Back(LightGreen).Hidden(),
        ctl::Option("Option5", 2).Place(8760, 8640, 2415, 615).WithFont(bold12).Back(LightGreen).Hidden(),
        ctl::Option("Option5", 3).Place(11400, 8640, 2655, 615).WithFont(bold12).Back(LightGreen).Hidden(),
    };
    // Array elements are named here as "Option5(k)".
    d.tabOrder = {"Option4", "Option3", "Command2", "Command1", "Option5(0)", "Option5(1)", "Option5(2)", "Option5(3)"};
    // The method group opens on its selected option, as keyboard users expect
    // of a group of option buttons.
    d.firstFocus = QStringLiteral("Option3");
    return d;
}
} // namespace

// Each handler is bound by control name. The answer array gets one handler that receives the index
// of the option clicked.
Form3::Form3()
    : vb::Form(Form3Design())
{
    OnClick(QStringLiteral("Command1"), [this] { Command1_Click(); });
    OnClick(QStringLiteral("Command2"), [this] { Command2_Click(); });
    OnClickArray(Answers, [this](int index) { Option5_Click(index); });
    OnClick(QStringLiteral("xform3"), [this] { xform3_Click(); });
}

void Form3::Form_Load()
{
    // Load does not reset AlphaPos or RandomPos. A Next right after opening goes on from wherever
    // Start or other screens left them.
    Module1::ShuffleStates();
    Module1::ReadStateList();
    Option(QStringLiteral("Option3"))->SetValue(true);
    // Clears the flag, as Start does, so an opened screen shows no picture and an empty tag.
    Image(QStringLiteral("Image2"))->SetPicture(LoadPicture());
    HideAnswers();
}

// Start
void Form3::Command1_Click()
{
    // The message comes first. The flag and answers are cleared only after it closes.
    MsgBox(StartMessage);
    HideAnswers();
    Module1::ShuffleStates();
    // These are -1 because Next increments before posing, so the first Next after Start poses
    // place 0.
    Module1::AlphaPos = -1;
    Module1::RandomPos = -1;
    Image(QStringLiteral("Image2"))->SetPicture(LoadPicture());
}

// Next
void Form3::Command2_Click()
{
    using Module1::AlphaPos;
    using Module1::RandomPos;
    using Module1::StateName;
    using Module1::StateOrder;

    // Both methods pose the place after AlphaPos. At 49 the run is over; a
    // position that another screen left outside the filled places is treated
    // the same way, before anything on the screen or in the counters moves.
    if (AlphaPos < -1 || AlphaPos >= LastSlot) {
        MsgBox(RunOverMessage);
        return;
    }

    for (int k = 0; k < AnswerCount; ++k) {
        vb::OptionButton *answer = Option(Answers, k);
        // Clearing the value means no answer is preselected on a new question.
        answer->setVisible(true);
        answer->SetValue(false);
    }
    // The slots are reshuffled before Pose deals the names, so the right name lands on a different
    // option from question to question.
    Module1::ShuffleAnswerSlots();

    // The method is read on every Next. Switching method in the middle of a run goes on from the
    // same AlphaPos.
    const bool alphabetic = Option(QStringLiteral("Option3"))->isChecked();
    if (alphabetic) {
        ++AlphaPos;
        const int p = AlphaPos;
        // With p=46, b stays 46 and the candidates are places 47 to 49. With p=47, b drops to 40
        // and gives 41 to 43, which also covers p=49.
        const int b = p >= AlphabeticTail ? AlphabeticTailBase : p;
        Pose(StateName[p], {StateName[b + 1], StateName[b + 2], StateName[b + 3]});
    } else {
        ++RandomPos;
        // Random also advances AlphaPos and uses it as the place in StateOrder. RandomPos only
        // drives the end message below, so after a switch of method it can trail AlphaPos.
        ++AlphaPos;
        const int q = AlphaPos;
        // Candidates are StateOrder places b+2 to b+4. With q=45 that is 47 to 49. From q=46 on, b
        // is 35, which gives 37 to 39. For q=0 it gives 2 to 4, so place 1 is skipped.
        const int b = q >= RandomTail ? RandomTailBase : q;
        Pose(StateName[StateOrder[q]],
             {StateName[StateOrder[b + 2]], StateName[StateOrder[b + 3]], StateName[StateOrder[b + 4]]});
    }

    // This follows the fiftieth Random question, behind the posed flag. An Alphabetic run never
    // shows it here; it ends only at the guard on the following Next.
    if (RandomPos == LastSlot)
        MsgBox(RunOverMessage);
}

void Form3::Option5_Click(int index)
{
    // This is a plain string comparison, so case and spaces count: "New york" does not match "New
    // York".
    const bool right = Option(Answers, index)->text() == Image(QStringLiteral("Image2"))->Tag();
    MsgBox(right ? CorrectMessage : WrongMessage);
}

// Exit
void Form3::xform3_Click()
{
    Unload();
}

void Form3::HideAnswers()
{
    for (int k = 0; k < AnswerCount; ++k)
        Option(Answers, k)->setVisible(false);
}

void Form3::Pose(const QString &right, const std::array<QString, 3> &others)
{
    vb::ImageBox *flag = Image(QStringLiteral("Image2"));
    // The path is built from the folder, the name to pose and the extension.
    flag->SetPicture(LoadPicture(Module1::FlagPicturePath(QStringLiteral("\\ZFlags\\"), right, QStringLiteral(".bmp"))));
    flag->SetTag(right);
    // Slot 0 always takes the right name, read back from the tag. Slots 1 to 3 take the three
    // others in order.
    Option(Answers, Module1::AnswerSlot[0])->setText(flag->Tag());
    for (int i = 1; i <= 3; ++i)
        Option(Answers, Module1::AnswerSlot[i])->setText(others[i - 1]);
}
