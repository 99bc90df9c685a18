#include "scoring/PrintBatch.h"

#include "scoring/PrintReport.h"
#include "scoring/ReportMessages.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

bool PrintReportBatch(UiContext& ui, QWidget* parent, const std::vector<ReportBatchEntry>& entries) {
  MouseWait();
  // The profile pages come from the scoring pass, the run that wrote each copy.
  const bool withProfiles = PrintProfileWithReports(ui);
  std::vector<ProfileChart> profiles;
  const Status scored = ScoreReportBatch(ui.state, entries, withProfiles ? &profiles : nullptr);
  MouseDefault();
  if (!scored) {
    ShowReportError(ui, parent, scored.error());
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (Status s = RestoreBatchCopy(ui.state, entries[i].copyNumber); !s) {
      ui.dialogs.Critical(parent, s.error().message, kPrintTitle);
      return false;
    }
    // One message is enough: without a printer the other reports would fail alike.
    if (!PrintReport(ui, parent, withProfiles ? &profiles[i] : nullptr)) return false;
  }
  return true;
}

}  // namespace voxa
