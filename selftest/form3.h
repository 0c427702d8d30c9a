#pragma once

#include "platform/form.h"

#include <QString>

#include <array>


// The Self Test screen: one large flag, four candidate names, one of them
// right. The method ("Alphabetic" or "Random") is read afresh at every Next;
// progress lives in the counters shared with the other quiz screens.
class Form3 : public vb::Form
{
    Q_OBJECT
public:
    Form3();

    void Form_Load() override;

private:

    void Command1_Click();
    void Command2_Click();
    void Option5_Click(int index);
    void xform3_Click();

    void HideAnswers();
    // Shows the flag of `right`, keeps it in Image2's tag as the answer, and
    // deals the four names to the answer options as AnswerSlot says.
    void Pose(const QString &right, const std::array<QString, 3> &others);

};
