#pragma once
// Prints the report file of the program folder (REPORT.PRN) on the default printer.
#include "printing/ProfileChart.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// Hourglass while printing; one printer page per report page, the form feeds never printed.
// With no printer set up, or when the print job fails, a message box says so. Returns
// whether the report was handed to the printer. `profile`, when given, is printed on one more
// page after the report's pages.
bool PrintReport(UiContext& ui, QWidget* parent, const ProfileChart* profile = nullptr);

// Whether printed reports get their profile chart page ("Print profile chart with reports").
bool PrintProfileWithReports(const UiContext& ui);

}  // namespace voxa
