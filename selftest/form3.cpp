#include "selftest/form3.h"

namespace {
vb::FormDesign Form3Design()
{
    vb::FormDesign d;
    d.name = QStringLiteral("Form3");
    d.caption = QStringLiteral("Form3");
    return d;
}
} // namespace

Form3::Form3()
    : vb::Form(Form3Design())
{
}
