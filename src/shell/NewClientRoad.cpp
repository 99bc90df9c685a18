/*
 * Wires the entry-method window's steps to the windows that serve them, and opens that window
 * modally for a new client. Each step captures the UI context by reference, so the roads must not
 * outlive it.
 */
#include "shell/ClientRoads.h"
#include "shell/NewClientSteps.h"
#include "supervisor/CheckSecretCode.h"
#include "onscreen/ChooseLanguage.h"
#include "onscreen/InstallVoiceFiles.h"

namespace voxa {

NewClientRoads MakeNewClientRoads(UiContext& ui) {
  NewClientRoads roads;
  roads.ClientInformation = [&ui](QWidget* parent) { return RunClientInformation(ui, ClientInfoMode::New, parent); };
  roads.ChooseLanguage = [&ui](QWidget* parent) {
    // When the language choice returns nothing, no voice-file offer is made; the empty result
    // still goes back to the caller.
    const std::optional<QString> language = ChooseLanguage(ui, parent);
    // Said to staff before the client is told that the test begins.
    if (language) OfferMissingVoiceFiles(ui, parent, *language);
    return language;
  };
  roads.Presentation = [&ui](QWidget* parent, const QString& language) { RunPresentation(ui, parent, language); };
  roads.AnswerEntry = [&ui](QWidget* parent) { RunAnswerEntry(ui, EntryMode::New, parent); };
  roads.ScanAnswerSheet = [&ui](QWidget* parent) { RunScanWorkflow(ui, parent); };
  roads.CheckSecretCode = [&ui](QWidget* parent) { return CheckSecretCode(ui, parent); };
  return roads;
}

void RunNewClient(UiContext& ui, QWidget* parent) {
  frmSelectEntryMethod window(ui, MakeNewClientRoads(ui), parent);
  window.exec();
}

}  // namespace voxa
