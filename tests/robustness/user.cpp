#include "user.h"

#include "menubar.h"

#include "platform/form.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace user {

bool CanClick(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QWidget *window = widget->window();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return false;
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    if (!window->rect().contains(inWindow))
        return false;
    // What lies on top at that point: a widget outside its parent's area,
    // past the edge of the screen or under another child window is missed.
    QWidget *hit = window->childAt(inWindow);
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

bool Click(QWidget *widget)
{
    if (!CanClick(widget))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return true;
}

QStringList MenuCaptions(QMainWindow &main)
{
    QStringList captions;
    for (QAction *action : main.menuBar()->actions())
        if (action->isVisible())
            captions << action->text();
    return captions;
}

bool PickMenu(QMainWindow &main, const QString &caption)
{
    QMenuBar *bar = main.menuBar();
    QAction *action = MenuItemCaptioned(bar, caption);
    if (!action || !action->isEnabled() || !bar->isVisible())
        return false;
    const QRect place = bar->actionGeometry(action);
    if (place.isEmpty() || !bar->rect().contains(place.center()))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
    return true;
}

namespace {
QWidget *KeyboardTarget(QMainWindow &main)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : &main;
}
} // namespace

void PressKey(QMainWindow &main, int key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> target = KeyboardTarget(main);
    if (modifiers & Qt::ControlModifier)
        QTest::keyPress(target, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // By now the focus may have moved to another screen, but the key is let
    // go where it was pressed, if that is still there.
    if (modifiers & Qt::ControlModifier)
        QTest::keyRelease(target ? target.data() : &main, Qt::Key_Control, Qt::NoModifier);
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window manager gives the focus back to the main window when a
    // message box on it closes; Qt's offscreen platform leaves no window
    // active, and the keyboard would go nowhere.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow *>(window) && window->isVisible()) {
                window->activateWindow();
                QCoreApplication::processEvents();
                break;
            }
        }
    }
}

QString ScreenOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *form = qobject_cast<const vb::Form *>(w))
            return form->Name();
    return QString();
}

} // namespace user
