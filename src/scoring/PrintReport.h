#pragma once
// Prints the report file of the program folder (REPORT.PRN) on the default printer.
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// Hourglass while printing; one printer page per report page, the form feeds never printed.
// With no printer set up, or when the print job fails, a message box says so. Returns
// whether the report was handed to the printer.
bool PrintReport(UiContext& ui, QWidget* parent);

}  // namespace voxa
