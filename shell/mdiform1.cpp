/*
 * The main window: a workspace and a six-item menu bar, each item opening one screen by name or
 * ending the program. The constructor must register a factory for every screen name before any
 * Load runs, because Load finds a screen only by the name passed to Register. Each menu item is
 * then bound by its name in MainMenuItems, so a name in OnClick, MainMenuItems and the tests'
 * MenuItem calls must match exactly, case included ("mnufield2"). MDIForm_Load sets the
 * application title and opens the welcome screen first.
 */
#include "shell/mdiform1.h"

#include "shell/frmwelcome.h"

#include "info/frmabout.h"
#include "info/frmhelp1.h"
#include "selftest/form3.h"
#include "study/form1.h"
#include "study/form2.h"

#include "platform/app.h"
#include "platform/end.h"

#include <memory>

namespace {
// The first string of each pair is the item's name, used by OnClick and MenuItem; the second is
// its caption, in left-to-right bar order, which the tests compare against.
const std::vector<vb::MenuItem> MainMenuItems = {
    {"mnuHelp1", "Help"},
    {"mnuField1", "Learn 1"},
    {"mnufield2", "Learn 2"},
    {"xself", "Self Test"},
    {"mnuAbout", "About"},
    {"mnuExit", "Exit"},
};
// The client size when restored, in design units; the tests expect 312 x 213 pixels for it, 4680 /
// 15 and 3195 / 15.
constexpr int RestoredClientWidth = 4680;
constexpr int RestoredClientHeight = 3195;
} // namespace

MDIForm1::MDIForm1()
    : vb::MdiForm(QStringLiteral("MDIForm1"), vb::AppWorkspace, MainMenuItems, RestoredClientWidth,
                  RestoredClientHeight)
{
    registerForms();
    connectMenu();
}

void MDIForm1::registerForms()
{
    // Each lambda builds a new instance every time it is called, so a screen that is closed and
    // opened again is built afresh.
    Register(QStringLiteral("frmWelcome"), [] { return std::make_unique<frmWelcome>(); });
    Register(QStringLiteral("frmHelp1"), [] { return std::make_unique<frmHelp1>(); });
    Register(QStringLiteral("Form2"), [] { return std::make_unique<Form2>(); });
    Register(QStringLiteral("Form1"), [] { return std::make_unique<Form1>(); });
    Register(QStringLiteral("Form3"), [] { return std::make_unique<Form3>(); });
    Register(QStringLiteral("frmAbout"), [] { return std::make_unique<frmAbout>(); });
}

void MDIForm1::connectMenu()
{
    OnClick(QStringLiteral("mnuHelp1"), [this] { mnuHelp1_Click(); });
    OnClick(QStringLiteral("mnuField1"), [this] { mnuField1_Click(); });
    OnClick(QStringLiteral("mnufield2"), [this] { mnufield2_Click(); });
    OnClick(QStringLiteral("xself"), [this] { xself_Click(); });
    OnClick(QStringLiteral("mnuAbout"), [this] { mnuAbout_Click(); });
    OnClick(QStringLiteral("mnuExit"), [this] { mnuExit_Click(); });
}

void MDIForm1::MDIForm_Load()
{
    App::SetTitle(QStringLiteral("Quillmere"));
    Load(QStringLiteral("frmWelcome"));
}

void MDIForm1::mnuHelp1_Click()
{
    Load(QStringLiteral("frmHelp1"));
}

void MDIForm1::mnuField1_Click()
{
    Load(QStringLiteral("Form2"));
}

void MDIForm1::mnufield2_Click()
{
    Load(QStringLiteral("Form1"));
}

void MDIForm1::xself_Click()
{
    Load(QStringLiteral("Form3"));
}

void MDIForm1::mnuAbout_Click()
{
    Load(QStringLiteral("frmAbout"));
}

void MDIForm1::mnuExit_Click()
{
    // Ends the whole program, not just one screen; the tests expect exit status 0 from this path.
    platform::End();
}
