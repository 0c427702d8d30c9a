#include "screen.h"
#include "user.h"

#include "bitmaps.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "catalogue/module1.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <random>

#include <sys/stat.h>

// Broken program folders fed to the program's own loading paths, through
// the screens as a person opens and uses them. Every case ends the program
// the one way the program ends on a failure: a message that names the file
// and what is wrong with it, then the end with a non-zero status. Never a
// crash or a hang, never a screen shown on a refused list, never a list used
// in part.

namespace {

// Longer than any time the program needs for these steps, far shorter than
// reading the whole of a very large file.
constexpr qint64 TimeBudgetMs = 5000;

// Bigger than any buffer a reader could hold: a reader that looked at all of
// it would run for minutes or fail for want of memory. Sparse, so it costs
// no disk.
constexpr qint64 VeryLarge = qint64(4) << 30;

enum class ListBreak {
    Missing,
    Empty,
    FortyNineNames,
    BinaryGarbage,
    VeryLargeOneLine,
    Folder,
    Pipe,
    LinkToDevZero,
    NameWithSlash,
    NameWithBackslash,
    LineOf4097Bytes,
    BlankLinesBeforeNames,
};
enum class PictureBreak {
    Missing,
    ZeroBytes,
    Truncated,
    OtherFormat,
    HugeHeader,
    FolderMissing,
    RunLengthCutShort,
    RunLengthHugeClaim,
    Pipe,
};

const QList<QRgb> FourColours = {qRgb(0x20, 0x40, 0x60), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// An 8 x 4 picture at 8 bits a pixel, each row one run and its line end,
// the file ending after the second row.
QByteArray RunLengthCutShort()
{
    const QByteArray whole = QByteArray::fromHex("0801 0000 0802 0000 0803 0000 0801 0000 0001");
    return bitmaps::RunLength(8, 8, 4, FourColours, whole.left(8));
}

// A file of about 1 KiB, most of it the palette, that claims a picture of
// 4096 x 8191 pixels and ends it at once.
QByteArray RunLengthHugeClaim()
{
    return bitmaps::RunLength(8, 4096, 8191, QList<QRgb>(256, qRgb(0, 0, 0)), QByteArray::fromHex("0001"));
}

QByteArray Lines(const QStringList &names)
{
    return names.join(u'\n').toUtf8() + '\n';
}

// A pipe that no one writes to: a reader that opened it would wait for good.
void MakePipe(const QString &path)
{
    QFile::remove(path);
    QVERIFY2(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0, qPrintable(path));
}

// Names unlike the installed ones, so that a list used in part would show.
QStringList OtherNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Not %1").arg(ProgramFolder::States().at(i));
    return names;
}

void BreakList(const ProgramFolder &folder, ListBreak how)
{
    const QString list = folder.file(QStringLiteral("LStates.txt"));
    switch (how) {
    case ListBreak::Missing:
        folder.remove(QStringLiteral("LStates.txt"));
        break;
    case ListBreak::Empty:
        folder.writeList(QByteArray());
        break;
    case ListBreak::FortyNineNames:
        folder.writeList(Lines(OtherNames(49)));
        break;
    case ListBreak::BinaryGarbage: {
        std::mt19937 bytes(20240611);
        QByteArray garbage(64 * 1024, '\0');
        for (char &c : garbage)
            c = char(bytes() & 0xFF);
        folder.writeList(garbage);
        break;
    }
    case ListBreak::VeryLargeOneLine: {
        folder.writeList(QByteArrayLiteral("Not Alabama"));
        QFile file(list);
        QVERIFY(file.resize(VeryLarge));
        break;
    }
    case ListBreak::Folder:
        folder.remove(QStringLiteral("LStates.txt"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("LStates.txt")));
        break;
    case ListBreak::Pipe:
        MakePipe(list);
        break;
    case ListBreak::LinkToDevZero:
        folder.remove(QStringLiteral("LStates.txt"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
        break;
    case ListBreak::NameWithSlash:
    case ListBreak::NameWithBackslash: {
        // A name that would take the screens' pictures from outside the
        // program folder.
        QStringList names = OtherNames(50);
        names[2] = how == ListBreak::NameWithSlash ? QStringLiteral("../../../../tmp/x/Evil")
                                                   : QStringLiteral("..\\..\\Evil");
        folder.writeList(Lines(names));
        break;
    }
    case ListBreak::LineOf4097Bytes:
        folder.writeList("Not Alabama" + QByteArray(4097 - 11, ' ') + '\n' + Lines(OtherNames(50).mid(1)));
        break;
    case ListBreak::BlankLinesBeforeNames:
        folder.writeList(QByteArray(20 << 20, '\n') + Lines(OtherNames(50)));
        break;
    }
}

void BreakPictures(const ProgramFolder &folder, const QString &pictureFolder, PictureBreak how)
{
    if (how == PictureBreak::FolderMissing) {
        folder.remove(pictureFolder);
        QVERIFY(!QFileInfo::exists(folder.file(pictureFolder)));
        return;
    }
    // Every picture of the folder, so that whichever state comes first in a
    // random order meets the break.
    const QStringList files = QDir(folder.file(pictureFolder)).entryList(QDir::Files);
    QCOMPARE(files.size(), 50);
    for (const QString &name : files) {
        const QString path = folder.file(pictureFolder + u'/' + name);
        QFile file(path);
        switch (how) {
        case PictureBreak::Missing:
            QVERIFY(file.remove());
            break;
        case PictureBreak::ZeroBytes:
            QVERIFY(file.resize(0));
            break;
        case PictureBreak::Truncated:
            // The header intact, half of the rows gone.
            QVERIFY(file.resize(file.size() / 2));
            break;
        case PictureBreak::OtherFormat: {
            const QImage picture(path, "BMP");
            QVERIFY(!picture.isNull());
            QVERIFY(picture.save(path, "PNG"));
            break;
        }
        case PictureBreak::HugeHeader: {
            // The info header's width and height, 32 bits each, least
            // significant byte first, at bytes 18 and 22.
            QVERIFY(file.open(QIODevice::ReadWrite));
            const char huge[4] = {char(0x60), char(0xEA), 0, 0}; // 60000
            QVERIFY(file.seek(18) && file.write(huge, 4) == 4);
            QVERIFY(file.seek(22) && file.write(huge, 4) == 4);
            break;
        }
        case PictureBreak::Pipe:
            MakePipe(path);
            break;
        case PictureBreak::FolderMissing:
            break;
        case PictureBreak::RunLengthCutShort:
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(RunLengthCutShort()) > 0);
            break;
        case PictureBreak::RunLengthHugeClaim:
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(RunLengthHugeClaim()) > 0);
            break;
        }
    }
}

// The whole program over a program folder made for the test, started as the
// program starts, with every message box answered as a person would.
struct Program
{
    Program() { main.Start(); user::Settle(); }

