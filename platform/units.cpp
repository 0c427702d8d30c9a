/*
 * Turns the screens' packed colours and point-size fonts into Qt values. Color handles system
 * colours and plain RGB, DefaultFont gives the dialog face, and QtFont swaps in installed faces
 * sized in pixels.
 */
#include "platform/units.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace vb {

QColor Color(OleColor color)
{
    // A set high bit marks a system colour. Codes not listed here fall through to black.
    if (color & 0x80000000u) {
        switch (color) {
        case AppWorkspace:
            return QColor(0xAB, 0xAB, 0xAB);
        case ActiveCaptionText:
            return QColor(0xFF, 0xFF, 0xFF);
        case ButtonFace:
            return QGuiApplication::palette().color(QPalette::Window);
        case WindowText:
        default:
            return QColor(0, 0, 0);
        }
    }
    // The low byte is red, then green, then blue. So 0x00C0FFC0 gives (0xC0, 0xFF, 0xC0).
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Font DefaultFont()
{
    return Font{QStringLiteral("MS Sans Serif"), 8.25, false};
}

QFont QtFont(const Font &font)
{
    QString family = font.name;
    if (family == QLatin1String("MS Sans Serif"))
        family = QStringLiteral("Liberation Sans");
    else if (family == QLatin1String("Times New Roman"))
        family = QStringLiteral("Liberation Serif");

    QFont qfont(family);
    // Points become pixels at 96 per inch, rounded: 8.25 gives 11 and 12 gives 16.
    qfont.setPixelSize(int(std::lround(font.size * 96.0 / 72.0)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}

} // namespace vb
