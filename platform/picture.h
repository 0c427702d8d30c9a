#pragma once

#include <QPixmap>
#include <QString>

// Loads a Windows bitmap for an image or picture box. An empty path gives no
// picture (the box is cleared). A file that is missing or holds no bitmap ends
// the program through the failure convention, as does anything that is not a
// regular file. Backslashes after the program folder are folder separators,
// as on the system whose paths the screens form.
QPixmap LoadPicture(const QString &path = QString());
