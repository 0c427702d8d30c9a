#pragma once

namespace vb {

// What a screen reader sees of the options, labels and menu-bar items: a
// label with a Click is a link it can press, and choosing an option or
// pressing a label or a menu-bar item runs its Click a moment later, so that
// a message box the Click shows never holds the screen reader. Installed
// once; later calls do nothing.
void InstallAccessibleActions();

} // namespace vb
