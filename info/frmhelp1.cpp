#include "info/frmhelp1.h"

namespace {
vb::FormDesign frmHelp1Design()
{
    vb::FormDesign d;
    d.name = QStringLiteral("frmHelp1");
    d.caption = QStringLiteral("frmHelp1");
    return d;
}
} // namespace

frmHelp1::frmHelp1()
    : vb::Form(frmHelp1Design())
{
}
