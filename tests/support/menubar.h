#pragma once

#include <QStyle>

class QAction;
class QMainWindow;
class QMenuBar;
class QString;
class QWidget;

// The menu bar as a person finds it: its items by the caption they show, and
// the window buttons a maximized child lends it.

// The item of the bar shown with this caption, or nullptr.
QAction *MenuItemCaptioned(const QMenuBar *bar, const QString &caption);

// The minimise, restore and close buttons that a maximized child window
// lends the menu bar, or nullptr while none are shown.
QWidget *ChildButtons(QMainWindow &main);

// Clicks one of those buttons (QStyle::SC_MdiMinButton, SC_MdiNormalButton or
// SC_MdiCloseButton) where the style draws it; false while none are shown.
bool ClickChildButton(QMainWindow &main, QStyle::SubControl button);
