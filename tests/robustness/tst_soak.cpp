#include "screen.h"
#include "user.h"

#include "emptyhive.h"
#include "linkcatcher.h"
#include "menubar.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "catalogue/module1.h"
#include "platform/app.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// A seeded random person uses the whole program for thousands of actions:
// menu picks, every button, option and link of every screen, the children's
// own Exit items and close buttons, switching between child windows, the
// keyboard, and now and then Exit and a fresh start. After every action the
// rules that hold whatever the person does are checked.
//
// QUILLMERE_SOAK_SEED and QUILLMERE_SOAK_ACTIONS choose the seed and the
// number of actions; a failure prints both and the last actions, so the run
// can be replayed. The person's choices depend on the seed alone, never on
// what the program shows, so a replay makes the same attempts in the same
// order (the program's own shuffles are drawn from the clock and differ).

namespace {

const QStringList MainMenu = {"Help", "Learn 1", "Learn 2", "Self Test", "About", "Exit"};
const QStringList Screens = {"frmWelcome", "frmHelp1", "Form2", "Form1", "Form3", "frmAbout"};
// The screens whose own menu bar (the single item "Exit") stands in for the
// main one while they are the active child.
const QStringList ScreensWithOwnMenu = {"Form1", "Form2", "Form3", "frmHelp1"};

const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");
// Every message that a person can meet on good data.
const QStringList KnownMessages = {
    QStringLiteral("Click on NEXT to Continue"),
    QStringLiteral("Press Start to Continue"),
    QStringLiteral("Press Start To Continue"),
    QStringLiteral("Select either ALPHABET or RANDOM \r\n\r\n                    then\r\n\r\n      Click on NEXT to Continue"),
    QStringLiteral("             Correct"),
    QStringLiteral("Try Again"),
    QStringLiteral("Corect"),
    Unavailable,
};

const QString CatalogueAddress = QStringLiteral("http://www.brimwell.example/Catalog/catalog.htm");
const QString HomeAddress = QStringLiteral("http://www.brimwell.example");

constexpr int DefaultActions = 20000;

// Rules of the main window's title bar and menu bar that the program breaks
// today (checkKnownFaults). The run counts them and expects them to fail;
// once mended, the test reports them as passing unexpectedly and they move
// into the rules that fail at once (checkRules).
const QString TitleFault = QStringLiteral("the title bar does not follow the active child");
const QString ButtonsFault = QStringLiteral("the menu bar shows window buttons while the active child has none there");
const QString CloseFault = QStringLiteral("the close button in the menu bar closes a child that is not the active one");

// The last actions, printed when a rule breaks or a sanitizer stops the run.
class Trail
{
public:
    void start(quint64 seed)
    {
        m_seed = seed;
        m_lines.clear();
    }
    // The number of the action being tried: a replay runs up to it.
    void attempting(qint64 action) { m_action = action; }
    // Every action also goes to this file when QUILLMERE_SOAK_TRACE names one.
    void traceTo(const QString &path)
    {
        if (path.isEmpty())
            return;
        m_trace.setFileName(path);
        if (!m_trace.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            qWarning("soak: cannot write the trace to %s", qPrintable(path));
    }
    void add(const QString &line)
    {
        if (m_trace.isOpen())
            m_trace.write(line.toUtf8() + '\n');
        m_lines.push_back(line.toStdString());
        if (m_lines.size() > Kept)
            m_lines.pop_front();
    }
    void print(std::size_t lines = Kept) const
    {
        const std::size_t shown = std::min(lines, m_lines.size());
        std::fprintf(stderr, "\n=== soak: seed %llu; the last %zu actions, the latest last ===\n",
                     static_cast<unsigned long long>(m_seed), shown);
        for (std::size_t i = m_lines.size() - shown; i < m_lines.size(); ++i)
            std::fprintf(stderr, "  %s\n", m_lines[i].c_str());
        std::fprintf(stderr, "=== replay: QUILLMERE_SOAK_SEED=%llu QUILLMERE_SOAK_ACTIONS=%lld ===\n\n",
                     static_cast<unsigned long long>(m_seed), static_cast<long long>(m_action));
        std::fflush(stderr);
    }

private:
    static constexpr std::size_t Kept = 250;
    quint64 m_seed = 0;
    qint64 m_action = 0;
    std::deque<std::string> m_lines;
    QFile m_trace;
};

Trail g_trail;

#if defined(__SANITIZE_ADDRESS__)
void PrintTrailOnDeath()
{
    g_trail.print();
}
#endif

// Qt's offscreen platform says so for every child window that opens.
QtMessageHandler g_testlibHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_testlibHandler(type, context, message);
}

quint64 EnvironmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

template<std::size_t Size>
bool AllZero(const std::array<int, Size> &table, int n)
{
    return std::all_of(table.begin(), table.begin() + n, [](int v) { return v == 0; });
}

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void randomPerson_keepsEveryRule();
};

