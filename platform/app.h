#pragma once

#include <QString>

// Program information: the title that captions every message box, the
// version, and the folder that holds the program file and its data.
namespace App {

QString Title();
void SetTitle(const QString &title);

constexpr int Major = 1;
constexpr int Minor = 0;
constexpr int Revision = 0;

// The folder of the program file, found from the executable itself and never
// from the working directory. No trailing separator.
QString Path();

// Lets a test run the screens against a program folder it prepared.
void SetPathForTesting(const QString &folder);

} // namespace App
