#pragma once
// Batch printing in two passes: every report file is overwritten by the next scoring run, so
// each chosen client is first scored and its report kept as a numbered copy ("temp" + number
// in the program folder), and only then are the copies printed in order. The print-selected
// window numbers the copies 1, 2, 3... in list order; the supervisor's print-all numbers them
// by slot. The printing pass lives with the windows (scoring/PrintBatch.h).
#include <QString>
#include <vector>

#include "base/AppState.h"
#include "base/Result.h"
#include "printing/ProfileChart.h"

namespace voxa {

struct ReportBatchEntry {
  qint16 slot = 0;     // the client to score
  int copyNumber = 0;  // the copy "temp" + copyNumber that keeps its report
};

// "temp" followed by the number, no leading zeros, no extension.
QString BatchCopyPath(const QString& programFolder, int copyNumber);

// Copies numbered 1..n in the order of `clientSlots` (print-selected).
std::vector<ReportBatchEntry> NumberInListOrder(const std::vector<qint16>& clientSlots);
// Slots 1..clientCount, each copy numbered by its slot (print-all).
std::vector<ReportBatchEntry> NumberBySlot(qint16 clientCount);

// First pass: for each entry in order, CurrentClient = slot, ScoreAndPrintClient, and the
// report file copied to the entry's copy. The scoring tables and report texts are read once
// for the batch. Stops at the first failure (nothing is printed by a caller that gets an
// error). CurrentClient is left at the last entry's slot. `profiles`, when given, receives each
// entry's profile chart from the same run, in entry order.
Status ScoreReportBatch(AppState& state, const std::vector<ReportBatchEntry>& entries,
                        std::vector<ProfileChart>* profiles = nullptr);

// Second pass, one step: copies the numbered copy back over the report file.
Status RestoreBatchCopy(const AppState& state, int copyNumber);

}  // namespace voxa
