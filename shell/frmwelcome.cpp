/*
 * Builds the welcome screen's whole design in one function (caption, colours, font, client size,
 * maximized state, a border without buttons, and its labels and picture) and hands it to vb::Form,
 * which makes the screen from it. No handler is attached to any control.
 */
#include "shell/frmwelcome.h"


namespace {
// Used for the form's back colour and for every label's back colour, so each label blends into the
// form behind it.
constexpr vb::OleColor LightCyan = 0x00FFFFC0;

vb::FormDesign WelcomeDesign()
{
    using namespace vb;
    FormDesign d;
    d.name = QStringLiteral("frmWelcome");
    d.caption = QStringLiteral("Welcome");
    d.backColor = LightCyan;
    d.font = TimesNewRoman(20.25);
    d.clientWidth = 14895;
    d.clientHeight = 8550;
    // Maximized with a sizable border that has no buttons; the main window's tests expect this
    // window to offer no close, minimize, maximize or system menu.
    d.windowState = WindowState::Maximized;
    d.border = Border::SizableNoButtons;
    // Label5 and label6 get no caption here, so they show whatever text vb::Form gives a label
    // that has none.
    d.controls = {
        ctl::Label("Label3").Caption("Quillmere").Place(1440, 840, 11535, 1215).Centred()
            .WithFont(TimesNewRoman(48, true, true)).Back(LightCyan).Fore(WindowText),
        ctl::Picture("Picture1").Place(5640, 2640, 3615, 3015).Showing("Logo.bmp"),
        ctl::Label("Label5").Place(3960, 5880, 6975, 495).Centred()
            .WithFont(TimesNewRoman(22.5, true, true)).Back(LightCyan).Fore(WindowText),
        ctl::Label("label6").Place(4440, 6720, 6135, 615).Centred().Back(LightCyan),
        ctl::Label("Label4").Caption(QString::fromUtf8("Copyright \u00A9 2026 Brimwell Associates"))
            .Place(5160, 7800, 4695, 495).WithFont(TimesNewRoman(14.25, true, true)).Back(LightCyan).Fore(WindowText),
        ctl::Label("Label1").Caption("Brimwell Associates Software").Place(5640, 8640, 4215, 495)
            .WithFont(TimesNewRoman(14.25, true, true)).Back(LightCyan),
    };
    return d;
}
} // namespace

frmWelcome::frmWelcome()
    : vb::Form(WelcomeDesign())
{
}
