#pragma once

#include "platform/form.h"


// The Learn 2 screen: pages of five small flags, each to be paired with its
// name among the same five names in shuffled places.
class Form1 : public vb::Form
{
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;

private:
    void connectHandlers();

    void Command4_Click();
    void Command2_Click();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void xform1_Click();

    void fillRow(int row, bool alphabetic);
    void testPair();

};
