#include "study/form1.h"

namespace {
vb::FormDesign Form1Design()
{
    vb::FormDesign d;
    d.name = QStringLiteral("Form1");
    d.caption = QStringLiteral("Form1");
    return d;
}
} // namespace

Form1::Form1()
    : vb::Form(Form1Design())
{
}