    vb::Form *form(const QString &name) const { return main.OpenForm(name); }
    bool pick(const QString &caption)
    {
        const bool picked = user::PickMenu(main, caption);
        user::Settle();
        return picked;
    }
    bool click(const QString &screen, const QString &control)
    {
        vb::Form *f = form(screen);
        const bool clicked = f && user::Click(f->Control(control));
        user::Settle();
        return clicked;
    }
    bool anyWindowOf(const QString &screen) const
    {
        for (QMdiSubWindow *window : main.Workspace()->subWindowList())
            if (window->widget() && window->widget()->objectName() == screen)
                return true;
        return false;
    }

    FreshProgram fresh;
    ProgramFolder folder;
    MessageBoxes boxes;
    MDIForm1 main;
};

// How the message names the failure: the file, one of these words for what
// is wrong with it, and last that the program now closes.
void CheckFailureMessage(const MessageBoxes &boxes, const QString &file, const QStringList &whatIsWrong)
{
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.captions().first(), QStringLiteral("Quillmere"));
    const QString text = boxes.last();
    QVERIFY2(text.contains(file), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(".\n\nQuillmere will now close.")), qPrintable(text));
    bool says = false;
    for (const QString &words : whatIsWrong)
        says = says || text.contains(words);
    QVERIFY2(says, qPrintable(QStringLiteral("\"%1\" says none of: %2").arg(text, whatIsWrong.join(" | "))));
}

} // namespace

