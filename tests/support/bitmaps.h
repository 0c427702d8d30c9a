#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QStringList>

// Windows bitmaps made byte by byte, so that a test shows the very bytes it
// feeds the program.
namespace bitmaps {

// A bitmap as its headers tell it: the file header, with `pixelOffset` where
// it says the pixels start, and an info header of `infoSize` bytes (12, the
// older format, or 40 and more), followed by `body` exactly as given: colour
// masks, palette and pixels, whole or cut short. `compression` and `colours`
// (the palette's colour count, 0 for as many as the depth allows) are left
// out of the 12-byte header, which has no room for them.
QByteArray Flat(int infoSize, int bitsPerPixel, int width, int height, quint32 pixelOffset,
                const QByteArray &body, quint32 compression = 0, quint32 colours = 0);

// The file headers and palette for a picture of `width` x `height` pixels at
// 8 or 4 bits a pixel, followed by `stream` exactly as given: pairs of a count
// and a colour, or a zero and an escape (0 end of line, 1 end of picture,
// 2 a jump right and up, 3 or more pixels stored as they are).
QByteArray RunLength(int bitsPerPixel, int width, int height, const QList<QRgb> &palette,
                     const QByteArray &stream);

// A palette as a bitmap stores it after a header of 40 bytes or more: blue,
// green, red and a zero for each colour.
QByteArray Palette(const QList<QRgb> &palette);

// The bitmap with its file header's pixel offset set to `offset`.
QByteArray WithPixelOffset(QByteArray bitmap, quint32 offset);

// The picture that rows of palette indexes describe, top row first, one
// hexadecimal digit a pixel: {"0120", "3300"}.
QImage Drawn(const QStringList &rows, const QList<QRgb> &palette);

// The first difference between two pictures as words, or nothing when they
// show the same colours.
QString Difference(const QImage &shown, const QImage &expected);

} // namespace bitmaps
