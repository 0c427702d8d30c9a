#pragma once

#include "platform/units.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>

// The controls a screen is built from, each with the few properties and the
// behaviour the screens rely on beyond what Qt gives.
namespace vb {

// A label that can be clicked and can size itself to its text.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    // From here on the label's width and height follow its text; its left and
    // top stay where they are.
    void SetAutoSize(bool on);
    bool AutoSize() const { return m_autoSize; }
    void SetCaption(const QString &caption);
    void SetForeColor(OleColor color);
    void SetBackColor(OleColor color);
    void SetUnderline(bool on);
    // Whether a screen has given the label a Click: a screen reader then
    // offers it as a link.
    bool HasClick() const { return m_hasClick; }
    void SetHasClick(bool on) { m_hasClick = on; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitText();

    bool m_autoSize = false;
    bool m_pressed = false;
    bool m_hasClick = false;
};

// An option button whose selection can also be cleared from code, as the
// screens do when they lay out a new question.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent = nullptr);

    void SetValue(bool selected);

protected:
    // The whole box takes the click, not just the circle and the caption.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// A borderless box that takes the size of the picture loaded into it and
// carries a tag the user never sees.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return m_picture; }
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QString m_tag;
};

// A box with a sunken border that keeps its size and draws its picture from
// the top-left corner inward, cut off at its edges; with auto-size on it takes
// the picture's size plus its border instead.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return m_picture; }
    void SetAutoSize(bool on);
    void SetBackColor(OleColor color);

    static constexpr int BorderWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QColor m_back;
    bool m_autoSize = false;
};

// A straight line between two points of its container.
class Line : public QWidget
{
    Q_OBJECT
public:
    Line(QPoint from, QPoint to, QColor color, int width, QWidget *parent = nullptr);

    QPoint From() const { return m_from; }
    QPoint To() const { return m_to; }
    QColor LineColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
    QColor m_color;
    int m_width;
};

} // namespace vb
