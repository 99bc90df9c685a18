/*
 * Builds the SupervisorRoads: four callbacks, each opening one supervisor window on the given
 * parent or printing every client. Every lambda captures `ui` by reference, so the UiContext must
 * outlive the returned roads.
 */
#include "shell/SupervisorSteps.h"

#include "entry/frmVerify.h"
#include "scoring/PrintBatch.h"
#include "scoring/ReportBatch.h"
#include "scoring/frmPrintSelected.h"
#include "scoring/frmViewReport.h"

namespace voxa {

SupervisorRoads MakeSupervisorRoads(UiContext& ui) {
  SupervisorRoads roads;
  // Each window lives on the stack, and exec blocks until it closes, so it is gone when the
  // callback returns.
  roads.ViewReport = [&ui](QWidget* parent) {
    frmViewReport view(ui, parent);
    view.exec();
  };
  roads.PrintSelected = [&ui](QWidget* parent) {
    frmPrintSelected select(ui, parent);
    select.exec();
  };
  roads.PrintAll = [&ui](QWidget* parent) {
    // Copies numbered by slot; the current client is slot 1 afterwards, printed or not.
    PrintReportBatch(ui, parent, NumberBySlot(ui.state.clients.ClientCount));
    ui.state.clients.CurrentClient = 1;
  };
  roads.VerifyData = [&ui](QWidget* parent) {
    frmVerify verify(ui, parent);
    verify.exec();
  };
  return roads;
}

}  // namespace voxa
