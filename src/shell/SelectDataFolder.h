#pragma once
// Settling on a data folder, at start-up and from the Options menu: try the candidate,
// and on failure ask for another drive, a writable disk, or give up.
#include "widgets/UiContext.h"

namespace voxa {

class frmMainMenu;

enum class FolderOutcome {
  Opened,      // the folder was opened and recorded
  Left,        // given up; the program goes on with what the table holds
  EndProgram,  // the user declined to try another drive
};

FolderOutcome SelectDataFolder(UiContext& ui, frmMainMenu* mainMenu, bool atStartUp);

// The message that offers another drive for a folder that could not be opened.
QString NoTestInformationMessage(const QString& candidate);

}  // namespace voxa
