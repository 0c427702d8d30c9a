#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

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
// Clicks the item of the shown menu bar with this caption.
bool PickMenu(QMainWindow &main, const QString &caption);

// One key pressed and let go where the keyboard focus is, with these
// modifiers; Ctrl goes down before the key and comes up after it, as a
// person's finger does.
void PressKey(QMainWindow &main, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Lets the event loop run once, as it does between two actions of a person:
// pending paints and layouts, windows closed by the action are deleted, and
// the main window has the focus again once no message box is up.
void Settle();

// The screen (form name) that holds `widget`, or an empty text.
QString ScreenOf(const QWidget *widget);

} // namespace user
