#include "shell/MainMenuSteps.h"

#include "shell/SupervisorSteps.h"
#include "testing/InstallVoiceFiles.h"

namespace voxa {

// Windows not built yet leave their step empty: the main menu comes straight back.
namespace MainMenuSteps {
bool EditClientDetails(UiContext& ui, QWidget*) { return ui.state.ProceedFlag = false; }
void EditClientAnswers(UiContext&, QWidget*) {}
void NewClient(UiContext&, QWidget*) {}
void InstallVoiceFiles(UiContext& ui, QWidget* parent) { voxa::InstallVoiceFiles(ui, parent); }
void SupervisorOptions(UiContext& ui, QWidget* parent) {
  frmSupervisorOptions window(ui, MakeSupervisorRoads(ui), parent);
  window.exec();
}
}  // namespace MainMenuSteps

}  // namespace voxa
