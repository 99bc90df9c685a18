/*
 * Shows the onscreen test in the chosen language modally until it closes.
 */
#include "shell/NewClientSteps.h"

#include "onscreen/frmPresentQA.h"

namespace voxa {

void RunPresentation(UiContext& ui, QWidget* parent, const QString& language) {
  frmPresentQA window(ui, language, parent);
  window.exec();
}

}  // namespace voxa
