/*
 * Tests the About form's system-information button and its static GetKeyValue helper against an
 * in-memory registry hive and a temporary folder of shell scripts. TestHive installs itself as the
 * registry for its lifetime and logs every value read. ProgramsFolder makes the temporary folder
 * the working folder, writes scripts that each create a named mark file, and expands @DIR@ and
 * @PAD markers in test data. After a click, either one script runs, seen as its mark appearing, or
 * a single Unavailable message shows, seen through MessageBoxes. cleanup also checks that no
 * registry key was left open.
 */
#include "infohost.h"

#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"

#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {
// The only message text expected when no program can be started.
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");
// Key whose PATH value gives the program's full path; it is read first.
const QString PathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Key whose MSINFO value names a folder expected to hold MSINFO32.EXE; the rows expect it to be
// read only when the first value cannot be read.
const QString FolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// What a key grants; NoKey: the key does not exist.
constexpr uint NoKey = 0;
constexpr uint AllRights = 0xF003F;
// ReadRights holds only bits that AllRights also holds, so a key granting ReadRights refuses any
// request that needs AllRights' other bits.
constexpr uint ReadRights = 0x20019;
// Marks a value left out of the hive, so reading it finds nothing.
constexpr int NoValue = -1;

// Copies a string literal without the terminator the compiler adds and keeps embedded zero bytes:
// Bytes("ab\0") has N = 4 and yields the three bytes a, b and zero.
template<std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

// A registry of the test's own: keys with the rights they grant, typed values,
// and a record of every value read.
class TestHive : public registry::Hive
{
public:
    // Construction and destruction install and remove this object as the hive that registry calls
    // use, so each test's hive lasts exactly as long as the object.
    TestHive() { registry::SetHiveForTesting(this); }
    ~TestHive() override { registry::SetHiveForTesting(nullptr); }

    void addKey(const QString &path, uint grants) { m_keys.insert(path, grants); }
    void setValue(const QString &path, const QString &name, int type, const QByteArray &data)
    {
        m_values.insert(path + u'|' + name, registry::Value{registry::ValueType(type), data});
    }

    bool Exists(registry::Root root, const QString &path) const override
    {
        // Only keys under LocalMachine exist; any other root finds nothing.
        return root == registry::LocalMachine && m_keys.contains(path);
    }
    bool Grants(registry::Root, const QString &path, registry::Access access) const override
    {
        // Access is granted when it asks for no bit outside the key's mask. An unknown key has
        // mask 0, so only an empty request passes; asking a ReadRights key for AllRights leaves
        // bits over and fails.
        return (access & ~m_keys.value(path)) == 0;
    }
    std::optional<registry::Value> Read(registry::Root, const QString &path, const QString &name) const override
    {
        // Each lookup is logged before the search, misses included, so a test can tell whether the
        // folder value was tried. reads is mutable because Read is const.
        reads.append(path + u'|' + name);
        const auto value = m_values.constFind(path + u'|' + name);
        if (value == m_values.constEnd())
            return std::nullopt;
        return *value;
    }

    mutable QStringList reads;

private:
    QHash<QString, uint> m_keys;
    QHash<QString, registry::Value> m_values;
};

