#pragma once

#include "platform/form.h"

// The Learn 1 screen.
class Form2 : public vb::Form
{
    Q_OBJECT
public:
    Form2();
};
