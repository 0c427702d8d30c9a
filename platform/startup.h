#pragma once

class QApplication;

namespace platform {

// Sets up what every window of the program shares: one widget style on every
// display, the default dialog font, and the substitutes for the fonts the
// screens name.
void InitialiseApplication(QApplication &app);

} // namespace platform