namespace {

// One run of the random person over one program folder.
class Soak
{
public:
    Soak(quint64 seed, qint64 actions)
        : m_random(seed)
        , m_actions(actions)
    {
        defineIntents();
        startProgram();
    }

    ~Soak()
    {
        m_main.reset();
        user::Settle();
    }

    // Runs until the wanted number of actions is done or a rule breaks;
    // returns the broken rule, or an empty text.
    QString run();

    // Rules that the program breaks today, each counted with its first
    // occurrence. They are reported, not failed on, until they are mended.
    QMap<QString, int> frameFaults;
    QMap<QString, QString> firstFrameFault;

    qint64 done = 0;
    qint64 drawn = 0;
    int restarts = 0;
    QMap<QString, int> performed;
    QMap<QString, int> messagesSeen;
    int passEnds = 0;

private:
    enum class Mood { Wandering, Steady };

    struct Intent
    {
        QString name;
        double wandering; // weight while the person wanders about
        double steady;    // weight while the person works through a pass
        std::function<bool()> act; // false when it cannot be done now; then nothing is done
    };

    void defineIntents();
    void addControl(const QString &screen, const QString &control, int index, double wandering, double steady);
    void addScreenPick(const QString &caption, const QString &screen, double wandering, double steady);
    void startProgram();

    vb::Form *form(const QString &name) const { return m_main ? m_main->OpenForm(name) : nullptr; }
    QString currentScreen() const;
    QStringList openScreens() const;
    QStringList stacking() const;

    QString checkRules();
    void checkKnownFaults();
    void frameFault(const QString &rule, const QString &detail);
    void expect(bool ok, const QString &what)
    {
        if (!ok && m_expectation.isEmpty())
            m_expectation = what;
    }

    std::mt19937_64 m_random;
    qint64 m_actions;
    std::vector<Intent> m_intents;
    std::discrete_distribution<std::size_t> m_wandering;
    std::discrete_distribution<std::size_t> m_steady;
    Mood m_mood = Mood::Wandering;

    ProgramFolder m_folder;
    EmptyHive m_hive;
    LinkCatcher m_links;
    MessageBoxes m_boxes;
    std::optional<FreshProgram> m_fresh;
    std::unique_ptr<MDIForm1> m_main;

