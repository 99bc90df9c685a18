#pragma once
// The start-up sequence of the main window, after the single-instance check.
#include "widgets/UiContext.h"

namespace voxa {

class frmMainMenu;

// Writes the settings it owns, shows the splash, settles on a data folder and hands over
// to the main menu. Returns false when the program is to end (the user gave up on a folder).
// `installedFilesDir` names the shipped files of an installed program (share/voxa), empty for
// a program run from one folder; an installed program's first start (no data folder chosen
// yet) opens the first-start window instead of looking for the default folder.
bool StartUp(UiContext& ui, frmMainMenu& mainMenu, const QString& installedFilesDir = {});

}  // namespace voxa
