#pragma once
// Prints the report file of the program folder (REPORT.PRN) on the default printer.
#include "shell/UiContext.h"

class QWidget;

// Hourglass while printing; one printer page per report page, the form feeds never printed.
// With no printer set up, or when the print job fails, a message box says so. Returns
// whether the report was handed to the printer.
bool PrintReport(UiContext& ui, QWidget* parent);
