#pragma once

class QApplication;

namespace platform {

// Sets up what every window of the program shares: one widget style on every
// display, the default dialog font, and the substitutes for the fonts the
// screens name.
void InitialiseApplication(QApplication &app);

// The program reads its files from the folder of its program file and from
// nowhere else. Where that folder's name is not UTF-8 text, no name the
// program forms would lead into it: this says so in a message that names the
// folder and gives false, and the program ends before any window opens.
bool ProgramFolderFound();

} // namespace platform