    QString m_expectation;
    bool m_listRead = false;
    bool m_orderDrawn = false;
    bool m_nameSlotsDrawn = false;
    bool m_answerSlotsDrawn = false;
};

void Soak::startProgram()
{
    m_main.reset();
    user::Settle();
    m_fresh.reset();
    m_fresh.emplace();
    m_listRead = m_orderDrawn = m_nameSlotsDrawn = m_answerSlotsDrawn = false;
    m_main = std::make_unique<MDIForm1>();
    m_main->Start();
    if (!QTest::qWaitForWindowActive(m_main.get()))
        qWarning("soak: the main window did not become active");
    user::Settle();
}

QString Soak::currentScreen() const
{
    QMdiSubWindow *current = m_main->Workspace()->currentSubWindow();
    return current && current->widget() ? current->widget()->objectName() : QString();
}

QStringList Soak::openScreens() const
{
    QStringList open;
    for (QMdiSubWindow *window : m_main->Workspace()->subWindowList())
        if (window->widget())
            open << window->widget()->objectName();
    open.sort();
    return open;
}

// The open screens from the back to the front.
QStringList Soak::stacking() const
{
    QStringList stack;
    for (QMdiSubWindow *window : m_main->Workspace()->subWindowList(QMdiArea::StackingOrder))
        if (window->widget())
            stack << window->widget()->objectName();
    return stack;
}

void Soak::addScreenPick(const QString &caption, const QString &screen, double wandering, double steady)
{
    m_intents.push_back({QStringLiteral("menu \"%1\"").arg(caption), wandering, steady, [this, caption, screen] {
        if (user::MenuCaptions(*m_main) != MainMenu)
            return false;
        const QStringList before = openScreens();
        const QString current = currentScreen();
        if (!user::PickMenu(*m_main, caption))
            return false;
        user::Settle();
        if (before.contains(screen)) {
            expect(openScreens() == before && currentScreen() == current,
                   QStringLiteral("picking \"%1\" while %2 is open changed the windows").arg(caption, screen));
        } else {
            expect(form(screen) && currentScreen() == screen,
                   QStringLiteral("picking \"%1\" did not open %2 as the active child").arg(caption, screen));
            if (screen == QLatin1String("frmAbout"))
                expect(!form(QStringLiteral("frmWelcome")), QStringLiteral("the About box left the welcome screen open"));
        }
        return true;
    }});
}

void Soak::addControl(const QString &screen, const QString &control, int index, double wandering, double steady)
{
    const QString name = QStringLiteral("%1.%2").arg(screen, vb::Key(control, index));
    m_intents.push_back({name, wandering, steady, [this, screen, control, index] {
        vb::Form *f = form(screen);
        QWidget *widget = f ? f->Control(control, index) : nullptr;
        if (!user::CanClick(widget))
            return false;

        const int linksBefore = int(m_links.opened.size());
        const QString address = control == QLatin1String("lblLink") ? f->Label(control)->text() : QString();
        user::Click(widget);
        user::Settle();

        if (control == QLatin1String("lblLink")) {
            const QString wanted = screen == QLatin1String("frmHelp1") ? CatalogueAddress : HomeAddress;
            expect(m_links.opened.size() == linksBefore + 1 && m_links.opened.last().toString() == address && address == wanted,
                   QStringLiteral("the link of %1 opened %2, not exactly its address %3")
                       .arg(screen, QUrl::toStringList(m_links.opened.mid(linksBefore)).join(u','), wanted));
        } else if (screen == QLatin1String("frmAbout") && control == QLatin1String("cmdOK")) {
            expect(!form(QStringLiteral("frmAbout")) && form(QStringLiteral("frmWelcome"))
                       && currentScreen() == QLatin1String("frmWelcome"),
                   QStringLiteral("OK on the About box did not bring the welcome screen back as the active child"));
        } else if (control == QLatin1String("cmdSysInfo")) {
            expect(m_boxes.texts() == QStringList{Unavailable} && form(QStringLiteral("frmAbout")),
                   QStringLiteral("System Info with nothing to start showed %1").arg(m_boxes.texts().join(u'|')));
        }
        return true;
    }});
}

void Soak::defineIntents()
{
    // Weights: while wandering the person tries everything; while steady it
    // mostly clicks Next, so that passes run to their end and the shared
    // counters reach the places where the screens meet each other's ends.
    addScreenPick(QStringLiteral("Help"), QStringLiteral("frmHelp1"), 3, 0.5);
    addScreenPick(QStringLiteral("Learn 1"), QStringLiteral("Form2"), 4, 1);
    addScreenPick(QStringLiteral("Learn 2"), QStringLiteral("Form1"), 4, 1);
    addScreenPick(QStringLiteral("Self Test"), QStringLiteral("Form3"), 4, 1);
    addScreenPick(QStringLiteral("About"), QStringLiteral("frmAbout"), 3, 0.5);

    // The main Exit, rarely: the program ends, and a fresh one is started.
    m_intents.push_back({QStringLiteral("menu \"Exit\" of the main window"), 0.04, 0, [this] {
        if (user::MenuCaptions(*m_main) != MainMenu || !user::PickMenu(*m_main, QStringLiteral("Exit")))
            return false;
        user::Settle();
        if (!m_fresh->ended() || m_fresh->status() != 0) {
            expect(false, QStringLiteral("the main Exit did not end the program with status 0"));
            return true;
        }
        ++restarts;
        startProgram();
        return true;
    }});

    // A child's own Exit, in the menu bar it puts in place of the main one.
    m_intents.push_back({QStringLiteral("menu \"Exit\" of the active child"), 3, 0.3, [this] {
        const QString current = currentScreen();
        vb::Form *f = form(current);
        if (!f || f->MenuBar().isEmpty()
            || MenuItemCaptioned(m_main->menuBar(), QStringLiteral("Exit")) != f->MenuBar().first())
            return false;
        QStringList expected = openScreens();
        expected.removeOne(current);
        user::PickMenu(*m_main, QStringLiteral("Exit"));
        user::Settle();
        expect(openScreens() == expected, QStringLiteral("the Exit item of %1 did not close it alone").arg(current));
        return true;
    }});

    // The close button that the maximized child lends the menu bar.
    m_intents.push_back({QStringLiteral("close button in the menu bar"), 3, 0.3, [this] {
        if (!ChildButtons(*m_main))
            return false;
        const QStringList before = openScreens();
        const QString current = currentScreen();
        if (!ClickChildButton(*m_main, QStyle::SC_MdiCloseButton))
            return false;
        user::Settle();
        const QStringList after = openScreens();
        expect(after.size() == before.size() - 1,
               QStringLiteral("the close button closed %1 windows").arg(before.size() - after.size()));
        if (after.contains(current) && after.size() == before.size() - 1)
            frameFault(CloseFault,
                       QStringLiteral("active %1; open before %2, after %3")
                           .arg(current, before.join(u','), after.join(u',')));
        return true;
    }});

    // The keys that move between the screens and close the active one.
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        double wandering;
        double steady;
    } screenKeys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 2, 0.3},
        {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier, 1, 0.2},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1, 0.2},
        {"Ctrl+Shift+F6", Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, 0.5, 0.1},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, 1, 0.2},
    };
    for (const auto &key : screenKeys) {
        const QString name = QLatin1String(key.name);
        const int code = key.key;
        const Qt::KeyboardModifiers modifiers = key.modifiers;
        m_intents.push_back({name, key.wandering, key.steady, [this, name, code, modifiers] {
            const QStringList stack = stacking();
            if (stack.isEmpty())
                return false;
            const QString active = currentScreen();
            QStringList open = openScreens();
            QString expected = active;
            if (code == Qt::Key_F4) {
                // The screens with a menu of their own are the ones whose
                // frame has a close button.
                if (ScreensWithOwnMenu.contains(active))
                    open.removeOne(active);
            } else if (stack.size() > 1) {
                // Next: the screen just behind the active one; previous: the
                // screen at the back.
                const bool next = !(modifiers & Qt::ShiftModifier);
                expected = next ? stack.at(stack.size() - 2) : stack.first();
            }
            user::PressKey(*m_main, code, modifiers);
            user::Settle();
            expect(openScreens() == open,
                   QStringLiteral("%1 on %2 left %3 open").arg(name, active, openScreens().join(u',')));
            if (code != Qt::Key_F4)
                expect(currentScreen() == expected,
                       QStringLiteral("%1 from %2 (stacked %3) activated %4")
                           .arg(name, active, stack.join(u','), currentScreen()));
            return true;
        }});
    }

    const struct
    {
        const char *name;
        int key;
        double wandering;
        double steady;
    } keys[] = {
        {"Enter", Qt::Key_Return, 1, 0.2}, {"Esc", Qt::Key_Escape, 1.5, 0.2}, {"Space", Qt::Key_Space, 2, 0.5},
        {"Tab", Qt::Key_Tab, 1, 0.3},      {"Shift+Tab", Qt::Key_Backtab, 0.5, 0.1}, {"Up", Qt::Key_Up, 0.5, 0.1},
        {"Down", Qt::Key_Down, 0.5, 0.1},
    };
    for (const auto &key : keys) {
        const int code = key.key;
        m_intents.push_back({QStringLiteral("key %1").arg(QLatin1String(key.name)), key.wandering, key.steady, [this, code] {
            QWidget *focus = QApplication::focusWidget();
            const QString screen = user::ScreenOf(focus);
            const bool onAboutOk = screen == QLatin1String("frmAbout")
                                   && (code == Qt::Key_Escape
                                       || (code == Qt::Key_Return && focus == form(screen)->Button("cmdOK")));
            user::PressKey(*m_main, code);
            user::Settle();
            if (onAboutOk)
                expect(!form(QStringLiteral("frmAbout")) && currentScreen() == QLatin1String("frmWelcome"),
                       QStringLiteral("the key did not press OK on the About box"));
            return true;
        }});
    }

    // Learn 1
    addControl("Form2", "Command1", -1, 2, 0.2);  // Start
    addControl("Form2", "Command2", -1, 10, 60);  // Next
    addControl("Form2", "Command3", -1, 2, 1);    // Show Name
    for (const char *option : {"Option1", "Option2", "Option3", "Option4"})
        addControl("Form2", option, -1, 1, 0.5);
    // Learn 2
    addControl("Form1", "Command4", -1, 2, 0.2);  // Start
    addControl("Form1", "Command2", -1, 6, 30);   // Next
    addControl("Form1", "Option3", -1, 1, 0.5);
    addControl("Form1", "Option4", -1, 1, 0.5);
    for (int i = 0; i < 5; ++i) {
        addControl("Form1", "Option1", i, 1.5, 3); // flags
        addControl("Form1", "Option2", i, 1.5, 3); // names
    }
    // Self Test
    addControl("Form3", "Command1", -1, 2, 0.2);  // Start
    addControl("Form3", "Command2", -1, 10, 60);  // Next
    addControl("Form3", "Option3", -1, 1, 0.5);
    addControl("Form3", "Option4", -1, 1, 0.5);
    for (int k = 0; k < 4; ++k)
        addControl("Form3", "Option5", k, 2, 3);   // answers
    // Help and About
    addControl("frmHelp1", "lblLink", -1, 1.5, 0.3);
    addControl("frmAbout", "cmdOK", -1, 2, 0.3);
    addControl("frmAbout", "cmdSysInfo", -1, 1.5, 0.3);
    addControl("frmAbout", "lblLink", -1, 1.5, 0.3);

    std::vector<double> wandering, steady;
    for (const Intent &intent : m_intents) {
        wandering.push_back(intent.wandering);
        steady.push_back(intent.steady);
    }
    m_wandering = std::discrete_distribution<std::size_t>(wandering.begin(), wandering.end());
    m_steady = std::discrete_distribution<std::size_t>(steady.begin(), steady.end());
}

