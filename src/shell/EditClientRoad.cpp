/*
 * Opens the client information form modally in the given mode and returns whether it was accepted;
 * editing uses edit mode.
 */
#include "clients/frmClientInfo.h"
#include "shell/ClientRoads.h"

namespace voxa {

bool RunClientInformation(UiContext& ui, ClientInfoMode mode, QWidget* parent) {
  frmClientInfo form(ui, mode, parent);
  return form.exec() == QDialog::Accepted;
}

bool RunEditClientDetails(UiContext& ui, QWidget* parent) {
  return RunClientInformation(ui, ClientInfoMode::Edit, parent);
}

}  // namespace voxa
