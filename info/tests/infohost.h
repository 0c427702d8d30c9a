#pragma once

#include "info/frmabout.h"
#include "info/frmhelp1.h"

#include "platform/mdiform.h"

#include "linkcatcher.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include <memory>

// A screen that stands in for another one in the main window: the welcome
// screen, or a quiz screen open beside the help page.
class StandInScreen : public vb::Form
{
public:
    StandInScreen(const QString &name, vb::Border border)
        : vb::Form(design(name, border))
    {
    }

private:
    static vb::FormDesign design(const QString &name, vb::Border border)
    {
        vb::FormDesign d;
        d.name = name;
        d.caption = name;
        d.border = border;
        d.windowState = vb::WindowState::Maximized;
        return d;
    }
};

// The main window the help page and the About box live in, with the
// welcome screen and one quiz screen standing in beside them.
class InfoHost : public vb::MdiForm
{
public:
    InfoHost()
        : vb::MdiForm(QStringLiteral("MDIForm1"), vb::AppWorkspace,
                      {{"mnuHelp1", "Help"}, {"mnuAbout", "About"}, {"mnuExit", "Exit"}}, 4680, 3195)
    {
        Register(QStringLiteral("frmWelcome"), [] {
            return std::make_unique<StandInScreen>(QStringLiteral("frmWelcome"), vb::Border::SizableNoButtons);
        });
        Register(QStringLiteral("Form2"), [] {
            return std::make_unique<StandInScreen>(QStringLiteral("Form2"), vb::Border::Sizable);
        });
        Register(QStringLiteral("frmHelp1"), [] { return std::make_unique<frmHelp1>(); });
        Register(QStringLiteral("frmAbout"), [] { return std::make_unique<frmAbout>(); });
    }
};

// What every test of these screens starts from, in the order it is built and
// torn down: a fresh program over a folder with the state list, its message
// boxes answered, and the main window.
struct InfoScreens
{
    FreshProgram fresh;
    ProgramFolder folder{ProgramFolder::States(), false};
    MessageBoxes boxes;
    InfoHost host;
};

