#include "study/form2.h"

#include "catalogue/module1.h"
#include "platform/msgbox.h"
#include "platform/picture.h"

namespace {
constexpr vb::OleColor Peach = 0x00C0E0FF;
constexpr vb::OleColor Blue = 0x00FF0000;

// Start puts both positions before the first slot, since Next moves on
// before it shows; the last slot ends a pass.
constexpr int BeforeFirstSlot = -1;
using Module1::LastSlot;

// The two end messages differ in the case of one letter; each is shown
// exactly so.
const QString RandomEnd = QStringLiteral("Press Start To Continue");
const QString AlphabeticEnd = QStringLiteral("Press Start to Continue");

vb::FormDesign Form2Design()
{
    using namespace vb;
    FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = QStringLiteral("Form2");
    d.backColor = Peach;
    d.clientWidth = 4680;
    d.clientHeight = 3090;
    d.windowState = WindowState::Maximized;
    d.border = Border::Sizable;
    d.menu = {{"xForm2", "Exit"}};
    d.controls = {
        ctl::Label("Label2").Caption("State Flags").Place(5880, 120, 4335, 615).Centred()
            .WithFont(SansSerif(18)).Back(Peach).Fore(Blue),
        ctl::Label("Label1").Place(6960, 960, 2415, 615).Centred()
            .WithFont(SansSerif(13.5)).Back(Peach),
        ctl::Image("Image2").Place(4320, 1800, 7680, 5115),
        ctl::Frame("Frame1").Caption("Select Mode").Place(840, 1800, 3015, 2175)
            .WithFont(SansSerif(12)).Back(Peach).Fore(Blue),
        ctl::Option("Option1").In("Frame1").Caption("Show Name").Place(120, 600, 2535, 255)
            .WithFont(SansSerif(12)).Back(Peach).Selected(),
        ctl::Option("Option2").In("Frame1").Caption("Hide Name").Place(120, 1320, 2535, 375)
            .WithFont(SansSerif(12)).Back(Peach),
        ctl::Frame("Frame2").Caption("Select Method").Place(840, 4320, 3015, 2175)
            .WithFont(SansSerif(12)).Back(Peach).Fore(Blue),
        ctl::Option("Option3").In("Frame2").Caption("Alphabetic").Place(240, 720, 2295, 255)
            .WithFont(SansSerif(12)).Back(Peach).Selected(),
        ctl::Option("Option4").In("Frame2").Caption("Random").Place(240, 1440, 1695, 255)
            .WithFont(SansSerif(12)).Back(Peach),
        ctl::Button("Command1").Caption("Start").Place(4920, 9240, 1575, 615)
            .WithFont(SansSerif(12)),
        ctl::Button("Command2").Caption("Next").Place(7680, 9240, 1455, 615)
            .WithFont(SansSerif(12)),
        ctl::Button("Command3").Caption("Show Name").Place(10080, 9240, 1815, 615)
            .WithFont(SansSerif(12)),
    };
    d.tabOrder = {"Command1", "Command2", "Option1", "Option2", "Command3", "Option3", "Option4"};
    return d;
}

} // namespace

Form2::Form2()
    : vb::Form(Form2Design())
{
    connectHandlers();
}

void Form2::connectHandlers()
{
    OnClick(QStringLiteral("Command1"), [this] { Command1_Click(); });
    OnClick(QStringLiteral("Command2"), [this] { Command2_Click(); });
    OnClick(QStringLiteral("Command3"), [this] { Command3_Click(); });
    OnClick(QStringLiteral("xForm2"), [this] { xForm2_Click(); });
}

void Form2::Form_Load()
{
    Module1::ShuffleStates();
    Module1::ReadStateList();
    clearPicture();
}

// Start
void Form2::Command1_Click()
{
    Module1::ShuffleStates();
    Label(QStringLiteral("Label1"))->SetCaption(QString());
    Module1::AlphaPos = BeforeFirstSlot;
    Module1::RandomPos = BeforeFirstSlot;
    clearPicture();
    MsgBox(QStringLiteral("Click on NEXT to Continue"));
}

// Next
void Form2::Command2_Click()
{
    // Each end test looks at its own position whatever the method, so the end
    // of a pass in one method stops the other too.
    if (Module1::RandomPos == LastSlot) {
        MsgBox(RandomEnd);
        return;
    }
    if (Module1::AlphaPos == LastSlot) {
        MsgBox(AlphabeticEnd);
        return;
    }

    Label(QStringLiteral("Label1"))->setVisible(Option(QStringLiteral("Option1"))->isChecked());
    if (Option(QStringLiteral("Option3"))->isChecked()) {
        // A position another screen left outside the list has moved on as
        // always, but nothing outside the list is read: the pass ends as at
        // its last flag.
        ++Module1::AlphaPos;
        if (!Module1::InList(Module1::AlphaPos)) {
            MsgBox(AlphabeticEnd);
            return;
        }
        const QString &name = Module1::StateName[Module1::AlphaPos];
        showFlag(QStringLiteral("\\YFlags\\"), name, QStringLiteral("2.bmp"));
    } else {
        ++Module1::RandomPos;
        if (!Module1::InList(Module1::RandomPos)) {
            MsgBox(RandomEnd);
            return;
        }
        const QString &name = Module1::StateName[Module1::StateOrder[Module1::RandomPos]];
        showFlag(QStringLiteral("\\ZFlags\\"), name, QStringLiteral(".bmp"));
    }
}

// Show Name
void Form2::Command3_Click()
{
    Label(QStringLiteral("Label1"))->setVisible(true);
}

// Exit
void Form2::xForm2_Click()
{
    Unload();
}

void Form2::clearPicture()
{
    Image(QStringLiteral("Image2"))->SetPicture(LoadPicture());
}

// The caption follows the picture, so a picture that fails to load leaves the
// name of the flag before it.
void Form2::showFlag(const QString &folder, const QString &name, const QString &suffix)
{
    const QString path = Module1::FlagPicturePath(folder, name, suffix);
    Image(QStringLiteral("Image2"))->SetPicture(LoadPicture(path));
    Label(QStringLiteral("Label1"))->SetCaption(name);
}
