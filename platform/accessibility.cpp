#include "platform/accessibility.h"

#include "platform/controls.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace vb {

namespace {

// Whether the mouse could click a control now: it is shown and enabled, and
// no message box stands in front of its window. A screen reader's action
// does nothing where the mouse could not click, and is offered only where it
// could.
bool MouseCouldClick(const QWidget *control)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return control->isVisible() && control->isEnabled() && (!modal || modal == control->window());
}

// What a screen reader says for a control: the name its design gives it, or
// else the caption it shows.
template<typename Control>
QString SpokenName(const Control &control)
{
    return control.accessibleName().isEmpty() ? control.text() : control.accessibleName();
}

// A label: plain text to a screen reader, or a link it can press when the
// label has a Click. The press clicks it a moment later, as a push button's
// does, wherever the mouse could click it then. A link takes no focus: it is
// pressed, never tabbed to.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(Label *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return label()->HasClick() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? SpokenName(*label()) : QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (label()->HasClick() && MouseCouldClick(label()))
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name != pressAction() || !label()->HasClick()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QTimer::singleShot(0, label(), [label = label()] {
            if (MouseCouldClick(label))
                emit label->clicked();
        });
    }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
};

// What a screen reader sees of an option button. Qt's own radio button
// carries out the accessible action by selecting the option without a click,
// so its Click would never run; here the action clicks it as the mouse does,
// once, and a selected option is clicked again as the mouse would.
class AccessibleOption : public QAccessibleWidget
{
public:
    explicit AccessibleOption(OptionButton *option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? SpokenName(*option()) : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (MouseCouldClick(option()))
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    // Like a push button's action, the click comes a moment later, so that
    // the screen reader is not held while the Click shows a message box.
    void doAction(const QString &name) override
    {
        if (name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Where the mouse cannot click, the option would be selected even
        // though its Click does not run.
        if (MouseCouldClick(option()))
            option()->animateClick();
    }

private:
    OptionButton *option() const { return static_cast<OptionButton *>(widget()); }
};

QMenuBar *BarOf(const QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (auto *bar = qobject_cast<QMenuBar *>(object))
            return bar;
    return nullptr;
}

bool MouseCouldClick(QAction *action)
{
    QMenuBar *bar = BarOf(action);
    return bar && MouseCouldClick(bar) && action->isVisible() && action->isEnabled();
}

// A command of a menu bar. Qt's own item triggers its action inside the
// screen reader's call, which then waits for whatever the Click shows; here
// the trigger comes a moment later, and the mouse and the keyboard trigger
// the action as before. An action leaves a bar and comes back as screens
// take turns with their own menus, so the bar is looked up on each call; an
// item out of its bar, hidden or disabled does nothing, as the mouse cannot
// click it there.
class AccessibleMenuItem : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit AccessibleMenuItem(QAction *action)
        : QAccessibleObject(action)
    {
    }

    QWindow *window() const override
    {
        QMenuBar *bar = BarOf(action());
        return bar ? bar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(BarOf(action()));
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? action()->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QRect rect() const override
    {
        QMenuBar *bar = BarOf(action());
        return bar ? bar->actionGeometry(action()).translated(bar->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::State state() const override
    {
        QMenuBar *bar = BarOf(action());
        QAccessible::State s;
        s.invisible = !bar || !bar->isVisible() || !action()->isVisible();
        s.disabled = !action()->isEnabled();
        s.focused = bar && bar->activeAction() == action();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return MouseCouldClick(action()) ? QStringList{pressAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &name) override
    {
        if (name != pressAction() || !MouseCouldClick(action()))
            return;
        QTimer::singleShot(0, action(), [action = action()] {
            if (MouseCouldClick(action))
                action->trigger();
        });
    }

private:
    QAction *action() const { return static_cast<QAction *>(object()); }
};

QAccessibleInterface *AccessibleActionsFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new AccessibleOption(static_cast<OptionButton *>(object));
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<Label *>(object));
    if (className == QLatin1String(QAction::staticMetaObject.className())) {
        auto *action = static_cast<QAction *>(object);
        if (BarOf(action) && !action->menu() && !action->isSeparator())
            return new AccessibleMenuItem(action);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleActions()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(AccessibleActionsFactory);
        return true;
    }();
}

} // namespace vb
