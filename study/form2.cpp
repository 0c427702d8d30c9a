#include "study/form2.h"

namespace {
vb::FormDesign Form2Design()
{
    vb::FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = QStringLiteral("Form2");
    return d;
}
} // namespace

Form2::Form2()
    : vb::Form(Form2Design())
{
}
