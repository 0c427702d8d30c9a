#pragma once

#include "platform/form.h"
#include "platform/registry.h"

#include <QSize>
#include <QString>

// The About box: title, version, the maker's details and home page, and a
// button that starts the system information program.
class frmAbout : public vb::Form
{
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;

    // The box is fixed at its design size; its window is sized from this.

    // Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` into
    // `KeyVal`: a text as it is, a 32-bit number in decimal. A value of any
    // other type counts as read and leaves `KeyVal` as it was. False, with
    // `KeyVal` emptied, when the key cannot be opened or the value is missing
    // or longer than the buffer; throws std::runtime_error when the value
    // fills the whole buffer without a zero byte to end it.
    static bool GetKeyValue(registry::Root KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                            QString &KeyVal);

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblLink_Click();

    void StartSysInfo();
};
