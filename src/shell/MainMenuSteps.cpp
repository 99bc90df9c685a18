/*
 * Binds each main-menu step to the road or window that serves it; most of them just forward to a
 * road function.
 */
#include "shell/MainMenuSteps.h"

#include "shell/ClientRoads.h"
#include "shell/NewClientSteps.h"
#include "shell/SupervisorSteps.h"
#include "onscreen/InstallVoiceFiles.h"

namespace voxa {

namespace MainMenuSteps {
bool EditClientDetails(UiContext& ui, QWidget* parent) { return RunEditClientDetails(ui, parent); }
void EditClientAnswers(UiContext& ui, QWidget* parent) { RunAnswerEntry(ui, EntryMode::Edit, parent); }
void NewClient(UiContext& ui, QWidget* parent) { RunNewClient(ui, parent); }
void InstallVoiceFiles(UiContext& ui, QWidget* parent) { voxa::InstallVoiceFiles(ui, parent); }
// Builds the supervisor roads afresh for each opening and waits until the window closes.
void SupervisorOptions(UiContext& ui, QWidget* parent) {
  frmSupervisorOptions window(ui, MakeSupervisorRoads(ui), parent);
  window.exec();
}
}  // namespace MainMenuSteps

}  // namespace voxa
