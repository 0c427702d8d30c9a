/*
 * Checks Module1's shared state through QTest: its three shuffles, the values it starts from, how
 * it reads the state list file LStates.txt, and how it builds flag picture paths. Each test opens
 * with a FreshProgram, and the zero-value test expects Module1's globals to read as zero right
 * after one. ProgramFolder writes or removes the list file before ReadStateList runs, and
 * MessageBoxes records the text and caption of every box shown. A bad list is detected by catching
 * platform::ProgramEnded and then asking the FreshProgram whether the program ended and with what
 * status.
 */
#include "catalogue/module1.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/app.h"
#include "platform/end.h"

#include <QSet>
#include <QTest>

#include <algorithm>

// Data-driven QTest slots: each _data slot fills the rows that the slot of the same name then runs
// once per row.
class tst_Catalogue : public QObject
{
    Q_OBJECT

private slots:
    void shuffle_leavesPermutationAndSpareSlot_data();
    void shuffle_leavesPermutationAndSpareSlot();
    void unsetValues_readAsZeroAndEmpty();

    void readStateList_readsFirstFiftyItems_data();
    void readStateList_readsFirstFiftyItems();
    void readStateList_badListEndsProgramAndKeepsOldNames_data();
    void readStateList_badListEndsProgramAndKeepsOldNames();
    void readStateList_folderInPlaceOfListEndsProgram();
    void readStateList_secondReadingReplacesFirst();

    void flagPicturePath_joinsFolderNameAndSuffix();
};

namespace {
using Shuffle = void (*)();

// Puts lineEnd between neighbouring names but not after the last, and returns UTF-8 bytes; e.g.
// {"Ohio","Utah"} with the default gives "Ohio\nUtah", and with "," gives "Ohio,Utah".
QByteArray Lines(const QStringList &names, const char *lineEnd = "\n")
{
    return names.join(QString::fromLatin1(lineEnd)).toUtf8();
}

} // namespace

// The row value picks which array and shuffle the test checks; the switch below maps 0 and 1 and
// sends every other value to the answer slots.
void tst_Catalogue::shuffle_leavesPermutationAndSpareSlot_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("ShuffleStates") << 0;
    QTest::newRow("ShuffleNameSlots") << 1;
    QTest::newRow("ShuffleAnswerSlots") << 2;
}

void tst_Catalogue::shuffle_leavesPermutationAndSpareSlot()
{
    QFETCH(int, table);
    FreshProgram fresh;
    // A canary in the spare slot shows any write to it; stale values in the
    // used cells show a call that does not replace the whole order.
    const auto check = [](auto &cells, int n, Shuffle shuffle) {
        // Filling every cell, the spare one included, means any cell the shuffle leaves alone
        // still reads 99 afterwards.
        cells.fill(99);
        cells[n] = 777;
        QSet<QVector<int>> orders;
        // Over 200 calls a working shuffle should draw more than one order; if every call gives
        // the same order, the check after the loop fails.
        for (int call = 0; call < 200; ++call) {
            shuffle();
            QVERIFY(IsOrderOf(cells, n));
            QCOMPARE(cells[n], 777);
            // Only the first n cells form the order, so the spare slot never adds to the count of
            // distinct orders.
            orders.insert(QVector<int>(cells.begin(), cells.begin() + n));
        }
        QVERIFY2(orders.size() > 1, "every call drew the same order");
    };
    switch (table) {
    case 0:
        // Each array has n used cells and one spare cell at index n: 50 for the states, 5 for the
        // name slots, 4 for the answer slots.
        check(Module1::StateOrder, 50, &Module1::ShuffleStates);
        break;
    case 1:
        check(Module1::NameSlot, 5, &Module1::ShuffleNameSlots);
        break;
    default:
        check(Module1::AnswerSlot, 4, &Module1::ShuffleAnswerSlots);
        break;
    }
}