QString Soak::run()
{
    constexpr int MoodLength = 300;
    const qint64 maxDrawn = m_actions * 50;
    while (done < m_actions && drawn < maxDrawn) {
        if (drawn % MoodLength == 0)
            m_mood = m_random() % 2 ? Mood::Steady : Mood::Wandering;
        ++drawn;
        const std::size_t pick = m_mood == Mood::Steady ? m_steady(m_random) : m_wandering(m_random);
        Intent &intent = m_intents[pick];

        g_trail.attempting(done + 1);
        m_boxes.clear();
        m_expectation.clear();
        const QString screenBefore = currentScreen();
        const int alphaBefore = Module1::AlphaPos, randomBefore = Module1::RandomPos;
        if (!intent.act())
            continue;
        ++done;
        ++performed[intent.name];

        QString line = QStringLiteral("#%1 %2 on [%3]").arg(done).arg(intent.name, screenBefore);
        if (currentScreen() != screenBefore)
            line += QStringLiteral(" -> [%1]").arg(currentScreen());
        if (m_boxes.count() > 0)
            line += QStringLiteral(" -> message \"%1\"").arg(m_boxes.texts().join(QStringLiteral("\", \"")));
        line += QStringLiteral("  (positions %1,%2 -> %3,%4; focus %5)")
                    .arg(alphaBefore).arg(randomBefore).arg(Module1::AlphaPos).arg(Module1::RandomPos)
                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
        g_trail.add(line.replace(QLatin1String("\r\n"), QLatin1String("/")));

        for (const QString &text : m_boxes.texts()) {
            ++messagesSeen[text];
            if (text.startsWith(QLatin1String("Press Start")))
                ++passEnds;
        }

        QString broken = m_expectation.isEmpty() ? checkRules() : m_expectation;
        if (!broken.isEmpty())
            return QStringLiteral("action #%1 (%2): %3").arg(done).arg(intent.name, broken);
        checkKnownFaults();
    }
    if (done < m_actions)
        return QStringLiteral("only %1 of %2 actions could be done in %3 tries").arg(done).arg(m_actions).arg(drawn);
    return QString();
}