// Programs that leave a mark when they run, in a folder of their own; the
// folder is also the working folder while the test runs.
class ProgramsFolder
{
public:
    // Remembers the old working folder, creates marks/ and switches into the temporary folder, so
    // relative program paths resolve there.
    ProgramsFolder()
        : m_previous(QDir::currentPath())
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("marks"));
        QDir::setCurrent(m_dir.path());
    }
    // The body restores the old working folder before m_dir is destroyed and its folder removed.
    ~ProgramsFolder() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }

    // An executable script at `relative` that leaves the mark `mark`.
    void addProgram(const QString &relative, const QString &mark, bool executable = true) const
    {
        const QString file = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile script(file);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script creates an empty file named after the mark in marks/. Single quotes keep a
        // path with a space or semicolon, such as sys info;x, as one argument.
        script.write("#!/bin/sh\n: > '" + QFile::encodeName(m_dir.filePath(QStringLiteral("marks/") + mark))
                     + "'\n");
        script.close();
        // Owner-only rights; leaving out ExeOwner gives a file that exists but cannot run, which
        // notexec needs.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner;
        QVERIFY(script.setPermissions(permissions));
    }
    void addFolder(const QString &relative) const { QVERIFY(QDir(m_dir.path()).mkpath(relative)); }

    // The names of the mark files, one for each program that has run.
    QStringList marks() const { return QDir(m_dir.filePath(QStringLiteral("marks"))).entryList(QDir::Files); }

    // "@DIR@" stands for this folder; a closing "@PADn@" pads with 'x' to n bytes.
    QByteArray expand(QByteArray data) const
    {
        data.replace("@DIR@", QFile::encodeName(m_dir.path()));
        // The pad marker must end the data, with its digits between @PAD and the final @. For
        // @DIR@/sysinfo\0@PAD1024@ the text before the marker is kept and x bytes are added until
        // the whole is 1024 bytes long.
        const int pad = data.indexOf("@PAD");
        if (pad >= 0) {
            const int size = data.mid(pad + 4, data.size() - pad - 5).toInt();
            data.truncate(pad);
            data.append(QByteArray(size - data.size(), 'x'));
        }
        return data;
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

struct PathVariable
{
    // Makes PATH name only the given folder for the object's lifetime and restores the old value
    // when it is destroyed.
    explicit PathVariable(const QString &path)
        : previous(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~PathVariable() { qputenv("PATH", previous); }
    QByteArray previous;
};
} // namespace

class tst_SysInfo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void sysInfo_findsAndStartsTheProgram_data();
    void sysInfo_findsAndStartsTheProgram();
    void sysInfo_clickAgain_looksUpAfresh();
    void sysInfo_onThisSystem_startsDesktopProgramOnSearchPath_data();
    void sysInfo_onThisSystem_startsDesktopProgramOnSearchPath();
    void getKeyValue_givesValueAsText_data();
    void getKeyValue_givesValueAsText();
    void getKeyValue_bufferWithoutZeroByte_failsAndClosesKey();

private:
    static void clickSysInfo(frmAbout *about);
    static void expectOutcome(const ProgramsFolder &programs, const MessageBoxes &boxes, const QString &started);
};

