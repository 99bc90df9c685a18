/*
 * Shows the answer-entry grid modally in the given mode until it closes.
 */
#include "entry/frmNewEntry.h"
#include "shell/NewClientSteps.h"

namespace voxa {

void RunAnswerEntry(UiContext& ui, EntryMode mode, QWidget* parent) {
  frmNewEntry window(ui, mode, parent);
  window.exec();
}

}  // namespace voxa
