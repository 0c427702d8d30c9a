/*
 * Finds menu bar items by the caption a user sees, and finds and clicks the minimise, restore and
 * close buttons that a maximized child window places in the bar's top right corner. The three
 * buttons are one widget, so ClickChildButton asks that widget's style where the requested button
 * lies and clicks the centre of that spot.
 */
#include "menubar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOptionComplex>
#include <QTest>

QAction *MenuItemCaptioned(const QMenuBar *bar, const QString &caption)
{
    // Hidden items are skipped, so a caption matches only what is on screen; the first visible
    // match wins.
    for (QAction *action : bar->actions())
        if (action->isVisible() && action->text() == caption)
            return action;
    return nullptr;
}

QWidget *ChildButtons(QMainWindow &main)
{
    QWidget *buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    return buttons && buttons->isVisible() ? buttons : nullptr;
}

bool ClickChildButton(QMainWindow &main, QStyle::SubControl button)
{
    QWidget *buttons = ChildButtons(main);
    if (!buttons)
        return false;
    // The style draws the three buttons in one widget.
    QStyleOptionComplex option;
    option.initFrom(buttons);
    // All three buttons are listed so the style lays out the full set it draws, and the chosen
    // button's rectangle matches what is shown.
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect place = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, button, buttons);
    // An empty rectangle means the style places no such button, so nothing is clicked.
    if (place.isEmpty())
        return false;
    QTest::mouseClick(buttons, Qt::LeftButton, Qt::NoModifier, place.center());
    return true;
}
