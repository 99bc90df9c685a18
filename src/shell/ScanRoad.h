#pragma once
// The windows the scan workflow leads through: the name prompt, the client information form
// in scan mode, the answer grid in scan mode, and the main window brought back at the end.
#include "scan/ScanAnswerSheet.h"
#include "widgets/UiContext.h"

namespace voxa {

// `mainWindow` is the window restored once a sheet has been read (may be null).
ScanRoads MakeScanRoads(UiContext& ui, QWidget* mainWindow);

}  // namespace voxa
