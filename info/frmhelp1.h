#pragma once

#include "platform/form.h"

// The help page.
class frmHelp1 : public vb::Form
{
    Q_OBJECT
public:
    frmHelp1();
};
