#pragma once

#include "platform/units.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A screen's design as a table of controls, read like the screen's own
// layout sheet: name, kind, caption, place and size in twips, font, colours
// and state when shown. The forms layer builds the widgets from it.
namespace vb {

enum class Kind { Label, CommandButton, OptionButton, Frame, Image, PictureBox, Line };

struct Control
{
    Kind kind = Kind::Label;
    QString name;
    int index = -1; // element of a control array; -1 for a single control
    QString caption;
    int left = 0, top = 0, width = 0, height = 0; // a line's x1, y1, x2, y2
    QString container;                             // the frame that holds it, or the form
    std::optional<Font> font;
    std::optional<OleColor> backColor;
    std::optional<OleColor> foreColor;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    bool selected = false; // option buttons
    bool autoSize = false;
    QString picture; // picture boxes: a file in the program folder
    int lineWidth = 1;
    QString accessibleName; // what a screen reader says in place of the caption

    Control &Caption(const QString &text) { caption = text; return *this; }
    Control &Place(int l, int t, int w, int h) { left = l; top = t; width = w; height = h; return *this; }
    Control &In(const QString &frame) { container = frame; return *this; }
    Control &WithFont(const Font &f) { font = f; return *this; }
    Control &Back(OleColor color) { backColor = color; return *this; }
    Control &Fore(OleColor color) { foreColor = color; return *this; }
    Control &Centred() { alignment = Qt::AlignHCenter; return *this; }
    Control &Hidden() { visible = false; return *this; }
    Control &Selected() { selected = true; return *this; }
    Control &AutoSized() { autoSize = true; return *this; }
    Control &Showing(const QString &file) { picture = file; return *this; }
    Control &Width(int w) { lineWidth = w; return *this; }
    Control &AccessibleName(const QString &name) { accessibleName = name; return *this; }
};

// Builders for the rows of a design table: ctl::Label("Label2").Caption(...)
namespace ctl {

inline Control Make(Kind kind, const QString &name, int index)
{
    Control c;
    c.kind = kind;
    c.name = name;
    c.index = index;
    return c;
}

inline Control Label(const QString &name, int index = -1) { return Make(Kind::Label, name, index); }
inline Control Button(const QString &name, int index = -1) { return Make(Kind::CommandButton, name, index); }
inline Control Option(const QString &name, int index = -1) { return Make(Kind::OptionButton, name, index); }
inline Control Frame(const QString &name, int index = -1) { return Make(Kind::Frame, name, index); }
inline Control Image(const QString &name, int index = -1) { return Make(Kind::Image, name, index); }
inline Control Picture(const QString &name, int index = -1) { return Make(Kind::PictureBox, name, index); }

inline Control Line(const QString &name, int index, int x1, int y1, int x2, int y2)
{
    Control c = Make(Kind::Line, name, index);
    c.Place(x1, y1, x2, y2);
    return c;
}

} // namespace ctl

enum class WindowState { Normal, Maximized };

enum class Border {
    Sizable,          // a child window with every standard button
    SizableNoButtons, // sizable, but no control menu and so no buttons at all
    FixedDialog,      // not resizable, no control menu, no buttons
};

struct MenuItem
{
    QString name;
    QString caption;
};

struct FormDesign
{
    QString name;
    QString caption;
    OleColor backColor = ButtonFace;
    Font font = DefaultFont();
    int clientWidth = 0; // twips, for the restored window
    int clientHeight = 0;
    WindowState windowState = WindowState::Maximized;
    Border border = Border::Sizable;
    std::vector<MenuItem> menu;
    std::vector<Control> controls;
    // Keys of the controls that take the focus, in keyboard order: "Command1"
    // or, for an element of a control array, "Option5(0)". The first has the
    // focus when the screen opens unless `firstFocus` names another.
    QStringList tabOrder;
    QString firstFocus;
    QString defaultButton; // pressed by Enter
    QString cancelButton;  // pressed by Esc
};

QString Key(const QString &name, int index = -1);

} // namespace vb
