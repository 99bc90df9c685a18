#include "clients/frmClientInfo.h"
#include "shell/ClientRoads.h"

namespace voxa {

bool RunClientInformation(UiContext& ui, QWidget* parent) {
  frmClientInfo form(ui, parent);
  return form.exec() == QDialog::Accepted;
}

bool RunEditClientDetails(UiContext& ui, QWidget* parent) {
  ui.state.EditMode = true;
  ui.state.ScanEditMode = false;
  return RunClientInformation(ui, parent);
}

}  // namespace voxa
