#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QStringList>

// Run-length compressed Windows bitmaps made byte by byte, so that a test
// shows the very bytes it feeds the program.
namespace bitmaps {

// The file headers and palette for a picture of `width` x `height` pixels at
// 8 or 4 bits a pixel, followed by `stream` exactly as given: pairs of a count
// and a colour, or a zero and an escape (0 end of line, 1 end of picture,
// 2 a jump right and up, 3 or more pixels stored as they are).
QByteArray RunLength(int bitsPerPixel, int width, int height, const QList<QRgb> &palette,
                     const QByteArray &stream);

// The picture that rows of palette indexes describe, top row first, one
// hexadecimal digit a pixel: {"0120", "3300"}.
QImage Drawn(const QStringList &rows, const QList<QRgb> &palette);

// The first difference between two pictures as words, or nothing when they
// show the same colours.
QString Difference(const QImage &shown, const QImage &expected);

} // namespace bitmaps
