/*
 * Opens a file for reading only when it is a regular file, and otherwise returns a phrase saying
 * why not. A look at the path refuses folders, pipes and devices before any open; a non-blocking
 * open followed by a look at the open descriptor catches a file swapped in between. Only a regular
 * file's descriptor is handed on to QFile.
 */
#include "platform/file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString NotRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a pipe, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    return QStringLiteral("is not a regular file");
}

QString CannotOpen(int error)
{
    return QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

QString OpenRegularFile(QFile &file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat status = {};
    // A failed look is not refused here; the open that follows reports the error.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return NotRegular(status.st_mode);

    // The file may have been swapped since it was looked at: opening without
    // waiting and looking again at what was opened keeps a pipe from blocking.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return CannotOpen(errno);
    if (::fstat(fd, &status) != 0) {
        // errno is saved before close can change it.
        const int error = errno;
        ::close(fd);
        return CannotOpen(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return NotRegular(status.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle, QFile owns the descriptor and closes it with the file.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("cannot be opened: %1").arg(file.errorString());
    }
    // An empty text means the file is open.
    return QString();
}

} // namespace platform