void tst_SysInfo::cleanup()
{
    // Every key a test opened must be closed again, whichever path the lookup took.
    QCOMPARE(registry::OpenKeyCountForTesting(), 0);
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_SysInfo::clickSysInfo(frmAbout *about)
{
    QTest::mouseClick(about->Button(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
}

void tst_SysInfo::expectOutcome(const ProgramsFolder &programs, const MessageBoxes &boxes, const QString &started)
{
    // An empty started means failure: exactly one Unavailable message, then no mark after the
    // wait. Otherwise the test polls for the mark, because the script runs as a separate process,
    // and no message may appear.
    if (started.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList({Unavailable}));
        QTest::qWait(150); // time enough for a program wrongly started to leave its mark
        QCOMPARE(programs.marks(), QStringList());
    } else {
        QTRY_COMPARE(programs.marks(), QStringList({started}));
        QCOMPARE(boxes.count(), 0);
    }
}

void tst_SysInfo::sysInfo_findsAndStartsTheProgram_data()
{
    // Each row sets the PATH key and value (first) and the folder key and value (second): key
    // rights or NoKey, value type or NoValue, and raw data with markers. started names the
    // expected mark, and secondRead says whether the folder value is read.
    QTest::addColumn<uint>("firstKey");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<QByteArray>("firstData");
    QTest::addColumn<uint>("secondKey");
    QTest::addColumn<int>("secondType");
    QTest::addColumn<QByteArray>("secondData");
    QTest::addColumn<QString>("started"); // the program's mark; empty: the message
    QTest::addColumn<bool>("secondRead");

    // Folder value that points at tools, which holds MSINFO32.EXE, and ends in a zero byte.
    const QByteArray tools = Bytes("@DIR@/tools\0");
    const QString first = QStringLiteral("sysinfo");
    const QString second = QStringLiteral("MSINFO32.EXE");

    // The full path comes first.
    QTest::newRow("first names a program") << AllRights << 1 << Bytes("@DIR@/sysinfo\0") << AllRights << 1 << tools
                                           << first << false;
    QTest::newRow("first text stored without its end")
        << AllRights << 1 << Bytes("@DIR@/sysinfo") << NoKey << NoValue << QByteArray() << first << false;
    QTest::newRow("first text ends at its first zero byte")
        << AllRights << 1 << Bytes("@DIR@/sysinfo\0@DIR@/tools") << AllRights << 1 << tools << first << false;
    QTest::newRow("first path is a file, never a command line")
        << AllRights << 1 << Bytes("@DIR@/my tools/sys info;x\0") << NoKey << NoValue << QByteArray()
        << QStringLiteral("sys info;x") << false;
    // Type 4 data is a four-byte number with its lowest byte first: 0x05 + 0x01 × 256 = 261. That
    // gives the relative path 261, which is resolved in the working folder.
    QTest::newRow("first number names a program in the working folder")
        << AllRights << 4 << Bytes("\x05\x01\0\0") << AllRights << 1 << tools << QStringLiteral("261") << false;
    // 1024 bytes with the zero byte inside still reads; only the text before the zero byte is
    // used.
    QTest::newRow("first of 1024 bytes with its end inside")
        << AllRights << 1 << Bytes("@DIR@/sysinfo\0@PAD1024@") << AllRights << 1 << tools << first << false;

    // A path that was read is used, right or wrong: the folder is not tried.
    QTest::newRow("first names no file") << AllRights << 1 << Bytes("@DIR@/missing\0") << AllRights << 1 << tools
                                         << QString() << false;
    QTest::newRow("first names a file that cannot run")
        << AllRights << 1 << Bytes("@DIR@/notexec\0") << AllRights << 1 << tools << QString() << false;
    QTest::newRow("first names a folder") << AllRights << 1 << tools << AllRights << 1 << tools << QString() << false;
    QTest::newRow("first empty") << AllRights << 1 << Bytes("\0") << AllRights << 1 << tools << QString() << false;
    // Type 3 reads as an empty path, which still counts as read, so the folder is not tried.
    QTest::newRow("first of another type reads as an empty path")
        << AllRights << 3 << Bytes("@DIR@/sysinfo\0") << AllRights << 1 << tools << QString() << false;
    // 1024 bytes with no zero byte shows the message and leaves the folder unread.
    QTest::newRow("first of 1024 bytes without a zero byte")
        << AllRights << 1 << Bytes("@DIR@/sysinfo@PAD1024@") << AllRights << 1 << tools << QString() << false;

    // Only a first value that cannot be read sends the search to the folder.
    QTest::newRow("first key missing, folder holds the program")
        << NoKey << NoValue << QByteArray() << AllRights << 1 << tools << second << true;
    QTest::newRow("first value missing, folder holds the program")
        << AllRights << NoValue << QByteArray() << AllRights << 1 << tools << second << true;
    // The key exists but refuses the rights asked, so its value counts as unreadable and the
    // folder is tried.
    QTest::newRow("first key refuses the rights asked, folder holds the program")
        << ReadRights << 1 << Bytes("@DIR@/sysinfo\0") << AllRights << 1 << tools << second << true;
    // More than 1024 bytes counts as a missing value, unlike exactly 1024 bytes without a zero
    // byte.
    QTest::newRow("first over 1024 bytes counts as missing")
        << AllRights << 1 << Bytes("@DIR@/sysinfo\0@PAD1025@") << AllRights << 1 << tools << second << true;
    QTest::newRow("folder text stored without its end")
        << NoKey << NoValue << QByteArray() << AllRights << 1 << Bytes("@DIR@/tools") << second << true;

    QTest::newRow("folder lacks the program") << NoKey << NoValue << QByteArray() << AllRights << 1
                                              << Bytes("@DIR@/empty-tools\0") << QString() << true;
    QTest::newRow("folder's MSINFO32.EXE is a folder") << NoKey << NoValue << QByteArray() << AllRights << 1
                                                       << Bytes("@DIR@/folder-tools\0") << QString() << true;
    QTest::newRow("folder of another type") << NoKey << NoValue << QByteArray() << AllRights << 3 << tools
                                            << QString() << true;
    QTest::newRow("folder of 1024 bytes without a zero byte") << NoKey << NoValue << QByteArray() << AllRights << 1
                                                              << Bytes("@DIR@/tools@PAD1024@") << QString() << true;
    QTest::newRow("folder over 1024 bytes") << NoKey << NoValue << QByteArray() << AllRights << 1
                                            << Bytes("@DIR@/tools\0@PAD1025@") << QString() << true;
    QTest::newRow("both values missing") << AllRights << NoValue << QByteArray() << AllRights << NoValue
                                         << QByteArray() << QString() << true;
    // Refused keys are never read, so the folder value stays unread even though the search reaches
    // that key.
    QTest::newRow("both keys refuse the rights asked") << ReadRights << 1 << Bytes("@DIR@/sysinfo\0") << ReadRights
                                                       << 1 << tools << QString() << false;
    QTest::newRow("no keys at all") << NoKey << NoValue << QByteArray() << NoKey << NoValue << QByteArray()
                                    << QString() << false;
}

void tst_SysInfo::sysInfo_findsAndStartsTheProgram()
{
    QFETCH(uint, firstKey);
    QFETCH(int, firstType);
    QFETCH(QByteArray, firstData);
    QFETCH(uint, secondKey);
    QFETCH(int, secondType);
    QFETCH(QByteArray, secondData);
    QFETCH(QString, started);
    QFETCH(bool, secondRead);

    // fresh is checked at the end to show that a click never ends the program.
    FreshProgram fresh;
    ProgramFolder folder(ProgramFolder::States(), false);
    ProgramsFolder programs;
    // Every row gets the same setup: runnable scripts, one script without run rights, a folder
    // without MSINFO32.EXE, and a folder where that name is itself a folder.
    programs.addProgram(QStringLiteral("sysinfo"), QStringLiteral("sysinfo"));
    programs.addProgram(QStringLiteral("my tools/sys info;x"), QStringLiteral("sys info;x"));
    programs.addProgram(QStringLiteral("261"), QStringLiteral("261"));
    programs.addProgram(QStringLiteral("notexec"), QStringLiteral("notexec"), false);
    programs.addProgram(QStringLiteral("tools/MSINFO32.EXE"), QStringLiteral("MSINFO32.EXE"));
    programs.addFolder(QStringLiteral("empty-tools"));
    programs.addFolder(QStringLiteral("folder-tools/MSINFO32.EXE"));

    TestHive hive;
    // Rows with NoKey or NoValue leave that key or value out of the hive entirely.
    if (firstKey != NoKey)
        hive.addKey(PathKey, firstKey);
    if (firstType != NoValue)
        hive.setValue(PathKey, QStringLiteral("PATH"), firstType, programs.expand(firstData));
    if (secondKey != NoKey)
        hive.addKey(FolderKey, secondKey);
    if (secondType != NoValue)
        hive.setValue(FolderKey, QStringLiteral("MSINFO"), secondType, programs.expand(secondData));

    MessageBoxes boxes;
    InfoHost host;
    host.show();
    auto *about = qobject_cast<frmAbout *>(vb::Load(QStringLiteral("frmAbout")));
    QVERIFY(about);

    clickSysInfo(about);

    expectOutcome(programs, boxes, started);
    // Checks whether the folder value was looked up, apart from whether anything started.
    QCOMPARE(hive.reads.contains(FolderKey + QStringLiteral("|MSINFO")), secondRead);
    QCOMPARE(host.OpenForm(QStringLiteral("frmAbout")), about);
    QVERIFY(!fresh.ended());
}

void tst_SysInfo::sysInfo_clickAgain_looksUpAfresh()
{
    FreshProgram fresh;
    ProgramFolder folder(ProgramFolder::States(), false);
    ProgramsFolder programs;
    programs.addProgram(QStringLiteral("sysinfo"), QStringLiteral("sysinfo"));
    TestHive hive;
    hive.addKey(PathKey, AllRights);
    hive.addKey(FolderKey, AllRights);
    MessageBoxes boxes;
    InfoHost host;
    host.show();
    auto *about = qobject_cast<frmAbout *>(vb::Load(QStringLiteral("frmAbout")));

    // Both keys exist but hold no values, so each click fails and reads the folder value again:
    // two reads and two messages show that nothing is cached.
    clickSysInfo(about);
    clickSysInfo(about);
    QCOMPARE(boxes.texts(), QStringList({Unavailable, Unavailable}));
    QCOMPARE(hive.reads.count(FolderKey + QStringLiteral("|MSINFO")), 2);

    // PATH is added without a closing zero byte, which still reads, so the next click starts the
    // program. The three PATH reads show one lookup per click.
    hive.setValue(PathKey, QStringLiteral("PATH"), 1, programs.expand("@DIR@/sysinfo"));
    // Clears the earlier messages so expectOutcome sees only those from the next click.
    boxes.clear();
    clickSysInfo(about);
    expectOutcome(programs, boxes, QStringLiteral("sysinfo"));
    QCOMPARE(hive.reads.count(PathKey + QStringLiteral("|PATH")), 3);
}

// No TestHive is set up here. Each row puts scripts into bin, which becomes the only PATH entry,
// and names the one expected to start.
void tst_SysInfo::sysInfo_onThisSystem_startsDesktopProgramOnSearchPath_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started");
    QTest::newRow("hardinfo") << QStringList({"hardinfo"}) << QStringLiteral("hardinfo");
    QTest::newRow("kinfocenter") << QStringList({"kinfocenter"}) << QStringLiteral("kinfocenter");
    QTest::newRow("gnome-system-monitor") << QStringList({"gnome-system-monitor"})
                                          << QStringLiteral("gnome-system-monitor");
    // With all three installed, hardinfo is started, whatever the order they are listed in.
    QTest::newRow("several: the most thorough") << QStringList({"gnome-system-monitor", "kinfocenter", "hardinfo"})
                                                << QStringLiteral("hardinfo");
    QTest::newRow("none installed") << QStringList() << QString();
}

void tst_SysInfo::sysInfo_onThisSystem_startsDesktopProgramOnSearchPath()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    FreshProgram fresh;
    ProgramFolder folder(ProgramFolder::States(), false);
    ProgramsFolder programs;
    for (const QString &name : installed)
        programs.addProgram(QStringLiteral("bin/") + name, name);
    // Created even when nothing is installed, so PATH names a folder that exists.
    programs.addFolder(QStringLiteral("bin"));
    PathVariable path(programs.path() + QStringLiteral("/bin"));
    MessageBoxes boxes;
    InfoHost host;
    host.show();
    auto *about = qobject_cast<frmAbout *>(vb::Load(QStringLiteral("frmAbout")));

    clickSysInfo(about);

    expectOutcome(programs, boxes, started);
}

