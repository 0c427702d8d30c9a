#include "platform/startup.h"

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/units.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include <unistd.h>

namespace platform {

void InitialiseApplication(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(app.style()->standardPalette());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(vb::QtFont(vb::DefaultFont()));
}

} // namespace platform

namespace {

// The program file's own path, byte for byte as the system knows it; empty
// when the system does not tell.
QByteArray ProgramFileBytes()
{
    QByteArray path(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return QByteArray();
        if (length < path.size())
            return path.left(length);
        path.resize(path.size() * 2);
    }
}

} // namespace

namespace platform {

bool ProgramFolderFound()
{
    const QByteArray file = ProgramFileBytes();
    if (file.isEmpty())
        return true; // nothing to compare with: the folder is taken as Qt finds it
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.left(slash) : QByteArrayLiteral("/");
    if (QFile::encodeName(App::Path()) == folder)
        return true;
    MsgBox(QStringLiteral("The name of the program's folder \"%1\" is not UTF-8 text, so the program "
                          "cannot find its files there.")
               .arg(QString::fromUtf8(folder)));
    return false;
}

} // namespace platform
