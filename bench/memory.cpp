// The memory of Quillmere across screens: opens and closes one screen from
// the real main window's menu, over and over, and prints the resident memory
// and the heap in use after given numbers of cycles.
//
//     quillmere_memory --screen NAME [--cycles N] [--program-dir DIR]
//
// NAME is one of learn1, learn2, selftest, help, about. A cycle opens the
// screen from its main menu item and closes it as its user does: the quiz
// screens and the help page with their own Exit, the About box with OK, which
// brings the welcome screen back (so welcome and About take turns). The
// figures are printed after 1,000, 10,000 and 20,000 cycles (as far as
// --cycles goes, 20,000 unless told) and at every tenth of the run, with the
// figures after the first 100 cycles as the baseline: by then Qt has made
// what it makes once.
//
// Resident memory is VmRSS of /proc/self/status; the heap in use is what the
// C library's allocator has handed out and not had back, small blocks and
// mapped large ones alike (mallinfo2). Run it on the offscreen platform, in a
// release build: a sanitizer build keeps freed memory in quarantine.

#include "benchtools.h"

#include "shell/mdiform1.h"

#include "platform/app.h"
#include "platform/end.h"
#include "platform/form.h"
#include "platform/startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <set>

#include <malloc.h>

namespace {

[[noreturn]] void Fail(const QString &message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "quillmere_memory: %s\n", qPrintable(message));
    std::_Exit(1);
}

struct Screen
{
    const char *name;
    const char *menuItem;
    const char *form;
    const char *exitMenuItem; // or else the button that closes it
    const char *exitButton;
};

constexpr Screen Screens[] = {
    {"learn1", "mnuField1", "Form2", "xForm2", nullptr},
    {"learn2", "mnufield2", "Form1", "xform1", nullptr},
    {"selftest", "xself", "Form3", "xform3", nullptr},
    {"help", "mnuHelp1", "frmHelp1", "mnuExit", nullptr},
    {"about", "mnuAbout", "frmAbout", nullptr, "cmdOK"},
};

double ResidentMiB()
{
    const std::optional<double> resident = StatusFieldMiB(QStringLiteral("self"), "VmRSS");
    if (!resident)
        Fail(QStringLiteral("cannot read VmRSS in /proc/self/status"));
    return *resident;
}

double HeapInUseMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Qt's offscreen platform says so for every child window that opens.
QtMessageHandler g_defaultHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_defaultHandler(type, context, message);
}

// Lets the closed screen's windows be deleted and the main window's queued
// updates run, as the event loop does between two clicks.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Cycle(MDIForm1 &main, const Screen &screen)
{
    main.MenuItem(QLatin1String(screen.menuItem))->trigger();
    vb::Form *form = main.OpenForm(QLatin1String(screen.form));
    if (!form)
        Fail(QStringLiteral("the menu item %1 opened no %2")
                 .arg(QLatin1String(screen.menuItem), QLatin1String(screen.form)));
    Settle();
    if (screen.exitMenuItem)
        form->MenuItem(QLatin1String(screen.exitMenuItem))->trigger();
    else
        form->Button(QLatin1String(screen.exitButton))->click();
    Settle();
    if (main.OpenForm(QLatin1String(screen.form)) || !main.OpenForm(QStringLiteral("frmWelcome")))
        Fail(QStringLiteral("closing %1 did not leave the welcome screen alone")
                 .arg(QLatin1String(screen.form)));
}

} // namespace

int main(int argc, char *argv[])
{
    g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);
    // Nothing in these cycles should end the program; if it does, say so.
    platform::SetEndObserverForTesting(
        [](int status) { Fail(QStringLiteral("the program ended (%1)").arg(status)); });

    const QStringList arguments = app.arguments();
    const QString name = Option(arguments, QStringLiteral("--screen"), QString());
    const int cycles
        = Option(arguments, QStringLiteral("--cycles"), QStringLiteral("20000")).toInt();
    const QString folder = QDir(
        Option(arguments, QStringLiteral("--program-dir"), QStringLiteral(QUILLMERE_PROGRAM_DIR)))
                               .absolutePath();
    const Screen *screen = nullptr;
    for (const Screen &candidate : Screens)
        if (name == QLatin1String(candidate.name))
            screen = &candidate;
    if (!screen || cycles < 100)
        Fail(QStringLiteral("usage: quillmere_memory --screen learn1|learn2|selftest|help|about "
                            "[--cycles N (at least 100)] "
                            "[--program-dir DIR]"));
    if (!QFileInfo::exists(folder + QStringLiteral("/LStates.txt")))
        Fail(QStringLiteral("%1 has no LStates.txt: build the program and its data first")
                 .arg(folder));
    App::SetPathForTesting(folder);

    MDIForm1 main;
    main.Start();
    Settle();

    std::set<int> reported = { 100, 1000, 10000, 20000 };
    for (int tenth = 1; tenth <= 10; ++tenth)
        reported.insert(cycles / 10 * tenth);
    std::printf("%s on %s, %d cycles; MiB\n", screen->name,
        qPrintable(QGuiApplication::platformName()), cycles);
    std::printf("%8s %10s %10s %11s %11s\n", "cycles", "resident", "heap", "+resident", "+heap");
    double baseResident = 0;
    double baseHeap = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        Cycle(main, *screen);
        if (!reported.count(cycle))
            continue;
        const double resident = ResidentMiB();
        const double heap = HeapInUseMiB();
        if (cycle == 100) {
            baseResident = resident;
            baseHeap = heap;
        }
        std::printf("%8d %10.2f %10.2f %+11.2f %+11.2f\n", cycle, resident, heap,
            resident - baseResident, heap - baseHeap);
        std::fflush(stdout);
    }
    return 0;
}