// entry is the text held before the call; result and text are the expected return value and the
// text afterwards.
void tst_SysInfo::getKeyValue_givesValueAsText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << 1 << Bytes("C:\\Tools\\info.exe\0") << QString() << true
                          << QStringLiteral("C:\\Tools\\info.exe");
    // Numbers read as unsigned with the last byte most significant, as the next rows show: a top
    // byte of 0x80 gives 2147483648, and all bits set gives 4294967295.
    QTest::newRow("number 261") << 4 << Bytes("\x05\x01\0\0") << QString() << true << QStringLiteral("261");
    QTest::newRow("number 0") << 4 << Bytes("\0\0\0\0") << QStringLiteral("old") << true << QStringLiteral("0");
    QTest::newRow("number with the high bit set, unsigned")
        << 4 << Bytes("\0\0\0\x80") << QString() << true << QStringLiteral("2147483648");
    QTest::newRow("number with every bit set") << 4 << Bytes("\xff\xff\xff\xff") << QString() << true
                                               << QStringLiteral("4294967295");
    // A type that is not handled still returns true but leaves the caller's text as it was.
    QTest::newRow("another type keeps the text it had")
        << 3 << Bytes("other\0") << QStringLiteral("kept") << true << QStringLiteral("kept");
    QTest::newRow("missing value empties the text") << NoValue << QByteArray() << QStringLiteral("old") << false
                                                    << QString();
    // 1025 bytes exceed the 1024-byte buffer, so the call fails and clears the text.
    QTest::newRow("value over the buffer empties the text")
        << 1 << QByteArray(1025, 'x') << QStringLiteral("old") << false << QString();
}

