#include "shell/MainMenuSteps.h"

#include "supervisor/frmSupervisorOptions.h"

// Windows not built yet leave their step empty: the main menu comes straight back.
namespace MainMenuSteps {
bool EditClientDetails(UiContext& ui, QWidget*) { return ui.state.ProceedFlag = false; }
void EditClientAnswers(UiContext&, QWidget*) {}
void NewClient(UiContext&, QWidget*) {}
void SupervisorOptions(UiContext& ui, QWidget* parent) {
  frmSupervisorOptions window(ui, parent);
  window.exec();
}
}  // namespace MainMenuSteps
