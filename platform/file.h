#pragma once

#include <QString>

class QFile;

namespace platform {

// Opens `file` for reading if, once links are followed, it is a regular file.
// Anything else (a pipe, a socket, a device, a folder) is refused before it is
// opened: a pipe without a writer would hold the program for good, and a
// device never ends. Returns what is wrong, worded to follow the file's name
// ("is a pipe, not a regular file"), or an empty text when the file is open.
QString OpenRegularFile(QFile &file);

} // namespace platform
