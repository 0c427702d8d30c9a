#pragma once

#include <QObject>
#include <QTest>

#include <algorithm>
#include <array>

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

// Whether slots 0 to n-1 of a table hold an order of the numbers 0 to n-1.
template<std::size_t Size>
bool IsOrderOf(const std::array<int, Size> &table, int n)
{
    std::array<int, Size> used = table;
    std::sort(used.begin(), used.begin() + n);
    for (int i = 0; i < n; ++i)
        if (used[i] != i)
            return false;
    return true;
}

// The rows of a test that runs once for each method: a column "random",
// false for "Alphabetic" and true for "Random".
inline void AddMethodRows()
{
    QTest::addColumn<bool>("random");
    QTest::newRow("Alphabetic") << false;
    QTest::newRow("Random") << true;
}
