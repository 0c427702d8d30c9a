#include "platform/msgbox.h"

#include "platform/app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

namespace {

// Move and close only: no minimise or maximise, and the box keeps the size
// it gives itself.
constexpr Qt::WindowFlags BoxFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// What a title bar needs to show the caption whole. Window managers draw it
// in a bold face of their own beside the window's icon and buttons, and some
// keep minimise and maximise there whatever a window asks; so the caption is
// measured in a bold sans-serif face a size above the dialog font, with a
// title bar's height for the icon, each of three buttons and the margins.
int TitleBarWidth(const QString &caption, const QStyle &style)
{
    const QFont captionFont(QStringLiteral("Sans Serif"), 9, QFont::Bold);
    return QFontMetrics(captionFont).horizontalAdvance(caption) + 5 * style.pixelMetric(QStyle::PM_TitleBarHeight);
}

// Some window managers keep minimise on every dialog, whatever it asks for.
// A modal box minimised would take the program off the screen while it still
// holds it; the box comes straight back instead.
class Box : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                showNormal();
                activateWindow();
            });
        }
    }
};

} // namespace

void MsgBox(const QString &prompt)
{
    Box box(QMessageBox::NoIcon, App::Title(), prompt, QMessageBox::Ok, QApplication::activeWindow(), BoxFrame);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // OK shows its text alone, whatever the style puts on a dialog's buttons.
    box.button(QMessageBox::Ok)->setIcon(QIcon());

    // The box sizes itself to its layout, and a short text makes it narrower
    // than its caption: the caption's room joins the layout as an empty row.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int room = TitleBarWidth(box.windowTitle(), *box.style()) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // OK stands in the middle below the text, however wide the box.
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        buttons->setCenterButtons(true);
    box.exec();
}
