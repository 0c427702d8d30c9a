#include "catalogue/module1.h"

#include "platform/app.h"
#include "platform/end.h"
#include "platform/file.h"

#include <QFile>
#include <QStringDecoder>

namespace Module1 {

namespace {

// No state name comes near this; a longer line means the file is no list.
constexpr qint64 MaxLineBytes = 4096;

// The installed list ends its 50th name within 500 bytes, and fifty of the
// longest lines end within 205,000; a file that has not ended it by this
// point, however many blank lines it holds, is no list, and reading on a byte
// at a time would cost time without bound.
constexpr qint64 MaxListBytes = 256 * 1024;

[[noreturn]] void Unreadable(const QString &path, const QString &what)
{
    platform::FailAndEnd(QStringLiteral("The state list \"%1\" %2.").arg(path, what));
}

// The text of one item as it stands in the file, quotes and spaces included.
// Bytes that are not UTF-8, or a control character, refuse the list.
QString ItemText(const QByteArray &bytes, const QString &path, int line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        Unreadable(path, QStringLiteral("is not UTF-8 text (line %1)").arg(line));
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\t')
            Unreadable(path, QStringLiteral("holds a control character on line %1").arg(line));
    return text;
}

} // namespace

// The list is UTF-8 text, with or without a byte-order mark; LF, CR LF and a
// lone CR each end a line. Items end at a comma or a line end; blank lines are
// skipped, spaces around an item are dropped, and an item in double quotes
// loses its quotes and may hold commas. The file is read a byte at a time up
// to the end of the 50th item and no further, so whatever follows it is never
// looked at; that end must come within the first 256 KiB of the file. A name
// holding a folder separator is refused: every name becomes part of a
// picture's path, and such a name would lead out of the program's picture
// folders.
void ReadStateList()
{
    const QString path = App::Path() + QStringLiteral("/LStates.txt");
    QFile file(path); // closed when the reading ends, however it ends
    const QString problem = platform::OpenRegularFile(file);
    if (!problem.isEmpty())
        Unreadable(path, problem);
    if (file.peek(3) == "\xEF\xBB\xBF")
        file.skip(3);

    std::array<QString, StateCount> names;
    int count = 0;
    int line = 1;
    qint64 lineBytes = 0;
    bool commaOnLine = false;
    bool quoted = false;
    QByteArray item;
    while (count < StateCount) {
        char c = 0;
        const bool got = file.getChar(&c);
        if (!got && file.error() != QFileDevice::NoError)
            Unreadable(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        if (got && file.pos() > MaxListBytes)
            Unreadable(path, QStringLiteral("does not end its %1th name within its first %2 bytes")
                                 .arg(StateCount)
                                 .arg(MaxListBytes));
        const bool lineEnd = got && (c == '\n' || c == '\r');
        const bool comma = got && c == ',' && !quoted;
        if (got && !lineEnd) {
            // The comma that ends the 50th item is the last byte read, and
            // the line it ends is not looked at further.
            const bool last = comma && count == StateCount - 1;
            if (++lineBytes > MaxLineBytes && !last)
                Unreadable(path,
                           QStringLiteral("has a line %1 longer than %2 bytes").arg(line).arg(MaxLineBytes));
            if (c == '"')
                quoted = !quoted;
            if (!comma) {
                item.append(c);
                continue;
            }
        }

        // The item ends here: at a comma, a line end or the end of the file.
        const QString text = ItemText(item, path, line);
        const bool blankLine = !comma && !commaOnLine && text.trimmed().isEmpty();
        if (!blankLine) {
            const QString name = QString(text).remove(u'"').trimmed();
            if (name.contains(u'/') || name.contains(u'\\'))
                Unreadable(path,
                           QStringLiteral("holds a name with a slash or backslash on line %1").arg(line));
            names[count++] = name;
        }
        item.clear();
        if (comma)
            commaOnLine = true;
        if (!got)
            break;
        if (lineEnd) {
            // CR LF is one line end.
            char next = 0;
            if (c == '\r' && count < StateCount && file.getChar(&next) && next != '\n')
                file.ungetChar(next);
            ++line;
            lineBytes = 0;
            quoted = false;
            commaOnLine = false;
        }
    }

    if (count < StateCount)
        Unreadable(path, QStringLiteral("holds %1 names where %2 are needed").arg(count).arg(StateCount));

    std::copy(names.begin(), names.end(), StateName.begin());
}

} // namespace Module1
