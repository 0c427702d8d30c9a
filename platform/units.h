#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

// Places and sizes are in twips, colours in the 0x00BBGGRR form with the high
// bit marking a system colour, fonts by their point size at 96 dots per inch.
namespace vb {

constexpr int TwipsPerPixel = 15;

constexpr int Px(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

inline QRect PxRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

using OleColor = std::uint32_t;

constexpr OleColor AppWorkspace = 0x8000000C;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor ActiveCaptionText = 0x80000009;
constexpr OleColor ButtonFace = 0x8000000F;

QColor Color(OleColor color);

struct Font
{
    QString name;
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

inline Font SansSerif(double size, bool bold = true)
{
    return Font{QStringLiteral("MS Sans Serif"), size, bold};
}

inline Font TimesNewRoman(double size, bool bold = true, bool italic = false)
{
    return Font{QStringLiteral("Times New Roman"), size, bold, italic};
}

// The default font of a dialog and of a control with no font of its own.
Font DefaultFont();

// The two faces the screens name do not exist here; they map to installed
// faces of close metrics, sized in pixels so that captions fit their boxes
// whatever the display's dots per inch.
QFont QtFont(const Font &font);

} // namespace vb
