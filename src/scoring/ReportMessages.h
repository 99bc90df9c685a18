#pragma once
// Message boxes of report viewing and printing.
#include "base/Result.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

inline constexpr const char* kPrintTitle = "Print Report";
inline constexpr const char* kNoPrinterText = "No printer is set up on this computer.\nThe report was not printed.";

// A report that could not be written: the file and the place, and that no report was made.
void ShowReportError(UiContext& ui, QWidget* parent, const Error& error);

}  // namespace voxa
