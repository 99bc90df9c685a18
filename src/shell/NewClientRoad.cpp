#include "shell/ClientRoads.h"
#include "shell/NewClientSteps.h"
#include "supervisor/CheckSecretCode.h"
#include "testing/ChooseLanguage.h"

namespace voxa {

NewClientRoads MakeNewClientRoads(UiContext& ui) {
  NewClientRoads roads;
  roads.ClientInformation = [&ui](QWidget* parent) { return RunClientInformation(ui, ClientInfoMode::New, parent); };
  roads.ChooseLanguage = [&ui](QWidget* parent) { return ChooseLanguage(ui, parent); };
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
