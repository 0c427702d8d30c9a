#include "platform/picture.h"

#include "platform/app.h"
#include "platform/end.h"
#include "platform/file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// No flag or logo comes near this: the largest box shows 512 x 341 pixels and
// the larger logo is 239 x 203. Twice the widest box and three times the
// tallest leaves room for a sharper picture, while a picture stays within
// 4 MiB in memory, and a page of Learn 2 with five of them within 20 MiB.
// Above it a tiny compressed file could claim hundreds of megabytes.
constexpr qint64 MaxSide = 1024;

constexpr quint32 Uncompressed = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3;

// The older format's info header, whose palette entries take 3 bytes; and
// the smallest that holds its own colour masks (version 4).
constexpr qint64 OldInfoSize = 12, MasksInfoSize = 108;
constexpr qint64 FileHeaderSize = 14, MaxColours = 256;

struct Header
{
    qint64 dataOffset = 0; // where the file header says the pixels start
    qint64 pixelsAt = 0; // where they do
    qint64 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    qint64 bitsPerPixel = 0;
    quint32 compression = Uncompressed;
    qint64 colours = 0;
};

// Where the headers, the colour masks and the palette end. Qt's reader takes
// the pixels from the file header's offset only where that lies past this
// point, and otherwise from here; so does this one. Colour masks follow an
// info header that is too small to hold them, and only at 16 and 32 bits a
// pixel. The palette is there at 8 bits a pixel or fewer: as many entries as
// its colour count says, however few the depth can use, or as many as the
// depth can use where the count is 0; 3 bytes each after the older header,
// 4 after the others.
qint64 HeadersEnd(const Header &h)
{
    const qint64 depth = h.bitsPerPixel;
    qint64 end = FileHeaderSize + h.infoSize;
    if (h.infoSize < MasksInfoSize && h.compression == BitFields && (depth == 16 || depth == 32))
        end += 3 * 4;
    if (depth <= 8) {
        const qint64 entries = h.colours > 0 ? h.colours : qint64(1) << depth;
        end += entries * (h.infoSize == OldInfoSize ? 3 : 4);
    }
    return end;
}

// Qt's bitmap reader stops at the end of a file that is cut short and still
// returns a whole picture, its missing rows whatever was in memory; and it
// says little about why it refuses a file. The header tells what the file
// must hold.
QString BitmapProblem(QFile &file, Header &h)
{
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("is empty");
    const QByteArray header = file.read(54);
    const auto u16 = [&header](int at) { return qFromLittleEndian<quint16>(header.constData() + at); };
    const auto u32 = [&header](int at) { return qFromLittleEndian<quint32>(header.constData() + at); };
    if (header.size() < 26 || !header.startsWith("BM"))
        return QStringLiteral("is not a Windows bitmap");

    h.dataOffset = u32(10);
    h.infoSize = u32(14);
    if (h.infoSize == OldInfoSize) {
        h.width = u16(18);
        h.height = u16(20);
        h.bitsPerPixel = u16(24);
    } else if (h.infoSize >= 40 && header.size() >= 34) {
        h.width = qint32(u32(18));
        h.height = std::abs(qint64(qint32(u32(22))));
        h.topDown = qint32(u32(22)) < 0;
        h.bitsPerPixel = u16(28);
        h.compression = u32(30);
        h.colours = header.size() >= 50 ? u32(46) : 0;
    } else {
        return QStringLiteral("has a bitmap header of an unknown kind");
    }
    if (h.width <= 0 || h.height <= 0)
        return QStringLiteral("declares no picture");
    if (h.width > MaxSide || h.height > MaxSide)
        return QStringLiteral("declares a picture of %1 x %2 pixels, too large to show (at most %3 x %3)")
            .arg(h.width)
            .arg(h.height)
            .arg(MaxSide);

    // Qt's reader refuses a larger palette too, but says less.
    if (h.bitsPerPixel <= 8 && h.colours > MaxColours)
        return QStringLiteral("declares a palette of %1 colours, more than the %2 a bitmap holds")
            .arg(h.colours)
            .arg(MaxColours);

    // A file that ends inside its headers or palette is cut short, whatever
    // its pixel offset says. One that holds them whole but ends before that
    // offset (read unsigned, up to 4 GiB) has a header that cannot be right.
    const qint64 headersEnd = HeadersEnd(h);
    if (size < headersEnd)
        return QStringLiteral("is cut short: it holds %1 bytes where its headers and palette need %2")
            .arg(size)
            .arg(headersEnd);
    if (h.dataOffset > size)
        return QStringLiteral("declares pixels that would start at offset %1, past the end of the file (%2 bytes)")
            .arg(h.dataOffset)
            .arg(size);
    h.pixelsAt = std::max(h.dataOffset, headersEnd);

    // Rows of uncompressed pixels are padded to four bytes each.
    if ((h.compression == Uncompressed || h.compression == BitFields) && h.bitsPerPixel > 0) {
        const qint64 needed = h.pixelsAt + (h.width * h.bitsPerPixel + 31) / 32 * 4 * h.height;
        if (size < needed)
            return QStringLiteral("is cut short: it holds %1 bytes where its picture needs %2").arg(size).arg(needed);
    }
    return QString();
}

bool IsRunLength(const Header &h)
{
    return (h.compression == RunLength8 && h.bitsPerPixel == 8)
        || (h.compression == RunLength4 && h.bitsPerPixel == 4);
}

