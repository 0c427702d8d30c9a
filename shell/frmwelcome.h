#pragma once

#include "platform/form.h"

// The screen that fills the workspace at start and after the About box: the
// title, the maker's logo and the copyright lines. Nothing on it acts.
class frmWelcome : public vb::Form
{
    Q_OBJECT
public:
    frmWelcome();
};
