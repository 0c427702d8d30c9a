#include "study/form1.h"

#include "catalogue/module1.h"
#include "platform/msgbox.h"
#include "platform/picture.h"

#include <optional>

namespace {
constexpr vb::OleColor LightYellow = 0x00C0FFFF;
constexpr vb::OleColor Blue = 0x00FF0000;

constexpr int RowCount = 5;
// Index 5 of the flag pictures and of both option arrays stands for "nothing
// picked": its picture's tag is always empty and its name option keeps the
// design caption, so a first click on a page never makes a pair.
constexpr int NoPick = 5;
// Next that finds the alphabetic counter at the last slot, or a page that
// leaves a counter there or beyond, ends the pass.
using Module1::LastSlot;

const QString Frame1 = QStringLiteral("Frame1");
const QString Image1 = QStringLiteral("Image1");
const QString Label1 = QStringLiteral("Label1");
const QString Option1 = QStringLiteral("Option1");
const QString Option2 = QStringLiteral("Option2");

const QString StartMessage = QStringLiteral("Click on NEXT to Continue");
const QString EndMessage = QStringLiteral("Press Start to Continue");
// Spelt as the users of this screen have always seen it.
const QString MatchMessage = QStringLiteral("Corect");

struct Method
{
    QString folder;
    QString suffix;
};
const Method Alphabetic{QStringLiteral("\\TFlags\\"), QStringLiteral("3.bmp")};
const Method Random{QStringLiteral("\\XFlags\\"), QStringLiteral(".bmp")};

vb::FormDesign Form1Design()
{
    using namespace vb;
    const auto flagPicture = [](int i, int left, int top) {
        return ctl::Image(Image1, i).Place(left, top, 2655, 1575);
    };
    // A screen reader names a flag option by its row: its caption is empty
    // once Start has run, and the state's name would give the answer away.
    const auto flagOption = [](int i, int left, int top) {
        return ctl::Option(Option1, i).Caption(Option1).Place(left, top, 495, 375).Back(LightYellow)
            .AccessibleName(QStringLiteral("Flag %1").arg(i + 1));
    };
    const auto matchedName = [](int i, int left, int top) {
        return ctl::Label(Label1, i).Place(left, top, 2940, 495).WithFont(SansSerif(12)).Back(LightYellow);
    };
    const auto nameOption = [](int i, int left, int top) {
        return ctl::Option(Option2, i).In(Frame1).Place(left, top, 3015, 375).WithFont(SansSerif(12))
            .Back(LightYellow);
    };

    FormDesign d;
    d.name = QStringLiteral("Form1");
    d.caption = QStringLiteral("Form1");
    d.backColor = LightYellow;
    d.clientWidth = 9540;
    d.clientHeight = 8610;
    d.windowState = WindowState::Maximized;
    d.border = Border::Sizable;
    d.menu = {{"xform1", "Exit"}};
    d.controls = {
        ctl::Label("Label2").Caption("Match Flag With State").Place(4680, 120, 3975, 495).Centred()
            .WithFont(SansSerif(13.5)).Back(LightYellow).Fore(Blue),
        flagPicture(0, 1920, 480),
        flagPicture(1, 1920, 2280),
        flagPicture(2, 1920, 4200),
        flagPicture(3, 1920, 6120),
        flagPicture(4, 2040, 8040),
        flagPicture(NoPick, 0, 0),
        flagOption(0, 4920, 1080),
        flagOption(1, 4920, 2880),
        flagOption(2, 4920, 4680),
        flagOption(3, 4920, 6720),
        flagOption(4, 4920, 8520),
        ctl::Option(Option1, NoPick).Caption(Option1).Place(0, 0, 495, 375).Hidden(),
        matchedName(0, 5640, 1080),
        matchedName(1, 5640, 2880),
        matchedName(2, 5640, 4680),
        matchedName(3, 5640, 6720),
        matchedName(4, 5520, 8520),
        ctl::Frame(Frame1).Caption("States").Place(8640, 480, 3375, 8655).WithFont(SansSerif(12))
            .Back(LightYellow),
        nameOption(0, 120, 600),
        nameOption(1, 120, 2280),
        nameOption(2, 120, 4200),
        nameOption(3, 120, 6000),
        nameOption(4, 120, 8040),
        nameOption(NoPick, 0, 0).Caption(Option2).Hidden(),
        ctl::Frame("Frame3").Caption("Mode").Place(12480, 3360, 2055, 1815).WithFont(SansSerif(12))
            .Back(LightYellow).Fore(Blue),
        ctl::Option("Option3").In("Frame3").Caption("Alphabetic").Place(240, 600, 1695, 405)
            .WithFont(SansSerif(12)).Back(LightYellow).Selected(),
        ctl::Option("Option4").In("Frame3").Caption("Random").Place(240, 1200, 1695, 255)
            .WithFont(SansSerif(12)).Back(LightYellow),
        ctl::Button("Command4").Caption("Start").Place(5280, 9240, 1455, 615).WithFont(SansSerif(12)),
        ctl::Button("Command2").Caption("Next").Place(6960, 9240, 1455, 615).WithFont(SansSerif(12)),
    };
    d.tabOrder = {"Command2", "Command4", "Option3", "Option4"};
    for (int i = 0; i < RowCount; ++i)
        d.tabOrder << Key(Option1, i);
    for (int i = 0; i < RowCount; ++i)
        d.tabOrder << Key(Option2, i);
    d.firstFocus = QStringLiteral("Command2");
    return d;
}

// The list slot whose state a row shows. Another quiz screen may have left a
// shared counter before the first name or past the last one (each screen
// tests the counters its own way); such a row shows no flag instead of
// reading outside the tables or asking for a picture no state has.
std::optional<int> AlphabeticSlot(int position)
{
    if (!Module1::InList(position))
        return std::nullopt;
    return position;
}

std::optional<int> RandomSlot(int position)
{
    // The order's spare last slot is read like the others: it names the first
    // state.
    if (position < 0 || position >= int(Module1::StateOrder.size()))
        return std::nullopt;
    return AlphabeticSlot(Module1::StateOrder[position]);
}
} // namespace

