#include "scoring/ScoreAndPrint.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "scoring/ReportWriter.h"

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
                                     int reportOption, ScoreState* scores) {
  auto run = Score(programFolder, client, slot);
  if (!run) return run.error();
  if (scores) *scores = run->score;
  return WriteReport(run->data, run->score, reportOption);
}

Status ScoreAndPrintClient(AppState& state) {
  const QString path = QDir(state.ProgramFolder).filePath(kReportFileName);
  const qint16 slot = state.clients.CurrentClient;
  ScoreState constants;
  InitScoringConstants(constants, state);

  Result<QByteArray> report = [&]() -> Result<QByteArray> {
    if (slot < 1 || slot > state.clients.ClientCount)
      return MakeError(QStringLiteral("There is no client in slot %1 to score.").arg(slot));
    return ScoreClientReport(state.ProgramFolder, state.clients.Slot(slot), slot, state.ReportOption);
  }();
  if (!report) {
    QFile::remove(path);
    return report.error();
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(*report) != report->size() || !file.commit()) {
    const Error error =
        MakeError(QStringLiteral("The report file '%1' cannot be written: %2").arg(path, file.errorString()),
                  ErrorKind::PermissionDenied);
    QFile::remove(path);
    return error;
  }
  return Status::Ok();
}
