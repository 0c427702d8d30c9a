#pragma once

#include "platform/form.h"

// The Self Test screen.
class Form3 : public vb::Form
{
    Q_OBJECT
public:
    Form3();
};
