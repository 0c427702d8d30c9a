#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
QString LocalPath(const QString &path)
{
    return QDir::cleanPath(QString(path).replace(u'\\', u'/'));
}
} // namespace

bool StartProgram(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    // Made absolute so that a bare name never becomes a search of the path.
    const QString program = QFileInfo(LocalPath(path)).absoluteFilePath();
    return QProcess::startDetached(program, {});
}

QString FileTest(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QString();
    const QFileInfo file(LocalPath(path));
    return file.isFile() && !file.isHidden() ? file.fileName() : QString();
}

} // namespace platform
