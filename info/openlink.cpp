/*
 * Gives link labels their look and hands their addresses to the desktop's URL handler, ignoring
 * its result.
 */
#include "info/openlink.h"

#include "platform/controls.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
constexpr vb::OleColor LinkBlue = 0x00FF0000;
}

void ApplyLinkStyle(vb::Label &label, const QString &address)
{
    label.SetAutoSize(true);
    label.SetCaption(address);
    label.SetForeColor(LinkBlue);
    label.SetUnderline(true);
}

void OpenLink(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}
