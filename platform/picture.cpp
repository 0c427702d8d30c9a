#include "platform/picture.h"

#include "platform/end.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QPixmap LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();

    const QString file = QDir::fromNativeSeparators(QString(path).replace(u'\\', u'/'));
    const QFileInfo info(file);
    if (!info.exists())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" was not found.").arg(file));
    if (!info.isFile())
        platform::FailAndEnd(QStringLiteral("\"%1\" is not a picture file.").arg(file));

    // Only bitmaps are flag pictures: another format under a .bmp name is a
    // broken installation, not something to guess at.
    QImageReader reader(file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" cannot be loaded: %2.")
                                     .arg(file, reader.errorString()));
    return QPixmap::fromImage(image);
}