class tst_BadInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void brokenList_endsProgramBeforeScreenShows_data();
    void brokenList_endsProgramBeforeScreenShows();
    void veryLargeList_readsOnlyTheFirstFiftyNames();
    void listAtTheEdgesOfItsRules_isRead_data();
    void listAtTheEdgesOfItsRules_isRead();
    void listEndingAtItsByteLimit_isReadAndOneBytePastIsRefused_data();
    void listEndingAtItsByteLimit_isReadAndOneBytePastIsRefused();
    void brokenPicture_endsProgramAtNext_data();
    void brokenPicture_endsProgramAtNext();
    void compressedPicture_showsWhatItHoldsAndFirstColourElsewhere_data();
    void compressedPicture_showsWhatItHoldsAndFirstColourElsewhere();
};

void tst_BadInput::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_BadInput::brokenList_endsProgramBeforeScreenShows_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("how"); // ListBreak
    QTest::addColumn<QStringList>("whatIsWrong");

    const struct
    {
        const char *name;
        ListBreak how;
        QStringList whatIsWrong;
    } breaks[] = {
        {"missing", ListBreak::Missing, {"cannot be opened"}},
        {"empty", ListBreak::Empty, {"holds 0 names"}},
        {"49 names", ListBreak::FortyNineNames, {"holds 49 names"}},
        {"binary garbage", ListBreak::BinaryGarbage, {"not UTF-8", "control character", "longer than"}},
        {"4 GiB without a line end", ListBreak::VeryLargeOneLine, {"longer than"}},
        {"a folder", ListBreak::Folder, {"is a folder, not a regular file"}},
        {"a pipe", ListBreak::Pipe, {"is a pipe, not a regular file"}},
        {"a link to /dev/zero", ListBreak::LinkToDevZero, {"is a device, not a regular file"}},
        {"a name with /", ListBreak::NameWithSlash, {"holds a name with a slash or backslash on line 3"}},
        {"a name with \\", ListBreak::NameWithBackslash, {"holds a name with a slash or backslash on line 3"}},
        {"a line of 4097 bytes", ListBreak::LineOf4097Bytes, {"has a line 1 longer than 4096 bytes"}},
        {"20 MiB of blank lines, then 50 names", ListBreak::BlankLinesBeforeNames,
         {"does not end its 50th name within its first 262144 bytes"}},
    };
    const struct
    {
        const char *menuItem;
        const char *screen;
    } screens[] = {{"Learn 1", "Form2"}, {"Learn 2", "Form1"}, {"Self Test", "Form3"}};

    for (const auto &b : breaks)
        for (const auto &s : screens)
            QTest::addRow("%s, %s", b.name, s.menuItem) << s.menuItem << s.screen << int(b.how) << b.whatIsWrong;
}

