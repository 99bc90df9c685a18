#pragma once
// Settling on a data folder, at start-up and from the Options menu: try the candidate,
// and on failure ask for another folder, a writable medium, or give up.
#include "widgets/UiContext.h"

namespace voxa {

class frmMainMenu;

enum class FolderOutcome {
  Opened,      // the folder was opened and recorded
  Left,        // given up from the menu; the program goes on with what the table holds
  EndProgram,  // the user declined to try another folder (at start-up: gave up on choosing one)
};

// At start-up the main menu never opens without a data folder: where the menu would go on
// with none, the folder window is shown again, and leaving it ends the program.
FolderOutcome SelectDataFolder(UiContext& ui, frmMainMenu* mainMenu, bool atStartUp);

// The first start of an installed program (no data folder chosen yet): the first-start window
// offers a new folder of the user's own, a copy of the demo clients from `shippedDir`, or
// another folder; the choice is opened as at any start.
FolderOutcome FirstStartDataFolder(UiContext& ui, frmMainMenu* mainMenu, const QString& shippedDir);

// The message that offers another folder for a folder that could not be opened.
QString NoTestInformationMessage(const QString& candidate);

}  // namespace voxa
