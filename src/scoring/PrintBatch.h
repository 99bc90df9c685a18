#pragma once
// The two passes of batch printing for the windows (print-selected, supervisor's print-all):
// score every entry into its numbered copy, then copy each back over the report file and
// print it, in the order given.
#include <vector>

#include "scoring/ReportBatch.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// A scoring failure is shown (critical message naming the file) and nothing is printed; a
// printing failure is shown once and ends the batch. Returns whether every report printed.
// The caller sets CurrentClient afterwards if it wants another value (print-all: slot 1).
bool PrintReportBatch(UiContext& ui, QWidget* parent, const std::vector<ReportBatchEntry>& entries);

}  // namespace voxa