void tst_BadInput::brokenList_endsProgramBeforeScreenShows()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, screen);
    QFETCH(int, how);
    QFETCH(QStringList, whatIsWrong);

    Program p;
    // A good reading first, so that a refused list used in part would show
    // in the names.
    QVERIFY(p.pick(QStringLiteral("Learn 1")));
    QVERIFY(p.form(QStringLiteral("Form2")));
    QVERIFY(p.pick(QStringLiteral("Exit")));
    QVERIFY(!p.form(QStringLiteral("Form2")));
    const QStringList names(Module1::StateName.begin(), Module1::StateName.end());
    QCOMPARE(names.mid(0, 50), ProgramFolder::States());

    BreakList(p.folder, ListBreak(how));
    if (QTest::currentTestFailed())
        return;

    QElapsedTimer clock;
    clock.start();
    QVERIFY(p.pick(menuItem));
    QVERIFY2(clock.elapsed() < TimeBudgetMs, qPrintable(QString::number(clock.elapsed())));

    CheckFailureMessage(p.boxes, p.folder.file(QStringLiteral("LStates.txt")), whatIsWrong);
    QVERIFY(p.fresh.ended());
    QCOMPARE(p.fresh.status(), 1);
    QVERIFY(!p.form(screen));
    QVERIFY(!p.anyWindowOf(screen));
    QCOMPARE(QStringList(Module1::StateName.begin(), Module1::StateName.end()), names);
}

