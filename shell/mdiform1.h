#pragma once

#include "platform/mdiform.h"

// The main window: the workspace that holds every screen, and the menu bar
// that opens them.
class MDIForm1 : public vb::MdiForm
{
    Q_OBJECT
public:
    MDIForm1();

    void MDIForm_Load() override;

private:
    void registerForms();
    void connectMenu();

    void mnuHelp1_Click();
    void mnuField1_Click();
    void mnufield2_Click();
    void xself_Click();
    void mnuAbout_Click();
    void mnuExit_Click();
};
