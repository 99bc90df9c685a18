#pragma once
// The start-up sequence of the main window, after the single-instance check.
#include "widgets/UiContext.h"

namespace voxa {

class frmMainMenu;

// Writes the settings it owns, shows the splash, settles on a data folder and hands over
// to the main menu. Returns false when the program is to end (the user gave up on a drive).
bool StartUp(UiContext& ui, frmMainMenu& mainMenu);

}  // namespace voxa