void tst_BadInput::veryLargeList_readsOnlyTheFirstFiftyNames()
{
    Program p;
    QStringList names = ProgramFolder::States();
    names.first() = QStringLiteral("Alabama Again"); // told apart from the list made with the folder
    p.folder.writeList(Lines(names));
    QFile list(p.folder.file(QStringLiteral("LStates.txt")));
    QVERIFY(list.resize(VeryLarge));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(p.pick(QStringLiteral("Learn 1")));
    QVERIFY2(clock.elapsed() < TimeBudgetMs, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(p.form(QStringLiteral("Form2")));
    QVERIFY(!p.fresh.ended());
    QCOMPARE(p.boxes.count(), 0);
    QCOMPARE(QStringList(Module1::StateName.begin(), Module1::StateName.begin() + 50), names);
}

void tst_BadInput::listAtTheEdgesOfItsRules_isRead_data()
{
    QTest::addColumn<QByteArray>("content");

    QStringList names = ProgramFolder::States();
    names.first() = QStringLiteral("Alabama Again"); // told apart from the list made with the folder
    const QByteArray longest = names.first().toUtf8() + QByteArray(4096 - names.first().size(), ' ');
    const QStringList rest = names.mid(1);
    QTest::newRow("a line of 4096 bytes, LF") << longest + '\n' + Lines(rest);
    QTest::newRow("a line of 4096 bytes, CR LF") << longest + "\r\n" + rest.join("\r\n").toUtf8() + "\r\n";
    QTest::newRow("CR line ends") << names.join(u'\r').toUtf8() + '\r';
    const QByteArray oneLine = names.join(u',').toUtf8();
    QTest::newRow("all on a line of 4096 bytes to the 50th item, more after it")
        << oneLine + QByteArray(4096 - oneLine.size(), ' ') + ",Puerto Rico\n";
    QTest::newRow("no UTF-8, a control character and a long line after the 50th item")
        << names.join(u'\n').toUtf8() + ",\xFF\x01" + QByteArray(8192, 'x') + "\n\xFE\n";
}

void tst_BadInput::listAtTheEdgesOfItsRules_isRead()
{
    QFETCH(QByteArray, content);
    Program p;
    p.folder.writeList(content);

    QVERIFY(p.pick(QStringLiteral("Learn 1")));

    QVERIFY(p.form(QStringLiteral("Form2")));
    QVERIFY(!p.fresh.ended());
    QCOMPARE(p.boxes.count(), 0);
    QStringList names = ProgramFolder::States();
    names.first() = QStringLiteral("Alabama Again");
    QCOMPARE(QStringList(Module1::StateName.begin(), Module1::StateName.begin() + 50), names);
}

void tst_BadInput::listEndingAtItsByteLimit_isReadAndOneBytePastIsRefused_data()
{
    QTest::addColumn<int>("end"); // the byte that ends the 50th name, counted from 1
    QTest::addColumn<bool>("read");

    QTest::newRow("blank lines before the names, the 50th ending at byte 262144") << 262144 << true;
    QTest::newRow("blank lines before the names, the 50th ending at byte 262145") << 262145 << false;
}

void tst_BadInput::listEndingAtItsByteLimit_isReadAndOneBytePastIsRefused()
{
    QFETCH(int, end);
    QFETCH(bool, read);
    Program p;
    QStringList names = ProgramFolder::States();
    names.first() = QStringLiteral("Alabama Again"); // told apart from the list made with the folder
    const QByteArray list = Lines(names);
    p.folder.writeList(QByteArray(end - list.size(), '\n') + list);
    const QStringList before(Module1::StateName.begin(), Module1::StateName.end());

    QVERIFY(p.pick(QStringLiteral("Learn 1")));

    if (read) {
        QVERIFY(p.form(QStringLiteral("Form2")));
        QVERIFY(!p.fresh.ended());
        QCOMPARE(p.boxes.count(), 0);
        QCOMPARE(QStringList(Module1::StateName.begin(), Module1::StateName.begin() + 50), names);
    } else {
        CheckFailureMessage(p.boxes, p.folder.file(QStringLiteral("LStates.txt")),
                            {"does not end its 50th name within its first 262144 bytes"});
        QVERIFY(p.fresh.ended());
        QCOMPARE(p.fresh.status(), 1);
        QVERIFY(!p.anyWindowOf(QStringLiteral("Form2")));
        QCOMPARE(QStringList(Module1::StateName.begin(), Module1::StateName.end()), before);
    }
}

void tst_BadInput::brokenPicture_endsProgramAtNext_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QString>("pictureFolder");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("how"); // PictureBreak
    QTest::addColumn<QString>("whatIsWrong");

    const struct
    {
        const char *name;
        PictureBreak how;
        const char *whatIsWrong;
    } breaks[] = {
        {"missing", PictureBreak::Missing, "was not found"},
        {"zero bytes", PictureBreak::ZeroBytes, "is empty"},
        {"truncated", PictureBreak::Truncated, "is cut short"},
        {"PNG under a .bmp name", PictureBreak::OtherFormat, "is not a Windows bitmap"},
        {"header of 60000 x 60000", PictureBreak::HugeHeader, "60000 x 60000 pixels, too large to show"},
        {"picture folder missing", PictureBreak::FolderMissing, "was not found"},
        {"RLE8 cut short", PictureBreak::RunLengthCutShort, "is cut short"},
        {"RLE8 of 1 KiB claiming 4096 x 8191", PictureBreak::RunLengthHugeClaim,
         "4096 x 8191 pixels, too large to show"},
        {"a pipe", PictureBreak::Pipe, "is a pipe, not a regular file"},
    };
    // Where each screen and method takes its flags from.
    const struct
    {
        const char *name;
        const char *menuItem;
        const char *screen;
        const char *start;
        bool random;
        const char *folder;
        const char *suffix;
    } routes[] = {
        {"Learn 1 Alphabetic", "Learn 1", "Form2", "Command1", false, "YFlags", "2.bmp"},
        {"Learn 1 Random", "Learn 1", "Form2", "Command1", true, "ZFlags", ".bmp"},
        {"Learn 2 Alphabetic", "Learn 2", "Form1", "Command4", false, "TFlags", "3.bmp"},
        {"Learn 2 Random", "Learn 2", "Form1", "Command4", true, "XFlags", ".bmp"},
        {"Self Test Alphabetic", "Self Test", "Form3", "Command1", false, "ZFlags", ".bmp"},
        {"Self Test Random", "Self Test", "Form3", "Command1", true, "ZFlags", ".bmp"},
    };

    for (const auto &b : breaks)
        for (const auto &r : routes)
            QTest::addRow("%s, %s", b.name, r.name) << r.menuItem << r.screen << r.start << r.random << r.folder
                                                     << r.suffix << int(b.how) << b.whatIsWrong;
}