Form1::Form1()
    : vb::Form(Form1Design())
{
    connectHandlers();
}

void Form1::connectHandlers()
{
    OnClick(QStringLiteral("Command4"), [this] { Command4_Click(); });
    OnClick(QStringLiteral("Command2"), [this] { Command2_Click(); });
    OnClickArray(Option1, [this](int index) { Option1_Click(index); });
    OnClickArray(Option2, [this](int index) { Option2_Click(index); });
    OnClick(QStringLiteral("xform1"), [this] { xform1_Click(); });
}

void Form1::Form_Load()
{
    Module1::ReadStateList();
    for (int i = 0; i < RowCount; ++i) {
        Option(Option2, i)->hide();
        Option(Option1, i)->hide();
        Label(Label1, i)->hide();
    }
    Frame(Frame1)->hide();
}

// Start: a new pass from the first position. What is on screen stays, and its
// unmatched pairs can still be matched.
void Form1::Command4_Click()
{
    Module1::AlphaPos = 0;
    Module1::RandomPos = 0;
    Module1::PickedName = NoPick;
    Module1::PickedFlag = NoPick;
    Module1::Randomize();
    Module1::ShuffleStates();
    for (int i = 0; i < RowCount; ++i) {
        Option(Option1, i)->setText(QString());
        Label(Label1, i)->SetCaption(QString());
    }
    MsgBox(StartMessage);
}

// Next: the following page of five, shown before its counter moves on.
void Form1::Command2_Click()
{
    using namespace Module1;
    PickedName = NoPick;
    PickedFlag = NoPick;
    Frame(Frame1)->show();

    if (AlphaPos == LastSlot) {
        MsgBox(EndMessage);
        AlphaPos = 0;
        return;
    }

    ShuffleNameSlots();
    for (int i = 0; i < RowCount; ++i) {
        for (const QString &array : {Option1, Option2}) {
            Option(array, i)->show();
            Option(array, i)->SetValue(false);
        }
    }
    for (int i = 0; i < RowCount; ++i)
        Label(Label1, i)->SetCaption(QString());

    const bool alphabetic = Option(QStringLiteral("Option3"))->isChecked();
    for (int row = 0; row < RowCount; ++row)
        fillRow(row, alphabetic);

    // Both ends are tested after a page of either method, each resetting
    // only its own counter.
    if (AlphaPos >= LastSlot) {
        MsgBox(EndMessage);
        AlphaPos = 0;
    } else if (RandomPos >= LastSlot) {
        MsgBox(EndMessage);
        RandomPos = 0;
    }
}

// One row: its flag, tagged with the state's name, and the same name on the
// name option that NameSlot gives the row.
void Form1::fillRow(int row, bool alphabetic)
{
    using namespace Module1;
    int &position = alphabetic ? AlphaPos : RandomPos;
    const Method &method = alphabetic ? Alphabetic : Random;
    const std::optional<int> slot = alphabetic ? AlphabeticSlot(position) : RandomSlot(position);

    vb::OptionButton *name = Option(Option2, NameSlot[row]);
    vb::ImageBox *flag = Image(Image1, row);
    if (slot) {
        name->setText(StateName[*slot]);
        flag->SetTag(StateName[*slot]);
        flag->SetPicture(LoadPicture(FlagPicturePath(method.folder, StateName[*slot], method.suffix)));
    } else {
        name->setText(QString());
        flag->SetTag(QString());
        flag->SetPicture(LoadPicture());
        Option(Option1, row)->hide();
        name->hide();
    }
    ++position;
}

void Form1::Option1_Click(int index)
{
    Module1::PickedFlag = index;
    testPair();
}

void Form1::Option2_Click(int index)
{
    Module1::PickedName = index;
    testPair();
}

// A pair matches when the flag's tag and the name's caption are the same
// text, exactly. The message comes while the pair is still on screen.
void Form1::testPair()
{
    using Module1::PickedFlag;
    using Module1::PickedName;
    const QString flagName = Image(Image1, PickedFlag)->Tag();
    if (flagName != Option(Option2, PickedName)->text())
        return;

    MsgBox(MatchMessage);
    // With no flag picked there is no row to fill in.
    if (PickedFlag == NoPick)
        return;
    Label(Label1, PickedFlag)->SetCaption(flagName);
    Label(Label1, PickedFlag)->show();
    Option(Option2, PickedName)->hide();
    Option(Option1, PickedFlag)->hide();
}

void Form1::xform1_Click()
{
    Unload();
}
