#include "platform/picture.h"

#include "platform/app.h"
#include "platform/end.h"
#include "platform/file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace {

// Qt's bitmap reader stops at the end of a file that is cut short and still
// returns a whole picture, its missing rows whatever was in memory; and it
// says little about why it refuses a file. The header tells what the file
// must hold.
QString BitmapProblem(QFile &file)
{
    constexpr qint64 MaxPixels = 64 * 1024 * 1024;
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("is empty");
    const QByteArray header = file.read(54);
    const auto u16 = [&header](int at) { return qFromLittleEndian<quint16>(header.constData() + at); };
    const auto u32 = [&header](int at) { return qFromLittleEndian<quint32>(header.constData() + at); };
    if (header.size() < 26 || !header.startsWith("BM"))
        return QStringLiteral("is not a Windows bitmap");

    const quint32 dataOffset = u32(10);
    const quint32 infoSize = u32(14);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        width = u16(18);
        height = u16(20);
        bitsPerPixel = header.size() >= 26 ? u16(24) : 0;
    } else if (infoSize >= 40 && header.size() >= 34) {
        width = qint32(u32(18));
        height = std::abs(qint64(qint32(u32(22))));
        bitsPerPixel = u16(28);
        compression = u32(30);
    } else {
        return QStringLiteral("has a bitmap header of an unknown kind");
    }
    if (width <= 0 || height <= 0)
        return QStringLiteral("declares no picture");
    if (width * height > MaxPixels)
        return QStringLiteral("declares a picture of %1 x %2 pixels, too large to show").arg(width).arg(height);

    // Rows of uncompressed pixels are padded to four bytes each.
    constexpr qint64 Uncompressed = 0, BitFields = 3;
    if ((compression == Uncompressed || compression == BitFields) && bitsPerPixel > 0) {
        const qint64 needed = dataOffset + (width * bitsPerPixel + 31) / 32 * 4 * height;
        if (size < needed)
            return QStringLiteral("is cut short: it holds %1 bytes where its picture needs %2").arg(size).arg(needed);
    }
    return QString();
}

// The screens form a path as the program folder followed by a part of their
// own with backslashes for separators ("\YFlags\Ohio2.bmp"). Only that part
// is translated: the folder's own name may hold a backslash, and is used
// exactly as the system gives it.
QString FileName(const QString &path)
{
    const QString folder = App::Path();
    if (!path.startsWith(folder))
        return QString(path).replace(u'\\', u'/');
    return folder + path.mid(folder.size()).replace(u'\\', u'/');
}

} // namespace

QPixmap LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();

    const QString file = FileName(path);
    if (!QFileInfo::exists(file))
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" was not found.").arg(file));

    QFile bitmap(file);
    const QString opening = platform::OpenRegularFile(bitmap);
    if (!opening.isEmpty())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" %2.").arg(file, opening));
    // Only bitmaps are flag pictures: another format under a .bmp name is a
    // broken installation, not something to guess at.
    const QString problem = BitmapProblem(bitmap);
    if (!problem.isEmpty())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" %2.").arg(file, problem));
    bitmap.seek(0);
    QImageReader reader(&bitmap, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" cannot be loaded: %2.")
                                     .arg(file, reader.errorString()));
    return QPixmap::fromImage(image);
}