void tst_BadInput::brokenPicture_endsProgramAtNext()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, screen);
    QFETCH(QString, start);
    QFETCH(bool, random);
    QFETCH(QString, pictureFolder);
    QFETCH(QString, suffix);
    QFETCH(int, how);
    QFETCH(QString, whatIsWrong);

    Program p;
    QVERIFY(p.pick(menuItem));
    QVERIFY(p.form(screen));
    if (random)
        QVERIFY(p.click(screen, QStringLiteral("Option4")));
    BreakPictures(p.folder, pictureFolder, PictureBreak(how));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(p.click(screen, start));
    QCOMPARE(p.boxes.count(), 1); // Start's own message
    p.boxes.clear();

    QElapsedTimer clock;
    clock.start();
    QVERIFY(p.click(screen, QStringLiteral("Command2")));
    QVERIFY2(clock.elapsed() < TimeBudgetMs, qPrintable(QString::number(clock.elapsed())));

    // The first flag of the pass after Start: the first of the list, or the
    // first of the random order that Start drew.
    const int slot = random ? Module1::StateOrder[0] : 0;
    const QString file = QStringLiteral("%1/%2/%3%4").arg(p.folder.path(), pictureFolder,
                                                          ProgramFolder::States().at(slot), suffix);
    QVERIFY2(p.fresh.ended(), qPrintable(QStringLiteral("%1 was shown").arg(file)));
    QCOMPARE(p.fresh.status(), 1);
    CheckFailureMessage(p.boxes, file, {whatIsWrong});
}

void tst_BadInput::compressedPicture_showsWhatItHoldsAndFirstColourElsewhere_data()
{
    QTest::addColumn<QByteArray>("bitmap");
    QTest::addColumn<QImage>("expected");

    // From the bottom row up: a run of three, a jump two right and one up, a
    // run of two, a line end, three pixels stored as they are (and a byte to
    // keep to whole words), then the end of the picture with a row to go.
    QTest::newRow("RLE8 with a jump and an early end")
        << bitmaps::RunLength(8, 8, 4, FourColours,
                              QByteArray::fromHex("0301 00020201 0202 0000 000301020300 0001"))
        << bitmaps::Drawn({"00000000", "12300000", "00000220", "11100000"}, FourColours);

    // Two pixels to a byte: a run of five alternating 1 and 2, then five
    // pixels stored as they are, in three bytes and one to keep to words.
    const QList<QRgb> eight = {qRgb(0, 0, 0),     qRgb(128, 0, 0), qRgb(0, 128, 0),   qRgb(0, 0, 128),
                               qRgb(128, 128, 0), qRgb(0, 128, 128), qRgb(128, 0, 128), qRgb(255, 255, 255)};
    QTest::newRow("RLE4 whole")
        << bitmaps::RunLength(4, 5, 2, eight, QByteArray::fromHex("0512 0000 000534567000 0000 0001"))
        << bitmaps::Drawn({"34567", "12121"}, eight);
}

void tst_BadInput::compressedPicture_showsWhatItHoldsAndFirstColourElsewhere()
{
    QFETCH(QByteArray, bitmap);
    QFETCH(QImage, expected);

    Program p;
    QVERIFY(p.pick(QStringLiteral("Learn 1")));
    p.folder.write(QStringLiteral("YFlags/Alabama2.bmp"), bitmap);
    QVERIFY(p.click(QStringLiteral("Form2"), QStringLiteral("Command1")));
    p.boxes.clear(); // Start's own message
    QVERIFY(p.click(QStringLiteral("Form2"), QStringLiteral("Command2")));

    QVERIFY(!p.fresh.ended());
    QCOMPARE(p.boxes.count(), 0);
    const QImage shown = p.form(QStringLiteral("Form2"))->Image(QStringLiteral("Image2"))->Picture().toImage();
    const QString difference = bitmaps::Difference(shown, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QUILLMERE_DESKTOP_TEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