// Qt's reader leaves the pixels of a compressed bitmap unset where the
// stream skips them or the file ends early, so these are decoded here: every
// pixel starts as the palette's first colour, the stream is walked with a
// check before every byte it takes, and a file that ends before the stream
// does is refused.
QImage ReadRunLength(QFile &file, const Header &h, QString *problem)
{
    const int depth = int(h.bitsPerPixel);
    const qint64 size = file.size();

    // The palette follows the info header; indexes it does not cover show
    // black. The pixels start after the palette that the header declares,
    // which may be larger, or further on; the file holds that palette and
    // reaches that start (BitmapProblem).
    const qint64 tableSize = qint64(1) << depth;
    const qint64 colours = h.colours > 0 && h.colours < tableSize ? h.colours : tableSize;
    const qint64 paletteAt = FileHeaderSize + h.infoSize;
    QList<QRgb> palette(tableSize, qRgb(0, 0, 0));
    file.seek(paletteAt);
    const QByteArray entries = file.read(colours * 4);
    if (entries.size() != colours * 4) {
        *problem = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return QImage();
    }
    for (qint64 i = 0; i < colours; ++i) {
        const auto *bgr = reinterpret_cast<const uchar *>(entries.constData() + i * 4);
        palette[i] = qRgb(bgr[2], bgr[1], bgr[0]);
    }

    // An encoder spends at most two bytes on a pixel and two on a line end;
    // a stream twice as long as that is not a picture of this size, and
    // reading no further keeps a huge file from costing time and memory.
    const qint64 mostBytes = 2 * (2 * h.width + 2) * h.height + 2;
    const qint64 available = size - h.pixelsAt;
    file.seek(h.pixelsAt);
    const QByteArray stream = file.read(std::min(available, mostBytes));
    if (stream.size() != std::min(available, mostBytes)) {
        *problem = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return QImage();
    }

    QImage image(int(h.width), int(h.height), QImage::Format_Indexed8);
    if (image.isNull()) {
        *problem = QStringLiteral("cannot be loaded: there is not enough memory for it");
        return QImage();
    }
    image.setColorTable(palette);
    image.fill(0);

    const auto *bytes = reinterpret_cast<const uchar *>(stream.constData());
    qsizetype at = 0;
    const auto has = [&](qsizetype count) {
        if (at + count <= stream.size())
            return true;
        *problem = stream.size() < available
            ? QStringLiteral("holds more compressed data than a picture of %1 x %2 pixels can take")
                  .arg(h.width)
                  .arg(h.height)
            : QStringLiteral("is cut short: it ends after %1 bytes, before the end of its compressed picture")
                  .arg(size);
        return false;
    };
    // Rows are stored from the bottom up unless the header says otherwise.
    // Pixels beyond the right edge of a row are dropped unvisited, so that a
    // long run there costs no more than a short one.
    qint64 x = 0, row = 0;
    const auto put = [&](int count, const auto &index) {
        const qint64 inside = std::clamp<qint64>(h.width - x, 0, count);
        if (inside > 0) {
            uchar *line = image.scanLine(int(h.topDown ? row : h.height - 1 - row));
            for (int i = 0; i < inside; ++i)
                line[x + i] = uchar(index(i));
        }
        x += count;
    };
    // Two pixels to a byte at four bits a pixel, the first in the high half.
    const auto pixel = [depth](uchar byte, int i) {
        return depth == 8 ? byte : i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };

    // The picture ends at its end mark, or once its last row has ended.
    while (row < h.height) {
        if (!has(2))
            return QImage();
        const uchar count = bytes[at], value = bytes[at + 1];
        at += 2;
        if (count > 0) {
            put(count, [&](int i) { return pixel(value, i); });
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++row;
            break;
        case 1: // end of picture
            return image;
        case 2: // a jump right and on by some rows
            if (!has(2))
                return QImage();
            x += bytes[at];
            row += bytes[at + 1];
            at += 2;
            break;
        default: { // as many pixels as the value says, stored as they are
            const qsizetype stored = depth == 8 ? value : (value + 1) / 2;
            const qsizetype padded = stored + stored % 2;
            if (!has(padded))
                return QImage();
            put(value, [&](int i) { return pixel(bytes[at + i * depth / 8], i); });
            at += padded;
            break;
        }
        }
    }
    return image;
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
    QString problem;
    const QImage image = ReadBitmap(bitmap, &problem);
    if (image.isNull())
        platform::FailAndEnd(QStringLiteral("The picture file \"%1\" %2.").arg(file, problem));
    return QPixmap::fromImage(image);
}

QImage ReadBitmap(QFile &file, QString *problem)
{
    QString ignored;
    QString &why = problem ? *problem : ignored;
    Header header;
    why = BitmapProblem(file, header);
    if (!why.isEmpty())
        return QImage();
    if (IsRunLength(header))
        return ReadRunLength(file, header, &why);

    file.seek(0);
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        why = QStringLiteral("cannot be loaded: %1").arg(reader.errorString());
    return image;
}

QPixmap LoadDesignPicture(const QString &file)
{
    QFile bitmap(file);
    if (!platform::OpenRegularFile(bitmap).isEmpty())
        return QPixmap();
    return QPixmap::fromImage(ReadBitmap(bitmap));
}
