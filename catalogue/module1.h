#pragma once

#include <QString>

#include <array>

// The one set of quiz data shared by the three quiz screens. There are no
// accessors: the screens read and write it in place. Every value starts
// empty: counters, picks and order slots as 0, names as the empty text, which
// is how an unset value reads wherever a number or a text is needed.
namespace Module1 {

constexpr int StateCount = 50;
// The last filled slot of StateName and StateOrder; a pass ends there.
constexpr int LastSlot = StateCount - 1;

// Whether a position names one of the filled slots of StateName and
// StateOrder. Each quiz screen tests the shared counters its own way, so one
// can leave a counter outside them for another to find.
constexpr bool InList(int position)
{
    return position >= 0 && position < StateCount;
}

// Slots 0 to 49 hold the names as read from the list; 50 to 52 stay empty.
extern std::array<QString, 53> StateName;
// The list position of the state shown first, second, ... in a random pass.
extern int AlphaPos;
extern int RandomPos;
// Slots 0 to 49 hold the order last drawn; slot 50 stays empty.
extern std::array<int, 51> StateOrder;
// The flag and name picked last on Learn 2, 0 to 4; 5 means none.
extern int PickedFlag;
extern int PickedName;
// On a Learn 2 page, the name option that gets the name of flag i.
extern std::array<int, 6> NameSlot;
// On a Self Test question, slot 0 is the option with the right name.
extern std::array<int, 5> AnswerSlot;

// Each fills slots 0 to n-1 of its table with a new random order of 0 to n-1
// and never touches the spare slot after them.
void ShuffleStates();
void ShuffleNameSlots();
void ShuffleAnswerSlots();

// Reseeds the random generator from the clock.
void Randomize();
// The next value of the random generator, 0 <= value < 1.
float Rnd();

// Reads the state list of the program folder into StateName slots 0 to 49.
// A list that cannot be read, or holds fewer than 50 names, ends the program
// through the failure convention, and nothing of it is used.
void ReadStateList();

// The path of a state's flag picture: program folder, folder literal such as
// "\YFlags\", the name as read, and the suffix such as "2.bmp".
QString FlagPicturePath(const QString &folder, const QString &name, const QString &suffix);

} // namespace Module1
