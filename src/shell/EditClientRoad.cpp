#include "clients/frmClientInfo.h"
#include "shell/ClientRoads.h"

namespace voxa {

bool RunClientInformation(UiContext& ui, ClientInfoMode mode, QWidget* parent) {
  frmClientInfo form(ui, mode, parent);
  return form.exec() == QDialog::Accepted;
}

bool RunEditClientDetails(UiContext& ui, QWidget* parent) {
  // The answer grid that may follow reads the mode from the shared state.
  ui.state.EditMode = true;
  ui.state.ScanEditMode = false;
  return RunClientInformation(ui, ClientInfoMode::Edit, parent);
}

}  // namespace voxa
