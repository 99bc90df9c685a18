#include "scoring/PrintBatch.h"

#include "scoring/PrintReport.h"
#include "scoring/ReportMessages.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

bool PrintReportBatch(UiContext& ui, QWidget* parent, const std::vector<ReportBatchEntry>& entries) {
  MouseWait();
  const Status scored = ScoreReportBatch(ui.state, entries);
  MouseDefault();
  if (!scored) {
    ShowReportError(ui, parent, scored.error());
    return false;
  }
  for (const ReportBatchEntry& entry : entries) {
    if (Status s = RestoreBatchCopy(ui.state, entry.copyNumber); !s) {
      ui.dialogs.Critical(parent, s.error().message, kPrintTitle);
      return false;
    }
    // One message is enough: without a printer the other reports would fail alike.
    if (!PrintReport(ui, parent)) return false;
  }
  return true;
}

}  // namespace voxa
