#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

// Chooses a control as a screen reader does: through its accessible
// interface, with the first action the interface lists, the one a screen
// reader offers as the control's own.
inline void ScreenReaderChoose(QWidget *control)
{
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
    actions->doAction(actions->actionNames().value(0));
}
