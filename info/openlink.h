#pragma once

#include <QString>

namespace vb {
class Label;
}

// Turns a label into a link to `address`: it sizes itself to the address,
// which it shows in blue and underlined in its own font. Each screen applies
// it to its link label when it loads.
void ApplyLinkStyle(vb::Label &label, const QString &address);

// Hands `address` to the desktop's default handler for it. Whether a handler
// took it is not looked at: a link that cannot be opened does nothing.
void OpenLink(const QString &address);
