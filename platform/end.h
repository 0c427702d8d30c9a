#pragma once

#include <QString>

#include <functional>

namespace platform {

// Thrown by End() to unwind the handler that ended the program; the handler
// guards (platform/handler.h) catch it, so no further step of that handler runs.
struct ProgramEnded
{
    int status;
};

// Ends the program at once: the event loop stops with `status` and every
// window closes with the main window. Never returns to its caller.
[[noreturn]] void End(int status = 0);

// The one failure convention: a message box that names what went wrong and
// says that the program now closes, then the end of the program with a
// non-zero status.
[[noreturn]] void FailAndEnd(const QString &message);

// The text of a message shown just before the program ends: `message`, then
// a sentence that the program, named by its title, will now close.
QString EndingMessage(const QString &message);

// Tests observe the end instead of leaving the event loop.
void SetEndObserverForTesting(std::function<void(int status)> observer);

} // namespace platform
