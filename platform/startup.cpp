#include "platform/startup.h"

#include "platform/app.h"
#include "platform/end.h"
#include "platform/msgbox.h"
#include "platform/units.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QList>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionMenuItem>

#include <unistd.h>

namespace platform {

namespace {

// Fusion, drawn so that what it draws can be found again in Qt's shared
// pixmap cache. Qt 6.4's cache keeps the name of every picture it was ever
// given, long after the picture itself has gone, and Fusion names the
// pictures of a button after the button's palette: every new widget has a
// palette of its own, equal to those of the last screen but new, and the
// window buttons a maximized screen lends the menu bar are drawn from standard
// icons made afresh for every paint. Each screen opened, and each paint of
// those buttons, would leave new names behind for good. Here Fusion gets one
// palette for each set of colours and one icon for each window button, so
// the names repeat and the cache finds what it drew before.
//
// Two things a keyboard user must see are drawn here as well: the menu-bar
// item the keyboard or the mouse is on, and the focus on an option without a
// caption.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelButtonCommand) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton shared(*button);
                shared.palette = sharedPalette(button->palette);
                QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            } else {
                QStyleOption shared(*option);
                shared.palette = sharedPalette(option->palette);
                QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            }
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Fusion shows a menu-bar item highlighted only while its menu is
        // open, and these items have no menus: the item the keyboard or the
        // mouse is on is drawn as Fusion draws an open one, in the palette's
        // highlight colours.
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem chosen(*item);
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        // Without a caption Fusion shows the focus inside the circle, where it
        // is no more than a tint: the circle's outline in the highlight colour
        // and its focus frame laid over the circle. It shows them only while
        // the option has the focus and the window shows the keyboard's focus
        // (State_HasFocus with State_KeyboardFocusChange); here the option is
        // drawn without those, and the focus frame goes around the circle
        // instead, as it goes around a caption. The frame is drawn first:
        // Fusion fills it with a light tint, and the circle, drawn over it,
        // keeps its own colour.
        if (element == CE_RadioButton && (option->state & State_HasFocus)) {
            const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            if (button && button->text.isEmpty() && button->icon.isNull()) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*option);
                const QRect indicator = proxy()->subElementRect(SE_RadioButtonIndicator, option, widget);
                focus.rect = indicator.adjusted(-FocusMargin, -FocusMargin, FocusMargin, FocusMargin)
                                 .intersected(option->rect);
                proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
                QStyleOptionButton unfocused(*button);
                unfocused.state &= ~(State_HasFocus | State_KeyboardFocusChange);
                QProxyStyle::drawControl(element, &unfocused, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon < SP_TitleBarMenuButton || icon > SP_TitleBarContextHelpButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        auto known = m_windowButtons.find(icon);
        if (known == m_windowButtons.end())
            known = m_windowButtons.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
        return *known;
    }

private:
    // How far, in pixels, the focus frame of an option without a caption
    // stands out from its circle's box.
    static constexpr int FocusMargin = 2;

    // The first palette seen with these colours; a program with a few
    // colour schemes keeps a few.
    QPalette sharedPalette(const QPalette &palette) const
    {
        for (const QPalette &known : std::as_const(m_palettes)) {
            if (known == palette) {
                QPalette shared = known;
                shared.setCurrentColorGroup(palette.currentColorGroup());
                return shared;
            }
        }
        m_palettes.append(palette);
        return palette;
    }

    mutable QList<QPalette> m_palettes;
    mutable QHash<StandardPixmap, QIcon> m_windowButtons;
};

} // namespace

void InitialiseApplication(QApplication &app)
{
    app.setStyle(new ProgramStyle);
    app.setPalette(app.style()->standardPalette());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(vb::QtFont(vb::DefaultFont()));
}

} // namespace platform

namespace {

// The program file's own path, byte for byte as the system knows it; empty
// when the system does not tell.
QByteArray ProgramFileBytes()
{
    QByteArray path(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return QByteArray();
        if (length < path.size())
            return path.left(length);
        path.resize(path.size() * 2);
    }
}

} // namespace

namespace platform {

bool ProgramFolderFound()
{
    const QByteArray file = ProgramFileBytes();
    if (file.isEmpty())
        return true; // nothing to compare with: the folder is taken as Qt finds it
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.left(slash) : QByteArrayLiteral("/");
    if (QFile::encodeName(App::Path()) == folder)
        return true;
    MsgBox(EndingMessage(QStringLiteral("The name of the program's folder \"%1\" is not UTF-8 text, so the "
                                        "program cannot find its files there.")
                             .arg(QString::fromUtf8(folder))));
    return false;
}

} // namespace platform
