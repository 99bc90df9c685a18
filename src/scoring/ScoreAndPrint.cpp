/*
 * Runs the whole chain for one client and either returns the report bytes or writes them to
 * REPORT.PRN in the program folder. Score builds a new ScoreState on each call, and
 * ScoreClientReport adds the optional copies of the state and profile chart before composing the
 * text. ScoreAndPrintRecord writes the file. On any failure (loading tables, composing, or
 * writing), it removes an older report so it cannot pass for this client's. The overloads taking
 * Result<ScoringData> let a batch load the tables once; a load error is then returned as each
 * client's error without scoring.
 */
#include "scoring/ScoreAndPrint.h"

#include <QDir>
#include <QFile>

#include "base/FileIO.h"
#include "scoring/ProfileFromScores.h"
#include "scoring/ReportWriter.h"

namespace voxa {

namespace {
// Constants, client, raw scores, percentiles: everything before the report.
ScoreState Score(const ScoringData& data, const ClientRecord& client, qint16 slot) {
  // The order matters. Constants first, because ComputeRawScores reads ItemSectionEnds for the
  // excessive-True rule. Raw scores before percentiles, which look them up.
  ScoreState score;
  InitScoringConstants(score);
  LoadClientForScoring(client, slot, score);
  ComputeRawScores(data.tables, score);
  ComputePercentiles(data.tables, score);
  return score;
}
}  // namespace

Result<ScoreState> ScoreClient(const QString& programFolder, const ClientRecord& client, qint16 slot) {
  auto data = LoadScoringTables(programFolder);
  if (!data) return data.error();
  // The tables are read on every call here and dropped afterwards.
  return Score(*data, client, slot);
}

Result<QByteArray> ScoreClientReport(const ScoringData& data, const ClientRecord& client, qint16 slot, int reportOption,
                                     ScoreState* scores, ProfileChart* profile, QDate reportDate) {
  const ScoreState score = Score(data, client, slot);
  // The caller gets a copy of the finished state; the report is composed from the local one.
  if (scores) *scores = score;
  if (profile)
    *profile = ProfileChartOf(data.texts, score, reportDate.isValid() ? reportDate : QDate::currentDate());
  return WriteReport(data, score, reportOption);
}

Result<QByteArray> ScoreClientReport(const QString& programFolder, const ClientRecord& client, qint16 slot,
                                     int reportOption, ScoreState* scores, ProfileChart* profile, QDate reportDate) {
  auto data = LoadScoringTables(programFolder);
  if (!data) return data.error();
  return ScoreClientReport(*data, client, slot, reportOption, scores, profile, reportDate);
}

Status WriteReportFile(const QString& path, const QByteArray& bytes) {
  // The next report request writes it anew: no need to force it to disk.
  return WriteFileAtomically(path, bytes, QStringLiteral("the report file"), Durability::Rebuildable);
}

namespace {
// A failed report must not leave an older one behind to be printed as this client's; when that
// old file cannot be removed either, the error says so.
Error WithoutOldReport(const QString& path, Error error) {
  // If there is no old file, or it is removed, the error passes through unchanged. Otherwise the
  // path and the removal error are appended to the message.
  QFile old(path);
  if (!old.exists() || old.remove()) return error;
  error.message += QStringLiteral(
                       "\n\nThe old report file '%1' could not be removed (%2). It is not this client's "
                       "report: do not print it.")
                       .arg(path, old.errorString());
  return error;
}
}  // namespace

Status ScoreAndPrintRecord(const QString& programFolder, const Result<ScoringData>& data, const ClientRecord& client,
                           qint16 slot, int reportOption, ProfileChart* profile, QDate reportDate) {
  const QString path = QDir(programFolder).filePath(kReportFileName);
  // A failed table load becomes this client's report error without scoring anything.
  auto report = data ? ScoreClientReport(*data, client, slot, reportOption, nullptr, profile, reportDate)
                     : Result<QByteArray>(data.error());
  Status written = report ? WriteReportFile(path, *report) : Status(report.error());
  // Any failure, whether tables, narrative texts or the file write, goes through the removal of
  // the old report.
  if (!written) return WithoutOldReport(path, written.error());
  return written;
}

Status ScoreAndPrintRecord(const QString& programFolder, const ClientRecord& client, qint16 slot, int reportOption,
                           ProfileChart* profile, QDate reportDate) {
  return ScoreAndPrintRecord(programFolder, LoadScoringTables(programFolder), client, slot, reportOption, profile,
                             reportDate);
}

Status ScoreAndPrintClient(AppState& state, ProfileChart* profile) {
  return ScoreAndPrintClient(state, LoadScoringTables(state.ProgramFolder), profile);
}

Status ScoreAndPrintClient(AppState& state, const Result<ScoringData>& data, ProfileChart* profile) {
  ScoreState constants;
  // The section constants are copied into the shared state before the slot is checked, so they are
  // set even when there is no client to score.
  InitScoringConstants(constants, state);
  const qint16 slot = state.clients.CurrentClient;
  // Valid slots run from 1 to ClientCount. Outside that range, the old report is still removed, so
  // it cannot be printed as this request's.
  if (slot < 1 || slot > state.clients.ClientCount)
    return WithoutOldReport(state.ProgramFile(kReportFileName),
                            MakeError(QStringLiteral("There is no client in slot %1 to score.").arg(slot)));
  return ScoreAndPrintRecord(state.ProgramFolder, data, state.clients.Slot(slot), slot, state.ReportOption, profile,
                             state.clock->Today());
}

}  // namespace voxa
