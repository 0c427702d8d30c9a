#pragma once

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

// Loads a Windows bitmap for an image or picture box. An empty path gives no
// picture (the box is cleared). A file that is missing or holds no bitmap ends
// the program through the failure convention, as does anything that is not a
// regular file. Backslashes after the program folder are folder separators,
// as on the system whose paths the screens form.
QPixmap LoadPicture(const QString &path = QString());

// Reads the Windows bitmap in an open file. A file that is not a whole bitmap,
// or declares a picture larger than any this program shows, gives a null image
// and, in `problem`, what is wrong in words that follow the file's name.
// Pixels that a compressed bitmap leaves unset take its palette's first colour.
QImage ReadBitmap(QFile &file, QString *problem = nullptr);

// A picture of a screen's design, such as the maker's logo: one that is
// missing or broken gives no picture and ends nothing.
QPixmap LoadDesignPicture(const QString &file);
