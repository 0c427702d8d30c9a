#pragma once

#include "platform/form.h"

// The About box.
class frmAbout : public vb::Form
{
    Q_OBJECT
public:
    frmAbout();
};
