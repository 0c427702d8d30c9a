#pragma once

#include <QString>

// Starting another program and looking for a file, as the shell does. Paths
// may use backslashes as folder separators, as on the system whose paths the
// program reads.
namespace platform {

// Starts the program file at `path` in a process of its own, without
// waiting for it. The path names a file and nothing else: it is never read as
// a command line, and a relative path is taken from the working folder, not
// looked up on the search path. False when it cannot be started (an empty
// path, no such file, a file that cannot run).
bool StartProgram(const QString &path);

// The name of the ordinary file at `path`, without its folder; empty when
// there is none there (folders and hidden files do not count).
QString FileTest(const QString &path);

} // namespace platform
