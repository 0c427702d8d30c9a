#include "screen.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/form.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime answers this; GCC ships no header that names it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// A screen opened and closed again and again, as a person does all day,
// leaves the heap where it was: nothing of a closed screen stays behind,
// neither in the program nor in what Qt keeps for it.

namespace {

// The bytes on the heap now, small blocks and mapped large ones alike. Under
// AddressSanitizer its allocator knows; freed blocks it keeps in quarantine
// are not counted. Otherwise the C library says, which counts as in use the
// freed blocks it keeps at hand for each thread unless told to keep none
// (GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as CTest runs this test).
qint64 HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}

// Lets a closed screen's windows go and the main window's queued updates
// run, as the event loop does between two clicks.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class tst_Memory : public QObject
{
    Q_OBJECT

private slots:
    void openingAndClosingScreens_leavesTheHeapAsItWas_data();
    void openingAndClosingScreens_leavesTheHeapAsItWas();
};

void tst_Memory::openingAndClosingScreens_leavesTheHeapAsItWas_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("closer"); // its own menu item, or the button that closes it
    QTest::addColumn<bool>("showFlag"); // Start, then Next: a flag picture shown before closing

    QTest::newRow("Help") << "mnuHelp1" << "frmHelp1" << "mnuExit" << false;
    QTest::newRow("Learn 1") << "mnuField1" << "Form2" << "xForm2" << false;
    QTest::newRow("Learn 1 with a flag shown") << "mnuField1" << "Form2" << "xForm2" << true;
    QTest::newRow("Learn 2") << "mnufield2" << "Form1" << "xform1" << false;
    QTest::newRow("Self Test") << "xself" << "Form3" << "xform3" << false;
    // The welcome screen closes with it and opens anew after OK.
    QTest::newRow("About") << "mnuAbout" << "frmAbout" << "cmdOK" << false;
}

void tst_Memory::openingAndClosingScreens_leavesTheHeapAsItWas()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, closer);
    QFETCH(bool, showFlag);
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    Settle();

    const auto cycle = [&] {
        main.MenuItem(item)->trigger();
        vb::Form *screen = main.OpenForm(form);
        QVERIFY(screen);
        Settle();
        if (showFlag) {
            MessageBoxes boxes;
            QTest::mouseClick(screen->Button(QStringLiteral("Command1")), Qt::LeftButton);
            QCOMPARE(boxes.count(), 1);
            QTest::mouseClick(screen->Button(QStringLiteral("Command2")), Qt::LeftButton);
            QVERIFY(!screen->Image(QStringLiteral("Image2"))->Picture().isNull());
        }
        if (QAction *exit = screen->MenuItem(closer))
            exit->trigger();
        else
            QTest::mouseClick(screen->Button(closer), Qt::LeftButton);
        Settle();
        QVERIFY(!main.OpenForm(form));
        QVERIFY(main.OpenForm(QStringLiteral("frmWelcome")));
    };

    // The first openings make what Qt makes once (fonts, the style's
    // pictures, the message box); from then on every cycle gives back all it
    // took.
    constexpr int WarmUp = 20;
    constexpr int Cycles = 100;
    for (int i = 0; i < WarmUp; ++i) {
        cycle();
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 before = HeapInUse();
    for (int i = 0; i < Cycles; ++i) {
        cycle();
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 grown = HeapInUse() - before;
    // A little slack for tables that grow in steps; a screen that left even
    // a few dozen bytes behind each time would be over it.
    constexpr qint64 Slack = 4 * 1024;
    if (grown > Slack)
        QFAIL(qPrintable(QStringLiteral("%1 openings and closings left %2 bytes more on the heap (%3 a time)")
                             .arg(Cycles)
                             .arg(grown)
                             .arg(grown / Cycles)));
    QVERIFY(!fresh.ended());
}

QUILLMERE_DESKTOP_TEST_MAIN(tst_Memory)
#include "tst_memory.moc"
