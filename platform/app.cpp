#include "platform/app.h"

#include <QCoreApplication>

namespace {
// The program's own name, until its main window sets the title.
QString g_title = QStringLiteral("Quillmere");
QString g_pathOverride;
} // namespace

namespace App {

QString Title()
{
    return g_title;
}

void SetTitle(const QString &title)
{
    g_title = title;
}

QString Path()
{
    if (!g_pathOverride.isEmpty())
        return g_pathOverride;
    return QCoreApplication::applicationDirPath();
}

void SetPathForTesting(const QString &folder)
{
    g_pathOverride = folder;
}

} // namespace App
