#pragma once

#include "platform/form.h"

// The help page: four numbered notes, the maker's contact block and a link
// to the maker's catalogue.
class frmHelp1 : public vb::Form
{
    Q_OBJECT
public:
    frmHelp1();

    void Form_Load() override;

private:
    void lblLink_Click();
    void mnuExit_Click();
};
