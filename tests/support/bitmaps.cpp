#include "bitmaps.h"

#include <QtEndian>

namespace bitmaps {

namespace {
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

QByteArray RunLength(int bitsPerPixel, int width, int height, const QList<QRgb> &palette,
                     const QByteArray &stream)
{
    constexpr quint32 FileHeader = 14, InfoHeader = 40;
    const quint32 dataAt = FileHeader + InfoHeader + quint32(palette.size()) * 4;
    QByteArray bytes("BM");
    Put32(bytes, dataAt + quint32(stream.size()));
    Put32(bytes, 0);
    Put32(bytes, dataAt);
    Put32(bytes, InfoHeader);
    Put32(bytes, quint32(width));
    Put32(bytes, quint32(height));
    Put16(bytes, 1); // planes
    Put16(bytes, quint16(bitsPerPixel));
    Put32(bytes, bitsPerPixel == 8 ? 1 : 2); // the compression
    Put32(bytes, quint32(stream.size()));
    Put32(bytes, 2835); // 72 dots an inch, across and down
    Put32(bytes, 2835);
    Put32(bytes, quint32(palette.size()));
    Put32(bytes, 0);
    for (QRgb colour : palette) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append('\0');
    }
    return bytes + stream;
}

QImage Drawn(const QStringList &rows, const QList<QRgb> &palette)
{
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
