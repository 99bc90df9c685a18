/*
 * Runs the scoring pass of batch printing and one step of its printing pass. ScoreReportBatch
 * points CurrentClient at each entry's slot, scores that client into the single report file, and
 * copies the file to the entry's numbered copy before the next run overwrites it. RestoreBatchCopy
 * later copies a numbered copy back over the report file.
 */
#include "scoring/ReportBatch.h"

#include <QDir>
#include <optional>

#include "base/FileIO.h"
#include "scoring/ScoreAndPrint.h"

namespace voxa {

namespace {
// Replaces `to` with a copy of `from`.
Status CopyOver(const QString& from, const QString& to) {
  // A missing or unreadable source ends the copy with its read error, and the target is not
  // written.
  auto bytes = ReadWholeFile(from, QStringLiteral("the report file"));
  if (!bytes) return bytes.error();
  // Every request builds these copies anew: no need to force them to disk.
  return WriteFileAtomically(to, *bytes, QStringLiteral("the report copy"), Durability::Rebuildable);
}
}  // namespace

QString BatchCopyPath(const QString& programFolder, int copyNumber) {
  return QDir(programFolder).filePath(QStringLiteral("temp%1").arg(copyNumber));
}

std::vector<ReportBatchEntry> NumberInListOrder(const std::vector<qint16>& clientSlots) {
  std::vector<ReportBatchEntry> entries;
  // Copy numbers follow list position, not slot: slots {7, 3} give the entries (7, 1) and (3, 2).
  for (size_t i = 0; i < clientSlots.size(); ++i) entries.push_back({clientSlots[i], static_cast<int>(i) + 1});
  return entries;
}

std::vector<ReportBatchEntry> NumberBySlot(qint16 clientCount) {
  std::vector<ReportBatchEntry> entries;
  for (qint16 slot = 1; slot <= clientCount; ++slot) entries.push_back({slot, slot});
  return entries;
}

Status ScoreReportBatch(AppState& state, const std::vector<ReportBatchEntry>& entries,
                        std::vector<ProfileChart>* profiles) {
  const QString report = QDir(state.ProgramFolder).filePath(kReportFileName);
  // The tables and texts are read once for the whole batch, at its first report.
  std::optional<Result<ScoringData>> data;
  for (const ReportBatchEntry& entry : entries) {
    state.clients.CurrentClient = entry.slot;
    // The tables are loaded at the first entry, so an empty batch reads nothing. The Result is
    // kept whether the load succeeded or failed, and is handed to every ScoreAndPrintClient call.
    if (!data) data = LoadScoringTables(state.ProgramFolder);
    ProfileChart profile;
    if (Status s = ScoreAndPrintClient(state, *data, profiles ? &profile : nullptr); !s) return s;
    if (profiles) profiles->push_back(std::move(profile));
    if (Status s = CopyOver(report, BatchCopyPath(state.ProgramFolder, entry.copyNumber)); !s) return s;
  }
  return Status::Ok();
}

Status RestoreBatchCopy(const AppState& state, int copyNumber) {
  return CopyOver(BatchCopyPath(state.ProgramFolder, copyNumber), QDir(state.ProgramFolder).filePath(kReportFileName));
}

}  // namespace voxa
