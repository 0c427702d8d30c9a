/*
 * Builds and runs the help page, a maximized, sizable window with a white background. Its design
 * comes from frmHelp1Design and is passed to vb::Form. The constructor wires the link label and
 * the Exit menu item to their handlers. At load, ApplyLinkStyle gives the link label the catalogue
 * address as its caption and its link look. Exit unloads the page.
 */
#include "info/frmhelp1.h"

#include "info/maker.h"
#include "info/openlink.h"

namespace {
constexpr vb::OleColor White = 0x00FFFFFF;

vb::FormDesign frmHelp1Design()
{
    using namespace vb;
    const Font contact{QStringLiteral("MS Sans Serif"), 12, true, true};

    FormDesign d;
    d.name = QStringLiteral("frmHelp1");
    d.caption = QStringLiteral("Help 1 -- General Information");
    d.backColor = White;
    d.font = SansSerif(12);
    d.windowState = WindowState::Maximized;
    d.border = Border::Sizable;
    d.menu = {{"mnuExit", "Exit"}};
    d.controls = {
        ctl::Label("Label1").Place(2400, 1560, 7455, 375).Back(White),
        ctl::Label("Label3").Caption("2. Other software is available at:  ").Place(2400, 2280, 4215, 375)
            .Back(White),
        // Its caption, colour, underline and size come from the link style at Load.
        ctl::Label("lblLink").Place(6720, 2280, 4095, 375).Back(ActiveCaptionText),
        ctl::Label("Label4").Caption("3. This program was designed by " + Maker::Name)
            .Place(2400, 3000, 8055, 375).Back(White),
        ctl::Label("Label5").Caption("4. Direct all questions to:").Place(2400, 3600, 5415, 255).Back(White),
        ctl::Label("Label6").Caption(Maker::Name).Place(3720, 4200, 2415, 255).WithFont(contact).Back(White),
        ctl::Label("Label7").Caption(Maker::Street).Place(3720, 4560, 2355, 495).WithFont(contact).Back(White),
        ctl::Label("Label8").Caption(Maker::CityLine).Place(3720, 4920, 2415, 375).WithFont(contact)
            .Back(White),
        ctl::Label("Label9").Caption(Maker::Telephone).Place(3720, 5280, 1755, 375).WithFont(contact)
            .Back(White),
    };
    return d;
}
} // namespace

frmHelp1::frmHelp1()
    : vb::Form(frmHelp1Design())
{
    OnClick(QStringLiteral("lblLink"), [this] { lblLink_Click(); });
    OnClick(QStringLiteral("mnuExit"), [this] { mnuExit_Click(); });
}

void frmHelp1::Form_Load()
{
    ApplyLinkStyle(*Label(QStringLiteral("lblLink")), Maker::CataloguePage);
}

void frmHelp1::lblLink_Click()
{
    // The label's text is what gets opened, not the constant, so the address opened is exactly the
    // caption ApplyLinkStyle set at load.
    OpenLink(Label(QStringLiteral("lblLink"))->text());
}

void frmHelp1::mnuExit_Click()
{
    Unload();
}
