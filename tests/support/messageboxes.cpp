/*
 * A zero-interval timer checks on every pass of the event loop for an open modal message box. It
 * records the box's text and caption, runs the whileOpen callback, then clicks OK.
 */
#include "messageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

MessageBoxes::MessageBoxes()
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxes::answer);
    m_timer.start();
}

MessageBoxes::~MessageBoxes() = default;

void MessageBoxes::clear()
{
    m_texts.clear();
    m_captions.clear();
}

void MessageBoxes::answer()
{
    // Other modal widgets, such as dialogs, are left alone.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_texts.append(box->text());
    m_captions.append(box->windowTitle());
    if (m_look)
        m_look(box);
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    // A failed check returns here, so a box without OK stays open.
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}