void tst_SysInfo::getKeyValue_givesValueAsText()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, entry);
    QFETCH(bool, result);
    QFETCH(QString, text);
    const QString key = QStringLiteral("SOFTWARE\\Quillmere Test");
    TestHive hive;
    hive.addKey(key, AllRights);
    if (type != NoValue)
        hive.setValue(key, QStringLiteral("Value"), type, data);

    // Starts from entry so the rows can show whether the call keeps, replaces or clears the text.
    QString value = entry;
    QCOMPARE(frmAbout::GetKeyValue(registry::LocalMachine, key, QStringLiteral("Value"), value), result);
    QCOMPARE(value, text);
}

void tst_SysInfo::getKeyValue_bufferWithoutZeroByte_failsAndClosesKey()
{
    const QString key = QStringLiteral("SOFTWARE\\Quillmere Test");
    TestHive hive;
    hive.addKey(key, AllRights);
    // Exactly 1024 bytes with no zero byte fill the buffer and leave the text without an end;
    // GetKeyValue must throw std::runtime_error and still close the key.
    hive.setValue(key, QStringLiteral("Value"), 1, QByteArray(1024, 'x'));

    QString value = QStringLiteral("old");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             frmAbout::GetKeyValue(registry::LocalMachine, key, QStringLiteral("Value"), value));
    QCOMPARE(registry::OpenKeyCountForTesting(), 0);
}

QTEST_MAIN(tst_SysInfo)
#include "tst_sysinfo.moc"
