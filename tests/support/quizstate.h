#pragma once

#include <QObject>

// Puts the shared quiz data back to how it is when the program starts, and
// records ends of the program instead of leaving the event loop.
struct FreshProgram
{
    FreshProgram();
    ~FreshProgram();

    bool ended() const { return m_status >= 0; }
    int status() const { return m_status; }

private:
    int m_status = -1;
};
