#pragma once

#include "platform/form.h"

// The Learn 1 screen: the flags one at a time as one large picture, in list
// order or in a random order, with the state's name shown or hidden. Its
// positions are the shared ones of Module1, which the other quiz screens move
// too.
class Form2 : public vb::Form
{
    Q_OBJECT
public:
    Form2();

    void Form_Load() override;

private:
    void connectHandlers();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void xForm2_Click();

    void clearPicture();
    void showFlag(const QString &folder, const QString &name, const QString &suffix);
};
