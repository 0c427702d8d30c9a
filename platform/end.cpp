#include "platform/end.h"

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
    MsgBox(message);
    End(1);
}

void SetEndObserverForTesting(std::function<void(int)> observer)
{
    g_observer = std::move(observer);
}

} // namespace platform
