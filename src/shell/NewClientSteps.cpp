#include "shell/NewClientSteps.h"

#include "testing/frmPresentQA.h"

namespace voxa {

void RunPresentation(UiContext& ui, QWidget* parent, const QString& language) {
  frmPresentQA window(ui, language, parent);
  window.exec();
}

// Not built yet: each returns at once, leaving the shared flags as they are.
void RunAnswerEntry(UiContext&, QWidget*) {}
void RunScanWorkflow(UiContext&, QWidget*) {}

}  // namespace voxa