QString Soak::checkRules()
{
    using namespace Module1;

    if (m_fresh->ended())
        return QStringLiteral("the program ended with status %1").arg(m_fresh->status());
    if (QWidget *modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal window is still open: %1").arg(modal->windowTitle());

    for (int i = 0; i < m_boxes.count(); ++i) {
        if (m_boxes.captions().at(i) != QLatin1String("Quillmere"))
            return QStringLiteral("a message box is captioned \"%1\"").arg(m_boxes.captions().at(i));
        if (!KnownMessages.contains(m_boxes.texts().at(i)))
            return QStringLiteral("unexpected message \"%1\"").arg(m_boxes.texts().at(i));
    }

    // The shared tables: spare slots empty, order tables whole orders once
    // drawn, the names those of the list once read.
    for (int i = StateCount; i < int(StateName.size()); ++i)
        if (!StateName[i].isEmpty())
            return QStringLiteral("StateName slot %1 holds \"%2\"").arg(i).arg(StateName[i]);
    if (StateOrder[StateCount] != 0)
        return QStringLiteral("StateOrder slot 50 holds %1").arg(StateOrder[StateCount]);
    if (NameSlot[5] != 0)
        return QStringLiteral("NameSlot slot 5 holds %1").arg(NameSlot[5]);
    if (AnswerSlot[4] != 0)
        return QStringLiteral("AnswerSlot slot 4 holds %1").arg(AnswerSlot[4]);

    const auto orderRule = [](auto &table, int n, bool &drawnOnce, const char *name) -> QString {
        if (IsOrderOf(table, n)) {
            drawnOnce = true;
            return QString();
        }
        if (!drawnOnce && AllZero(table, n))
            return QString();
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << QString::number(table[i]);
        return QStringLiteral("%1 is no order of 0..%2: %3").arg(QLatin1String(name)).arg(n - 1).arg(values.join(u' '));
    };
    for (const QString &broken : {orderRule(StateOrder, StateCount, m_orderDrawn, "StateOrder"),
                                  orderRule(NameSlot, 5, m_nameSlotsDrawn, "NameSlot"),
                                  orderRule(AnswerSlot, 4, m_answerSlotsDrawn, "AnswerSlot")})
        if (!broken.isEmpty())
            return broken;

    const QStringList names(StateName.begin(), StateName.begin() + StateCount);
    if (names == ProgramFolder::States())
        m_listRead = true;
    else if (m_listRead || !std::all_of(names.begin(), names.end(), [](const QString &n) { return n.isEmpty(); }))
        return QStringLiteral("StateName does not hold the list: %1").arg(names.join(u','));

    // Start puts both positions at -1 or 0 and Next moves them on by one (a
    // Learn 2 page by five); every screen stops AlphaPos at the end of the
    // list. RandomPos has no such stop: Self Test moves it on in Random mode
    // while its end test looks at AlphaPos, so it only has to stay a small
    // whole number.
    if (AlphaPos < -1 || AlphaPos > 49)
        return QStringLiteral("AlphaPos is %1").arg(AlphaPos);
    if (RandomPos < -1 || RandomPos > 1000000)
        return QStringLiteral("RandomPos is %1").arg(RandomPos);
    if (PickedFlag < 0 || PickedFlag > 5 || PickedName < 0 || PickedName > 5)
        return QStringLiteral("the Learn 2 picks are %1 and %2").arg(PickedFlag).arg(PickedName);

    // The windows: each screen at most once, welcome and About never
    // together, and something active while anything is open.
    const QStringList open = openScreens();
    for (const QString &screen : Screens) {
        const int count = int(open.count(screen));
        if (count > 1)
            return QStringLiteral("%1 is open %2 times").arg(screen).arg(count);
        if ((count == 1) != (form(screen) != nullptr))
            return QStringLiteral("the workspace and the loaded forms disagree about %1").arg(screen);
    }
    for (const QString &name : open)
        if (!Screens.contains(name))
            return QStringLiteral("an unknown window \"%1\" is open").arg(name);
    if (open.contains(QStringLiteral("frmWelcome")) && open.contains(QStringLiteral("frmAbout")))
        return QStringLiteral("the welcome screen and the About box are open together");
    const QString current = currentScreen();
    if (!open.isEmpty() && current.isEmpty())
        return QStringLiteral("%1 open and none of them active").arg(open.join(u','));

    // The menu bar shown is the active child's own or the main one.
    QList<QAction *> wanted = m_main->MainMenu();
    if (ScreensWithOwnMenu.contains(current))
        wanted = form(current)->MenuBar();
    if (m_main->menuBar()->actions() != wanted)
        return QStringLiteral("with %1 active the menu bar shows %2")
            .arg(current.isEmpty() ? QStringLiteral("no child") : current, user::MenuCaptions(*m_main).join(u','));
    if (ScreensWithOwnMenu.contains(current) && user::MenuCaptions(*m_main) != QStringList{"Exit"})
        return QStringLiteral("the menu bar of %1 shows %2").arg(current, user::MenuCaptions(*m_main).join(u','));
    if (!ScreensWithOwnMenu.contains(current) && user::MenuCaptions(*m_main) != MainMenu)
        return QStringLiteral("the main menu bar shows %1").arg(user::MenuCaptions(*m_main).join(u','));

    if (m_main->Caption() != QLatin1String("MDIForm1"))
        return QStringLiteral("the main caption became \"%1\"").arg(m_main->Caption());
    if (!m_main->windowTitle().startsWith(QLatin1String("MDIForm1")))
        return QStringLiteral("the title bar reads \"%1\"").arg(m_main->windowTitle());
    return QString();
}

void Soak::frameFault(const QString &rule, const QString &detail)
{
    if (frameFaults[rule]++ == 0) {
        firstFrameFault[rule] = QStringLiteral("at action #%1: %2").arg(done).arg(detail);
        g_trail.print(30);
        qWarning("soak: %s, first %s", qPrintable(rule), qPrintable(firstFrameFault[rule]));
    }
}

// The rules of the main window's frame (TitleFault, ButtonsFault; CloseFault
// is checked with the close button itself). Qt's child windows put their own
// buttons into the main window's menu bar and rewrite its title when a
// maximized child is activated or closed, so these are counted over the whole
// run and reported with the first action that broke them.
void Soak::checkKnownFaults()
{
    QMdiSubWindow *active = m_main->Workspace()->currentSubWindow();
    const bool maximized = active && active->isMaximized();
    // The title bar shows the main caption and, while the active child is
    // maximized, that child's caption.
    const QString title = maximized ? QStringLiteral("MDIForm1 - [%1]").arg(active->widget()->windowTitle())
                                    : QStringLiteral("MDIForm1");
    if (m_main->windowTitle() != title)
        frameFault(TitleFault,
                   QStringLiteral("active %1, title \"%2\"").arg(currentScreen(), m_main->windowTitle()));

    // Window buttons in the menu bar belong to the active child, when it is
    // maximized and has them.
    const bool hasButtons = active && (active->windowFlags() & Qt::WindowCloseButtonHint);
    if (ChildButtons(*m_main) && !(maximized && hasButtons))
        frameFault(ButtonsFault,
                   QStringLiteral("active %1").arg(currentScreen()));
}

} // namespace

