#include "shell/ScanRoad.h"

#include <QPointer>

#include "clients/ClientInfoChecks.h"
#include "clients/frmClientInfo.h"
#include "entry/frmNewEntry.h"
#include "shell/NewClientSteps.h"
#include "shell/frmMainMenu.h"
#include "widgets/frmMyInputBox.h"

namespace voxa {

namespace {
std::optional<QString> AskClientName(UiContext& ui, QWidget* parent) {
  frmMyInputBox box(ui, parent);
  box.setWindowTitle("Client Name Input");
  box.SetInputLength(ClientRecord::Layout(ClientField::Name).width);
  box.SetHelpMessage("Enter the name of client.");
  if (box.exec() != QDialog::Accepted || box.Cancelled()) return std::nullopt;
  return box.InputValue();
}

// A list position from the sheet's "0".."n"; a position the list does not hold selects nothing,
// so the form asks for it.
int ListPosition(const QString& read) {
  bool ok = false;
  const int position = read.toInt(&ok);
  return ok ? position : -1;
}

// True when the details were confirmed (Information OK).
bool ConfirmClient(UiContext& ui, QWidget* parent, const ScannedDetails& d) {
  frmClientInfo form(ui, ClientInfoMode::Scan, parent);
  ClientInfoValues values;
  // The form shows the name as the client file will hold it.
  values.name = KeepClientFileCharacters(d.name);
  values.ssn = d.id;
  values.age = d.age;
  values.dob = d.dob;
  values.gender = ListPosition(d.sex);
  values.race = ListPosition(d.race);
  values.education = ListPosition(d.education);
  form.SetValues(values);
  return form.exec() == QDialog::Accepted;
}

void RestoreMainWindow(QWidget* mainWindow) {
  if (!mainWindow) return;
  mainWindow->setEnabled(true);
  if (mainWindow->isMinimized()) mainWindow->showNormal();
}

// The main menu the entry-method window was opened over.
QWidget* MainWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<frmMainMenu*>(w)) return w;
  return nullptr;
}
}  // namespace

ScanRoads MakeScanRoads(UiContext& ui, QWidget* mainWindow) {
  ScanRoads roads;
  roads.askClientName = [&ui](QWidget* parent) { return AskClientName(ui, parent); };
  roads.confirmClient = [&ui](QWidget* parent, const ScannedDetails& d) { return ConfirmClient(ui, parent, d); };
  roads.reviewAnswers = [&ui](QWidget* parent) { RunAnswerEntry(ui, EntryMode::Scan, parent); };
  roads.restoreMainWindow = [main = QPointer<QWidget>(mainWindow)] { RestoreMainWindow(main); };
  return roads;
}

void RunScanWorkflow(UiContext& ui, QWidget* parent) {
  const ScanRoads roads = MakeScanRoads(ui, MainWindowOf(parent));
  ScanAnswerSheet(ui, parent, roads);
}

}  // namespace voxa
