#include "catalogue/module1.h"

#include "platform/app.h"
#include "platform/end.h"

#include <QFile>
#include <QStringDecoder>

#include <chrono>
#include <random>

namespace Module1 {

std::array<QString, 53> StateName;
int AlphaPos = 0;
int RandomPos = 0;
std::array<int, 51> StateOrder = {};
int PickedFlag = 0;
int PickedName = 0;
std::array<int, 6> NameSlot = {};
std::array<int, 5> AnswerSlot = {};

namespace {

std::mt19937 &Generator()
{
    static std::mt19937 generator;
    return generator;
}

// Draws an order of 0..n-1 into slots 0..n-1: slots fill from the front with
// each value the first time it comes up; a draw already placed is discarded.
template<int n, std::size_t Size>
void Shuffle(std::array<int, Size> &table)
{
    static_assert(n >= 1 && std::size_t(n) < Size, "the spare slot stays after the order");
    Randomize();
    for (int i = 0; i < n; ++i)
        table[i] = -1;
    const auto draw = [] { return static_cast<int>(Rnd() * static_cast<float>(n)); };
    table[0] = draw();
    while (table[n - 1] == -1) {
        const int r = draw();
        for (int i = 0; i < n; ++i) {
            if (table[i] == r)
                break;
            if (table[i] == -1) {
                table[i] = r;
                break;
            }
        }
    }
}

} // namespace

void Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator().seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

float Rnd()
{
    // 24 random bits make every single-precision step of [0, 1) equally likely
    // and can never round up to 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void ShuffleStates()
{
    Shuffle<StateCount>(StateOrder);
}

void ShuffleNameSlots()
{
    Shuffle<5>(NameSlot);
}

void ShuffleAnswerSlots()
{
    Shuffle<4>(AnswerSlot);
}

QString FlagPicturePath(const QString &folder, const QString &name, const QString &suffix)
{
    return App::Path() + folder + name + suffix;
}

} // namespace Module1
