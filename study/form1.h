#pragma once

#include "platform/form.h"

// The Learn 2 screen.
class Form1 : public vb::Form
{
    Q_OBJECT
public:
    Form1();
};
