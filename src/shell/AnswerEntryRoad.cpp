#include "entry/frmNewEntry.h"
#include "shell/NewClientSteps.h"

namespace voxa {

void RunAnswerEntry(UiContext& ui, QWidget* parent) {
  frmNewEntry window(ui, parent);
  window.exec();
}

}  // namespace voxa
