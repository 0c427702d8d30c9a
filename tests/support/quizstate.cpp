/*
 * The constructor empties Module1's tables, zeroes its positions and picks, sets the title, and
 * installs an observer that records the end status; the destructor removes it.
 */
#include "quizstate.h"

#include "catalogue/module1.h"
#include "platform/app.h"
#include "platform/end.h"

FreshProgram::FreshProgram()
{
    Module1::StateName.fill(QString());
    Module1::StateOrder.fill(0);
    Module1::NameSlot.fill(0);
    Module1::AnswerSlot.fill(0);
    Module1::AlphaPos = 0;
    Module1::RandomPos = 0;
    Module1::PickedFlag = 0;
    Module1::PickedName = 0;
    App::SetTitle(QStringLiteral("Quillmere"));
    // m_status starts at -1, so ended() stays false until an end is recorded.
    platform::SetEndObserverForTesting([this](int status) { m_status = status; });
}

FreshProgram::~FreshProgram()
{
    platform::SetEndObserverForTesting(nullptr);
}
