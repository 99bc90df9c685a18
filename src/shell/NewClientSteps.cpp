#include "shell/NewClientSteps.h"

namespace voxa {

// Not built yet: each returns at once, leaving the shared flags as they are.
void RunPresentation(UiContext&, QWidget*, const QString&) {}
void RunAnswerEntry(UiContext&, QWidget*) {}
void RunScanWorkflow(UiContext&, QWidget*) {}

}  // namespace voxa
