#pragma once

#include <QRgb>
#include <QStringList>
#include <QTemporaryDir>

// A program folder made for one test: a state list and the four picture
// folders with a small, distinct bitmap for every state. The program reads it
// in place of the folder of its own file.
class ProgramFolder
{
public:
    // The 50 states, in list order.
    static QStringList States();

    // With pictures = false only the list is written.
    explicit ProgramFolder(const QStringList &names = States(), bool pictures = true);
    ~ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const;
    // Writes a file of the folder anew with exactly these bytes.
    void write(const QString &relative, const QByteArray &content) const;
    void writeList(const QByteArray &content) const;
    void remove(const QString &relative) const;
    // The state whose picture is shown: every bitmap's colour encodes its
    // folder and list slot, so a test can tell which file a box holds.
    static QRgb colourOf(int folder, int slot);

private:
    QTemporaryDir m_dir;
};