void tst_Soak::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_Soak::randomPerson_keepsEveryRule()
{
    const quint64 seed = EnvironmentNumber("QUILLMERE_SOAK_SEED", QRandomGenerator::system()->generate64());
    const qint64 actions = qint64(EnvironmentNumber("QUILLMERE_SOAK_ACTIONS", DefaultActions));
    qInfo("soak: seed %llu, %lld actions (replay with QUILLMERE_SOAK_SEED=%llu)", static_cast<unsigned long long>(seed),
          static_cast<long long>(actions), static_cast<unsigned long long>(seed));
    g_trail.start(seed);
    g_trail.traceTo(qEnvironmentVariable("QUILLMERE_SOAK_TRACE"));
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintTrailOnDeath);
#endif

    g_testlibHandler = qInstallMessageHandler(QuietOffscreen);
    QElapsedTimer clock;
    clock.start();
    Soak soak(seed, actions);
    const QString broken = soak.run();
    qInstallMessageHandler(g_testlibHandler);
    if (!broken.isEmpty())
        g_trail.print();

    qInfo("soak: %lld actions (%lld tries) in %.1f s, %d fresh starts, %d ends of a pass",
          static_cast<long long>(soak.done), static_cast<long long>(soak.drawn), clock.elapsed() / 1000.0,
          soak.restarts, soak.passEnds);
    for (auto it = soak.performed.cbegin(); it != soak.performed.cend(); ++it)
        qInfo("soak:   %6d  %s", it.value(), qPrintable(it.key()));
    for (auto it = soak.messagesSeen.cbegin(); it != soak.messagesSeen.cend(); ++it)
        qInfo("soak:   %6d  message \"%s\"", it.value(), qPrintable(QString(it.key()).replace("\r\n", "/")));

    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(broken)));

    for (const QString &rule : {TitleFault, ButtonsFault, CloseFault}) {
        QVERIFY2(soak.frameFaults.value(rule) == 0,
                 qPrintable(QStringLiteral("%1 (%2 times, first %3)")
                                .arg(rule)
                                .arg(soak.frameFaults.value(rule))
                                .arg(soak.firstFrameFault.value(rule))));
    }
}

QUILLMERE_DESKTOP_TEST_MAIN(tst_Soak)
#include "tst_soak.moc"
