#include "platform/registry.h"

#include <QStandardPaths>

#include <cstring>
#include <map>

namespace registry {

Hive::~Hive() = default;

namespace {

// The one value this machine answers: where the system information program
// lives. Here that is the desktop's own, looked up afresh on every read so
// that one installed while the program runs is found too.
const QString MsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString MsInfoPathValue = QStringLiteral("PATH");

// Desktop system information programs, the most thorough first.
const char *const SystemInformationPrograms[] = {
    "hardinfo2",
    "hardinfo",
    "kinfocenter",
    "gnome-system-monitor",
};

QString SystemInformationProgram()
{
    for (const char *name : SystemInformationPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

class MachineHive : public Hive
{
public:
    bool Exists(Root root, const QString &path) const override
    {
        // Key names are not case-sensitive.
        return root == LocalMachine && path.compare(MsInfoKey, Qt::CaseInsensitive) == 0
            && !SystemInformationProgram().isEmpty();
    }

    // The program reading it is given whatever rights it asks for, so that
    // it finds the program here as it would where the value is its own.
    bool Grants(Root root, const QString &path, Access) const override
    {
        return Exists(root, path);
    }

    std::optional<Value> Read(Root root, const QString &path, const QString &name) const override
    {
        if (!Exists(root, path) || name.compare(MsInfoPathValue, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const QString program = SystemInformationProgram();
        if (program.isEmpty())
            return std::nullopt;
        return Value{TextValue, program.toLocal8Bit() + '\0'};
    }
};

struct OpenedKey
{
    Root root;
    QString path;
};

Hive *g_testHive = nullptr;
std::map<KeyHandle, OpenedKey> g_openKeys;
KeyHandle g_lastHandle = 0;

} // namespace

Hive &CurrentHive()
{
    static MachineHive machine;
    return g_testHive ? *g_testHive : machine;
}

void SetHiveForTesting(Hive *hive)
{
    g_testHive = hive;
}

Status OpenKey(Root root, const QString &path, Access access, KeyHandle &key)
{
    const Hive &hive = CurrentHive();
    if (!hive.Exists(root, path))
        return KeyNotFound;
    if (!hive.Grants(root, path, access))
        return AccessDenied;
    do
        ++g_lastHandle;
    while (g_lastHandle == 0 || g_openKeys.count(g_lastHandle) != 0);
    key = g_lastHandle;
    g_openKeys.emplace(key, OpenedKey{root, path});
    return Success;
}

Status QueryValue(KeyHandle key, const QString &name, ValueType &type, unsigned char *data,
                  std::uint32_t &size)
{
    const auto opened = g_openKeys.find(key);
    if (opened == g_openKeys.end())
        return InvalidHandle;
    const std::optional<Value> value = CurrentHive().Read(opened->second.root, opened->second.path, name);
    if (!value)
        return ValueNotFound;
    const auto needed = static_cast<std::uint32_t>(value->data.size());
    if (needed > size) {
        size = needed;
        return BufferTooSmall;
    }
    if (needed > 0)
        std::memcpy(data, value->data.constData(), needed);
    type = value->type;
    size = needed;
    return Success;
}

Status CloseKey(KeyHandle key)
{
    return g_openKeys.erase(key) != 0 ? Success : InvalidHandle;
}

int OpenKeyCountForTesting()
{
    return static_cast<int>(g_openKeys.size());
}

} // namespace registry
