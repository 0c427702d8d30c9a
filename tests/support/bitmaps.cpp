/*
 * Builds Windows bitmap files byte by byte for tests and checks pictures against expected ones.
 * Flat writes the file header and either the 12-byte or the 40-byte-and-longer info header in
 * front of a body given as raw bytes. RunLength builds the palette, works out where the pixels
 * start and hands both to Flat. Drawn and Difference let a test state and compare the picture it
 * expects.
 */
#include "bitmaps.h"

#include <QtEndian>

namespace bitmaps {

namespace {
// Bitmap fields are little-endian whatever the host's byte order, so both writers convert before
// appending.
void Put16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void Put32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}
} // namespace

QByteArray Flat(int infoSize, int bitsPerPixel, int width, int height, quint32 pixelOffset,
                const QByteArray &body, quint32 compression, quint32 colours)
{
    constexpr quint32 FileHeader = 14;
    QByteArray bytes("BM");
    // The file size counts the headers and body only, whatever pixelOffset claims: infoSize 40
    // with a 1078-byte body gives 1132.
    Put32(bytes, FileHeader + quint32(infoSize) + quint32(body.size()));
    Put32(bytes, 0);
    Put32(bytes, pixelOffset);
    Put32(bytes, quint32(infoSize));
    // The older header stores width and height in 16 bits, so larger values are cut to their low
    // 16 bits here.
    if (infoSize == 12) {
        Put16(bytes, quint16(width));
        Put16(bytes, quint16(height));
        Put16(bytes, 1); // planes
        Put16(bytes, quint16(bitsPerPixel));
    } else {
        Put32(bytes, quint32(width));
        Put32(bytes, quint32(height));
        Put16(bytes, 1); // planes
        Put16(bytes, quint16(bitsPerPixel));
        Put32(bytes, compression);
        Put32(bytes, 0); // the size of the pixels, which readers work out
        Put32(bytes, 2835); // 72 dots an inch, across and down
        Put32(bytes, 2835);
        Put32(bytes, colours);
        Put32(bytes, 0);
        // Longer headers, such as 108 or 124 bytes, get zeros after the first 40.
        bytes.append(QByteArray(infoSize - 40, '\0'));
    }
    return bytes + body;
}

QByteArray RunLength(int bitsPerPixel, int width, int height, const QList<QRgb> &palette,
                     const QByteArray &stream)
{
    const QByteArray colours = Palette(palette);
    // Pixels follow the 14-byte file header, the 40-byte info header and the palette: 16 colours
    // give 54 + 64 = 118.
    const quint32 pixelsAt = 14 + 40 + quint32(colours.size());
    // Compression 1 marks 8-bit run lengths; every other depth is marked 2, the 4-bit kind.
    return Flat(40, bitsPerPixel, width, height, pixelsAt, colours + stream, bitsPerPixel == 8 ? 1 : 2,
                quint32(palette.size()));
}

QByteArray Palette(const QList<QRgb> &palette)
{
    QByteArray bytes;
    for (QRgb colour : palette) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append('\0');
    }
    return bytes;
}

QByteArray WithPixelOffset(QByteArray bitmap, quint32 offset)
{
    char le[4];
    qToLittleEndian(offset, le);
    // The offset sits at bytes 10 to 13, after "BM", the file size and four reserved bytes.
    return bitmap.replace(10, 4, le, 4);
}

QImage Drawn(const QStringList &rows, const QList<QRgb> &palette)
{
    // The first row sets the width, so every row needs at least that many digits.
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, palette.at(QString(rows.at(y).at(x)).toInt(nullptr, 16)));
    return picture;
}

QString Difference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("%1 x %2 pixels where %3 x %4 were expected")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    // Rows are scanned top to bottom and only the first mismatch is reported, with alpha included
    // in its eight hex digits.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1, %2 is #%3 where #%4 was expected")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

} // namespace bitmaps