void tst_Catalogue::unsetValues_readAsZeroAndEmpty()
{
    FreshProgram fresh;
    QVERIFY(Module1::AlphaPos != 49);
    // RandomPos + 1 equals 1 only when RandomPos is 0.
    QCOMPARE(Module1::RandomPos + 1, 1);
    QVERIFY(std::all_of(Module1::StateOrder.begin(), Module1::StateOrder.end(), [](int v) { return v == 0; }));
    // Slots 50 to 52 lie past the fifty names and must start out empty.
    for (int slot = 50; slot <= 52; ++slot)
        QVERIFY(Module1::StateName[slot].isEmpty());
}

// Every row lays out the same fifty names from ProgramFolder::States() differently, and each
// layout must read back as exactly those names.
void tst_Catalogue::readStateList_readsFirstFiftyItems_data()
{
    const QStringList states = ProgramFolder::States();
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("one name a line, no line end after the last") << Lines(states);
    QTest::newRow("line end after the last") << Lines(states) + "\n";
    // Items after the fiftieth are ignored, not refused, even when a later line holds two of them
    // separated by a comma.
    QTest::newRow("more items after the fiftieth") << Lines(states) + "\nPuerto Rico\nGuam,Ohio\n";
    QTest::newRow("CR LF line ends") << Lines(states, "\r\n") + "\r\n";
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + Lines(states);
    QTest::newRow("commas on one line") << Lines(states, ",");
    // The first 25 names are separated by a space, blank lines and a tab, and the other 25 by a
    // comma and spaces, with blank lines before and after the whole list.
    QTest::newRow("blank lines and spaces around items")
        << "\n  " + Lines(states.mid(0, 25), " \n\n\t") + "\n\n" + Lines(states.mid(25), ",  ") + "\n\n";
    // Joining with quote, LF, quote closes one name and opens the next, and the outer literals add
    // the first opening quote and the last closing one.
    QTest::newRow("items in quotes") << "\"" + Lines(states, "\"\n\"") + "\"";
}

void tst_Catalogue::readStateList_readsFirstFiftyItems()
{
    QFETCH(QByteArray, content);
    FreshProgram fresh;
    MessageBoxes boxes;
    ProgramFolder folder(ProgramFolder::States(), false);
    folder.writeList(content);

    Module1::ReadStateList();

    // A good list must not show any message box.
    QCOMPARE(boxes.count(), 0);
    const QStringList states = ProgramFolder::States();
    for (int slot = 0; slot < 50; ++slot)
        QCOMPARE(Module1::StateName[slot], states[slot]);
    // Items past the fiftieth never spill into slots 50 to 52.
    for (int slot = 50; slot <= 52; ++slot)
        QVERIFY(Module1::StateName[slot].isEmpty());
}

// Each row gives the file content, whether the file exists at all, and a phrase the single message
// box must contain.
void tst_Catalogue::readStateList_badListEndsProgramAndKeepsOldNames_data()
{
    const QStringList states = ProgramFolder::States();
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("complaint");

    // With present false the content is never written; the test removes the file instead.
    QTest::newRow("missing") << QByteArray() << false << "cannot be opened";
    QTest::newRow("empty") << QByteArray() << true << "holds 0 names where 50 are needed";
    QTest::newRow("49 names") << Lines(states.mid(0, 49)) + "\n" << true << "holds 49 names where 50 are needed";
    QTest::newRow("not UTF-8") << QByteArray("Alabama\n\xFF\xFE\x80garbage\n") << true << "is not UTF-8 text (line 2)";
    // The explicit length of 14 keeps the zero byte and the two bytes after it; built from the
    // literal alone, the QByteArray would stop at the zero byte.
    QTest::newRow("binary garbage") << QByteArray("Alabama\n\x01\x02\x03\x00\x04\n", 14) << true << "holds a control character on line 2";
    // 1 << 20 gives 1,048,576 bytes of 'A' and no line end, far past the 4096-byte limit named in
    // the expected message.
    QTest::newRow("one huge line") << QByteArray(1 << 20, 'A') << true << "has a line 1 longer than 4096 bytes";
}

