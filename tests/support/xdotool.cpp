#include "xdotool.h"

#include <QProcess>

namespace {
// A loaded machine may take a while to start a process and to settle a
// window the call waits for.
constexpr int PatienceMs = 30000;
} // namespace

std::optional<QString> XDoTool(const QStringList &arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForFinished(PatienceMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        if (arguments.value(0) != QLatin1String("search"))
            qWarning("xdotool %s: exit %d, %s", qPrintable(arguments.join(u' ')), run.exitCode(),
                     run.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed();
}
