#pragma once

#include <QString>

// The program's only kind of message: modal, the text, an OK button, and the
// application title as caption. Returns when the user closes it.
void MsgBox(const QString &prompt);
