/*
 * Shows a report failure in a critical box, adding that no report was written.
 */
#include "scoring/ReportMessages.h"

namespace voxa {

void ShowReportError(UiContext& ui, QWidget* parent, const Error& error) {
  ui.dialogs.Critical(parent, error.message + "\n\nNo report was written.", "Client Report");
}

}  // namespace voxa
