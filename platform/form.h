#pragma once

#include "platform/controls.h"
#include "platform/design.h"
#include "platform/handler.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace vb {

// A screen: a child window built from its design table. Screens derive from
// it, name their handlers after control and event, and connect them with
// OnClick in their constructor.
class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(FormDesign design, QWidget *parent = nullptr);
    ~Form() override;

    const FormDesign &Design() const { return m_design; }
    QString Name() const { return m_design.name; }

    // The window caption; while the form is the active maximized child it is
    // also shown in the main window's title bar.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    // Runs when the form is loaded, before it is shown.
    virtual void Form_Load() {}

    // Closes the form; its window and controls are discarded.
    void Unload();

    // The controls, by name and, for an element of a control array, index.
    QWidget *Control(const QString &name, int index = -1) const;
    vb::Label *Label(const QString &name, int index = -1) const;
    QPushButton *Button(const QString &name, int index = -1) const;
    vb::OptionButton *Option(const QString &name, int index = -1) const;
    QGroupBox *Frame(const QString &name, int index = -1) const;
    ImageBox *Image(const QString &name, int index = -1) const;
    vb::PictureBox *Picture(const QString &name, int index = -1) const;
    vb::Line *Line(const QString &name, int index = -1) const;
    QAction *MenuItem(const QString &name) const;

    // The form's own menu bar, shown in place of the main one while it is the
    // active child; empty when the form has none.
    const QList<QAction *> &MenuBar() const { return m_menu; }

    // The control that has the focus when the form is shown.
    QWidget *FirstFocus() const;

    // The design's client size: what a restored window opens at.
    QSize sizeHint() const override;

signals:
    void unloaded();

protected:
    // Connects the Click of a control, a menu item, or every element of a
    // control array (the handler then takes the element's index).
    void OnClick(const QString &name, std::function<void()> handler);
    void OnClickArray(const QString &name, std::function<void(int index)> handler);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *create(const vb::Control &control);
    void groupOptions();
    QWidget *groupStop(const QButtonGroup *group) const;
    bool isTabStop(QWidget *widget) const;
    void chainTabOrder();
    void connectClick(QObject *sender, std::function<void()> handler);

    FormDesign m_design;
    QHash<QString, QWidget *> m_controls;
    QList<QAction *> m_menu;
    bool m_unloaded = false;
};

} // namespace vb
