#pragma once
// The windows the main menu's buttons lead to. Each subsystem fills in its own step.
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

namespace MainMenuSteps {
// Client information form for CurrentClient in edit mode; true when confirmed.
bool EditClientDetails(UiContext& ui, QWidget* parent);
// Answer-entry grid for CurrentClient, in edit mode.
void EditClientAnswers(UiContext& ui, QWidget* parent);
// Entry-method window for a new client.
void NewClient(UiContext& ui, QWidget* parent);
// Options menu: speak the voice files of the test into the sound folder.
void InstallVoiceFiles(UiContext& ui, QWidget* parent);
// Supervisor utilities.
void SupervisorOptions(UiContext& ui, QWidget* parent);
}  // namespace MainMenuSteps

}  // namespace voxa
