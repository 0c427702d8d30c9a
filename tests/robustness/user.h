#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class QWidget;

// A person at the program's mouse and keyboard. Every click lands where the
// window system would deliver it: on a widget that is shown, enabled, on the
// screen and not covered by another window; menu picks go to the menu bar
// that is shown at that moment.
namespace user {

// Whether a click at the centre of `widget` would reach it.
bool CanClick(QWidget *widget);
// Clicks at the centre of `widget` if a click can reach it.
bool Click(QWidget *widget);

// The captions of the menu bar that is shown, left to right.
QStringList MenuCaptions(QMainWindow &main);
// The shown menu item with this caption, or nullptr.
QAction *MenuItem(QMainWindow &main, const QString &caption);
// Clicks the item of the shown menu bar with this caption.
bool PickMenu(QMainWindow &main, const QString &caption);

// The minimise, restore and close buttons that a maximized child window
// lends the menu bar, or nullptr while none are shown.
QWidget *ChildButtons(QMainWindow &main);
// Clicks the close button among them.
bool CloseChildFromMenuBar(QMainWindow &main);

// Ctrl+Tab (or Ctrl+Shift+Tab): the workspace activates the next (or the
// previous) child window when Ctrl is let go.
void SwitchChild(QMainWindow &main, bool backwards);

// One key pressed and let go where the keyboard focus is.
void PressKey(QMainWindow &main, int key);

// Lets the event loop run once, as it does between two actions of a person:
// pending paints and layouts, windows closed by the action are deleted, and
// the main window has the focus again once no message box is up.
void Settle();

// The screen (form name) that holds `widget`, or an empty text.
QString ScreenOf(const QWidget *widget);

} // namespace user
