#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;

// Answers every message box the program shows, as a user would: it waits for
// the box to come up, reads it, and clicks its OK button. Tests read what was
// shown, and may look at the screen while a box is still open.
class MessageBoxes : public QObject
{
    Q_OBJECT
public:
    MessageBoxes();
    ~MessageBoxes() override;

    QStringList texts() const { return m_texts; }
    QStringList captions() const { return m_captions; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    int count() const { return int(m_texts.size()); }
    void clear();

    // Runs while the box is still open, before OK is clicked.
    void whileOpen(std::function<void(QMessageBox *)> look) { m_look = std::move(look); }

private:
    void answer();

    QTimer m_timer;
    QStringList m_texts;
    QStringList m_captions;
    std::function<void(QMessageBox *)> m_look;
};
