/*
 * Gives the screens' widgets the behaviour they need beyond Qt: a label that can size itself to
 * its text and turns a left press and release inside it into a click, an option button whose
 * selection code can clear, two boxes that draw a picture, and a line drawn inside its own bounds.
 * Building a label or an option button installs the screen-reader actions, so the first one built
 * installs them for the whole program.
 */
#include "platform/controls.h"

#include "platform/accessibility.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vb {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // Every label and option button makes this call; only the first installs anything.
    InstallAccessibleActions();
}

void Label::SetAutoSize(bool on)
{
    m_autoSize = on;
    // The auto size measures the text without wrapping, so wrapping goes off to match; turning
    // auto size off leaves it off.
    if (on)
        setWordWrap(false);
    fitText();
}

void Label::SetCaption(const QString &caption)
{
    setText(caption);
    fitText();
}

void Label::SetForeColor(OleColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Color(color));
    setPalette(p);
}

void Label::SetBackColor(OleColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Color(color));
    setPalette(p);
    // Without auto fill the Window colour set above is never painted behind the text.
    setAutoFillBackground(true);
}

void Label::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void Label::fitText()
{
    if (!m_autoSize)
        return;
    // Measured in an empty rectangle with no word-break flag, so only the text's own line breaks
    // start new lines.
    const QRect text = fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, this->text());
    // Empty text measures 0 by 0, which this turns into a box 1 pixel wide and one font line high.
    resize(std::max(text.width(), 1), std::max(text.height(), fontMetrics().height()));
}

void Label::mousePressEvent(QMouseEvent *event)
{
    // Only a left press can start a click; the release then checks this.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the label or with another button cancels the click, and the pressed state
    // is cleared either way.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // The signal comes after Qt has handled the release.
    if (click)
        emit clicked();
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // New font metrics change the text's size, so an auto-sized label measures itself again.
    if (event->type() == QEvent::FontChange)
        fitText();
}

OptionButton::OptionButton(QWidget *parent)
    : QRadioButton(parent)
{
    InstallAccessibleActions();
}

void OptionButton::SetValue(bool selected)
{
    if (selected) {
        setChecked(true);
        return;
    }
    // Qt keeps one button of an exclusive group checked; lift the rule for the
    // moment it takes to clear this one.
    if (QButtonGroup *buttons = group()) {
        buttons->setExclusive(false);
        setChecked(false);
        buttons->setExclusive(true);
    } else {
        // Outside a group, Qt keeps sibling options exclusive in the same way, so that rule is
        // lifted and restored instead.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
}

ImageBox::ImageBox(QWidget *parent)
    : QWidget(parent)
{
}

void ImageBox::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A null picture keeps the box's size. A pixmap of 200 by 100 pixels at device ratio 2 makes
    // the box 100 by 50.
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    // An empty box paints nothing, so what lies behind it shows through.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
}

void PictureBox::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A 100 by 50 picture with the 2-pixel border makes the box 104 by 54.
    if (m_autoSize && !picture.isNull())
        resize(picture.width() + 2 * BorderWidth, picture.height() + 2 * BorderWidth);
    update();
}

void PictureBox::SetAutoSize(bool on)
{
    m_autoSize = on;
    // Turning auto size on resizes the box at once; turning it off keeps its current size.
    SetPicture(m_picture);
}

void PictureBox::SetBackColor(OleColor color)
{
    // Until this is called the colour is invalid, and painting uses the palette's Button colour.
    m_back = Color(color);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    painter.fillRect(inside, m_back.isValid() ? m_back : palette().color(QPalette::Button));
    if (!m_picture.isNull()) {
        // The clip keeps a larger picture from painting over the border.
        painter.setClipRect(inside);
        painter.drawPixmap(inside.topLeft(), m_picture);
        painter.setClipping(false);
    }
    // A single sunken border: dark above and to the left, light below and right.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    painter.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
    painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
}

Line::Line(QPoint from, QPoint to, QColor color, int width, QWidget *parent)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
    , m_color(color)
    , m_width(width)
{
    // Clicks pass through the line to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // From (10,20) to (50,20) at width 3, the points span a 41 by 1 rectangle, which grows to 44
    // by 4 so the pen fits.
    const QRect bounds = QRect(from, to).normalized().adjusted(0, 0, width, width);
    setGeometry(bounds);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::FlatCap));
    // The two points are in the container's coordinates, so they are moved into the widget's own.
    const QPoint origin = geometry().topLeft();
    // A flat-capped pen is centred on its path; shifting by half its width, 1.5 for a width of 3,
    // keeps the whole stroke inside the bounds.
    const QPointF shift(m_width / 2.0, m_width / 2.0);
    painter.drawLine(QPointF(m_from - origin) + shift, QPointF(m_to - origin) + shift);
}

} // namespace vb
