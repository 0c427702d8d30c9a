#include "platform/end.h"

#include "platform/app.h"
#include "platform/msgbox.h"

#include <QCoreApplication>

namespace {
std::function<void(int)> g_observer;
}

namespace platform {

void End(int status)
{
    if (g_observer)
        g_observer(status);
    else
        QCoreApplication::exit(status);
    throw ProgramEnded{status};
}

void FailAndEnd(const QString &message)
{
    MsgBox(EndingMessage(message));
    End(1);
}

// Without it the program would vanish after OK with no word of warning.
QString EndingMessage(const QString &message)
{
    return QStringLiteral("%1\n\n%2 will now close.").arg(message, App::Title());
}

void SetEndObserverForTesting(std::function<void(int)> observer)
{
    g_observer = std::move(observer);
}

} // namespace platform
