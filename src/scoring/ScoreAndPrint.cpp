#include "scoring/ScoreAndPrint.h"

#include <QDir>
#include <QFile>

#include "base/FileIO.h"
#include "scoring/ProfileFromScores.h"
#include "scoring/ReportWriter.h"

namespace voxa {

namespace {
struct Run {
  ScoringData data;
  ScoreState score;
};

// Constants, tables, client, raw scores, percentiles: everything before the report.
Result<Run> Score(const QString& programFolder, const ClientRecord& client, qint16 slot) {
  Run run;
  InitScoringConstants(run.score);
  auto data = LoadScoringTables(programFolder);
  if (!data) return data.error();
  run.data = std::move(*data);
  LoadClientForScoring(client, slot, run.score);
  ComputeRawScores(run.data.tables, run.score);
  ComputePercentiles(run.data.tables, run.score);
  return run;
}
}  // namespace

Result<ScoreState> ScoreClient(const QString& programFolder, const ClientRecord& client, qint16 slot) {
  auto run = Score(programFolder, client, slot);
  if (!run) return run.error();
  return run->score;
}

Result<QByteArray> ScoreClientReport(const QString& programFolder, const ClientRecord& client, qint16 slot,
                                     int reportOption, ScoreState* scores, ProfileChart* profile, QDate reportDate) {
  auto run = Score(programFolder, client, slot);
  if (!run) return run.error();
  if (scores) *scores = run->score;
  if (profile)
    *profile = ProfileChartOf(run->data.texts, run->score, reportDate.isValid() ? reportDate : QDate::currentDate());
  return WriteReport(run->data, run->score, reportOption);
}

Status WriteReportFile(const QString& path, const QByteArray& bytes) {
  // The next report request writes it anew: no need to force it to disk.
  return WriteFileAtomically(path, bytes, QStringLiteral("the report file"), Durability::Rebuildable);
}

namespace {
// A failed report must not leave an older one behind to be printed as this client's; when that
// old file cannot be removed either, the error says so.
Error WithoutOldReport(const QString& path, Error error) {
  QFile old(path);
  if (!old.exists() || old.remove()) return error;
  error.message += QStringLiteral(
                       "\n\nThe old report file '%1' could not be removed (%2). It is not this client's "
                       "report: do not print it.")
                       .arg(path, old.errorString());
  return error;
}
}  // namespace

Status ScoreAndPrintRecord(const QString& programFolder, const ClientRecord& client, qint16 slot, int reportOption,
                           ProfileChart* profile, QDate reportDate) {
  const QString path = QDir(programFolder).filePath(kReportFileName);
  auto report = ScoreClientReport(programFolder, client, slot, reportOption, nullptr, profile, reportDate);
  Status written = report ? WriteReportFile(path, *report) : Status(report.error());
  if (!written) return WithoutOldReport(path, written.error());
  return written;
}

Status ScoreAndPrintClient(AppState& state, ProfileChart* profile) {
  ScoreState constants;
  InitScoringConstants(constants, state);
  const qint16 slot = state.clients.CurrentClient;
  if (slot < 1 || slot > state.clients.ClientCount)
    return WithoutOldReport(state.ProgramFile(kReportFileName),
                            MakeError(QStringLiteral("There is no client in slot %1 to score.").arg(slot)));
  return ScoreAndPrintRecord(state.ProgramFolder, state.clients.Slot(slot), slot, state.ReportOption, profile,
                             state.clock->Today());
}

}  // namespace voxa
