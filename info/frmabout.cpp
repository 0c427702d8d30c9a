#include "info/frmabout.h"

#include "info/maker.h"
#include "info/openlink.h"

#include "platform/app.h"
#include "platform/mdiform.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace {
constexpr vb::OleColor Black = 0x00000000;
constexpr vb::OleColor Grey = 0x00808080;
constexpr vb::OleColor White = 0x00FFFFFF;
constexpr vb::OleColor LightGrey = 0x00C0C0C0;

constexpr int ClientWidth = 5865;
constexpr int ClientHeight = 4125;

const QString LogoFile = QStringLiteral("LogoSmall.bmp");

const QString Copyright = QString::fromUtf8("Copyright \u00A9 2026 ") + Maker::Name;
const QString Disclaimer = QStringLiteral(
    "This program may be copied and given away freely, provided it is passed on unchanged.");

// Where the system information program is recorded: its full path, or else
// the folder that holds it.
const QString MsInfoPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString MsInfoPathValue = QStringLiteral("PATH");
const QString MsInfoFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString MsInfoFolderValue = QStringLiteral("MSINFO");
const QString MsInfoFile = QStringLiteral("\\MSINFO32.EXE");

// Read the key's security information, query and set values, create and
// enumerate subkeys, be notified of changes and create links.
constexpr registry::Access KeyAccess = 0x2003F;
constexpr std::uint32_t ValueBufferSize = 1024;

const QString SysInfoUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

vb::FormDesign frmAboutDesign()
{
    using namespace vb;
    FormDesign d;
    d.name = QStringLiteral("frmAbout");
    d.font = DefaultFont();
    d.clientWidth = ClientWidth;
    d.clientHeight = ClientHeight;
    d.windowState = WindowState::Normal;
    d.border = Border::FixedDialog;
    d.controls = {
        ctl::Picture("picIcon").Place(120, 240, 1305, 1125).Back(LightGrey).AutoSized().Showing(LogoFile),
        ctl::Label("lblTitle").Place(1650, 240, 3135, 480).Fore(Black),
        ctl::Label("lblVersion").Place(1650, 780, 4095, 225),
        ctl::Label("lblDescription").Place(1650, 1125, 2895, 1050).Fore(Black),
        ctl::Label("lblLink").Place(1560, 2400, 2895, 255),
        // Of the two lines that draw the separator, the later lies in front.
        ctl::Line("Line1", 0, 240, 2760, 5657, 2760).Fore(White).Width(2),
        ctl::Line("Line1", 1, 225, 2760, 5657, 2760).Fore(Grey).Width(1),
        ctl::Label("lblDisclaimer").Place(255, 2880, 3870, 825).Fore(Black),
        ctl::Button("cmdOK").Caption("OK").Place(4245, 2880, 1467, 345),
        ctl::Button("cmdSysInfo").Caption("&System Info...").Place(4260, 3315, 1452, 345),
    };
    d.tabOrder = {"cmdOK", "cmdSysInfo"};
    d.defaultButton = QStringLiteral("cmdOK");
    d.cancelButton = QStringLiteral("cmdOK");
    return d;
}

// Closes an open key however the read ends, also when it ends in an error.
class KeyCloser
{
public:
    explicit KeyCloser(registry::KeyHandle key)
        : m_key(key)
    {
    }
    ~KeyCloser() { registry::CloseKey(m_key); }
    KeyCloser(const KeyCloser &) = delete;
    KeyCloser &operator=(const KeyCloser &) = delete;

private:
    registry::KeyHandle m_key;
};
} // namespace

frmAbout::frmAbout()
    : vb::Form(frmAboutDesign())
{
    OnClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    OnClick(QStringLiteral("cmdSysInfo"), [this] { cmdSysInfo_Click(); });
    OnClick(QStringLiteral("lblLink"), [this] { lblLink_Click(); });
}

void frmAbout::Form_Load()
{
    vb::Unload(QStringLiteral("frmWelcome"));
    Label(QStringLiteral("lblVersion"))
        ->SetCaption(QStringLiteral("Version %1.%2.%3").arg(App::Major).arg(App::Minor).arg(App::Revision));
    Label(QStringLiteral("lblTitle"))->SetCaption(App::Title());
    SetCaption(QStringLiteral("About ") + App::Title());
    Label(QStringLiteral("lblDescription"))
        ->SetCaption(QStringList({Copyright, QString(), Maker::Name.toUpper(), Maker::Street, Maker::CityLine})
                         .join(QStringLiteral("\r\n")));
    Label(QStringLiteral("lblDisclaimer"))->SetCaption(Disclaimer);
    ApplyLinkStyle(*Label(QStringLiteral("lblLink")), Maker::HomePage);
}

void frmAbout::cmdOK_Click()
{
    Unload();
    vb::Load(QStringLiteral("frmWelcome"));
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::lblLink_Click()
{
    OpenLink(Label(QStringLiteral("lblLink"))->text());
}

void frmAbout::StartSysInfo()
{
    // The full path comes first; only when it cannot be read is the program
    // looked for in the folder of the second value.
    const auto findAndStart = [] {
        QString SysInfoPath;
        if (!GetKeyValue(registry::LocalMachine, MsInfoPathKey, MsInfoPathValue, SysInfoPath)) {
            if (!GetKeyValue(registry::LocalMachine, MsInfoFolderKey, MsInfoFolderValue, SysInfoPath))
                return false;
            if (platform::FileTest(SysInfoPath + MsInfoFile).isEmpty())
                return false;
            SysInfoPath += MsInfoFile;
        }
        return platform::StartProgram(SysInfoPath);
    };

    // Whatever goes wrong on the way ends in the one message, and the
    // program goes on.
    bool started = false;
    try {
        started = findAndStart();
    } catch (const std::exception &) {
        started = false;
    }
    if (!started)
        MsgBox(SysInfoUnavailable);
}

bool frmAbout::GetKeyValue(registry::Root KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal)
{
    registry::KeyHandle hKey = 0;
    if (registry::OpenKey(KeyRoot, KeyName, KeyAccess, hKey) != registry::Success) {
        KeyVal.clear();
        return false;
    }
    const KeyCloser closeKey(hKey);

    std::array<unsigned char, ValueBufferSize> tmpVal{};
    std::uint32_t KeyValSize = ValueBufferSize;
    registry::ValueType KeyValType = 0;
    if (registry::QueryValue(hKey, SubKeyRef, KeyValType, tmpVal.data(), KeyValSize) != registry::Success) {
        KeyVal.clear();
        return false;
    }

    // The text ends at the first zero byte, not at the reported size: the
    // buffer was all zeros, so a text stored without its end still ends
    // right after its last character.
    const auto end = std::find(tmpVal.begin(), tmpVal.end(), 0);
    if (end == tmpVal.end())
        throw std::runtime_error("registry value fills the buffer without an end");
    const QByteArray text(reinterpret_cast<const char *>(tmpVal.data()), int(end - tmpVal.begin()));

    switch (KeyValType) {
    case registry::TextValue:
        KeyVal = QString::fromLocal8Bit(text);
        break;
    case registry::NumberValue: {
        // Shown unsigned: a number with the high bit set is no negative.
        const std::uint32_t number = std::uint32_t(tmpVal[0]) | std::uint32_t(tmpVal[1]) << 8
                                     | std::uint32_t(tmpVal[2]) << 16 | std::uint32_t(tmpVal[3]) << 24;
        KeyVal = QString::number(number);
        break;
    }
    default:
        break;
    }
    return true;
}
