#include "catalogue/module1.h"

#include "platform/app.h"
#include "platform/end.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Module1 {

namespace {

// No state name comes near this; a longer line means the file is no list.
constexpr qint64 MaxLineBytes = 4096;

[[noreturn]] void Unreadable(const QString &path, const QString &what)
{
    platform::FailAndEnd(QStringLiteral("The state list \"%1\" %2.").arg(path, what));
}

// Splits one line into items at commas. Spaces around an item are dropped,
// and an item in double quotes loses its quotes and may hold commas.
QStringList SplitItems(const QString &line)
{
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted) {
            items.append(item.trimmed());
            item.clear();
        } else
            item.append(c);
    }
    items.append(item.trimmed());
    return items;
}

} // namespace

// The list is UTF-8 text, with or without a byte-order mark, with LF or CR LF
// line ends. Items end at a comma or a line end; blank lines are skipped.
// Only the first 50 items are read: whatever follows is never looked at.
void ReadStateList()
{
    const QString path = App::Path() + QStringLiteral("/LStates.txt");
    if (QFileInfo(path).isDir())
        Unreadable(path, QStringLiteral("is a folder, not a file"));

    QFile file(path); // closed when the reading ends, however it ends
    if (!file.open(QIODevice::ReadOnly))
        Unreadable(path, QStringLiteral("cannot be opened: %1").arg(file.errorString()));

    std::array<QString, StateCount> names;
    int count = 0;
    int lineNumber = 0;
    while (count < StateCount && !file.atEnd()) {
        QByteArray bytes = file.readLine(MaxLineBytes);
        ++lineNumber;
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            Unreadable(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        if (!bytes.endsWith('\n') && !file.atEnd())
            Unreadable(path, QStringLiteral("has a line %1 longer than %2 bytes").arg(lineNumber).arg(MaxLineBytes));
        if (lineNumber == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8(bytes);
        if (utf8.hasError())
            Unreadable(path, QStringLiteral("is not UTF-8 text (line %1)").arg(lineNumber));
        for (const QChar c : line)
            if (c.category() == QChar::Other_Control && c != u'\t')
                Unreadable(path, QStringLiteral("holds a control character on line %1").arg(lineNumber));
        if (line.trimmed().isEmpty())
            continue;

        for (const QString &item : SplitItems(line)) {
            if (count == StateCount)
                break;
            names[count++] = item;
        }
    }

    if (count < StateCount)
        Unreadable(path, QStringLiteral("holds %1 names where %2 are needed").arg(count).arg(StateCount));

    std::copy(names.begin(), names.end(), StateName.begin());
}

} // namespace Module1
