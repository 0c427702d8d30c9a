#include "info/frmabout.h"

namespace {
vb::FormDesign frmAboutDesign()
{
    vb::FormDesign d;
    d.name = QStringLiteral("frmAbout");
    d.caption = QStringLiteral("frmAbout");
    return d;
}
} // namespace

frmAbout::frmAbout()
    : vb::Form(frmAboutDesign())
{
}