void tst_Catalogue::readStateList_badListEndsProgramAndKeepsOldNames()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(QString, complaint);
    FreshProgram fresh;
    MessageBoxes boxes;
    ProgramFolder folder(ProgramFolder::States(), false);
    if (present)
        folder.writeList(content);
    else
        folder.remove(QStringLiteral("LStates.txt"));
    // Marking every slot "old" lets the last check prove that a refused list writes nothing into
    // StateName.
    Module1::StateName.fill(QStringLiteral("old"));

    // ReadStateList ends the program by throwing platform::ProgramEnded; catching it here lets the
    // test look at the state it left behind.
    bool unwound = false;
    try {
        Module1::ReadStateList();
    } catch (const platform::ProgramEnded &) {
        unwound = true;
    }

    QVERIFY(unwound);
    QVERIFY(fresh.ended());
    // A refused list must end the program with a nonzero status.
    QVERIFY(fresh.status() != 0);
    QCOMPARE(boxes.count(), 1);
    // The message must give the list file's full path as well as the complaint.
    QVERIFY2(boxes.last().contains(folder.file(QStringLiteral("LStates.txt"))), qPrintable(boxes.last()));
    QVERIFY2(boxes.last().contains(complaint), qPrintable(boxes.last()));
    QCOMPARE(boxes.captions().last(), QStringLiteral("Quillmere"));
    QVERIFY(std::all_of(Module1::StateName.begin(), Module1::StateName.end(),
                        [](const QString &name) { return name == QLatin1String("old"); }));
}

void tst_Catalogue::readStateList_folderInPlaceOfListEndsProgram()
{
    FreshProgram fresh;
    MessageBoxes boxes;
    ProgramFolder folder(ProgramFolder::States(), false);
    folder.remove(QStringLiteral("LStates.txt"));
    // A directory with the list file's name stands where the file should be.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("LStates.txt")));

    QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded, Module1::ReadStateList());
    QVERIFY(fresh.status() != 0);
    QVERIFY2(boxes.last().contains(QStringLiteral("is a folder")), qPrintable(boxes.last()));
}

// Reads the list once, rewrites one name and reads again: slot 7 must take the new name and slot 8
// must still hold its old one, so the second read replaces the first rather than keeping it.
void tst_Catalogue::readStateList_secondReadingReplacesFirst()
{
    FreshProgram fresh;
    ProgramFolder folder(ProgramFolder::States(), false);
    Module1::ReadStateList();
    QStringList renamed = ProgramFolder::States();
    renamed[7] = QStringLiteral("Delaware State");
    folder.writeList(Lines(renamed));

    Module1::ReadStateList();

    QCOMPARE(Module1::StateName[7], QStringLiteral("Delaware State"));
    QCOMPARE(Module1::StateName[8], QStringLiteral("Florida"));
}

// The expected paths show the parts joined with nothing in between and the backslashes of the
// folder argument kept as given: "/opt/quillmere" + "\\YFlags\\" + "New York" + "2.bmp".
void tst_Catalogue::flagPicturePath_joinsFolderNameAndSuffix()
{
    App::SetPathForTesting(QStringLiteral("/opt/quillmere"));
    QCOMPARE(Module1::FlagPicturePath("\\TFlags\\", QString(), "3.bmp"), QStringLiteral("/opt/quillmere\\TFlags\\3.bmp"));
    QCOMPARE(Module1::FlagPicturePath("\\YFlags\\", "New York", "2.bmp"),
             QStringLiteral("/opt/quillmere\\YFlags\\New York2.bmp"));
    // The four folder and suffix pairs must give four distinct paths for the same state.
    const QSet<QString> paths = {
        Module1::FlagPicturePath("\\YFlags\\", "Ohio", "2.bmp"),
        Module1::FlagPicturePath("\\ZFlags\\", "Ohio", ".bmp"),
        Module1::FlagPicturePath("\\TFlags\\", "Ohio", "3.bmp"),
        Module1::FlagPicturePath("\\XFlags\\", "Ohio", ".bmp"),
    };
    QCOMPARE(paths.size(), 4);
    // Clears the test path so that later tests do not see it.
    App::SetPathForTesting(QString());
}

QTEST_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
