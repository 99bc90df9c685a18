#pragma once
// The whole chain of one report: constants, tables, client, raw scores, percentiles and the
// report file. Every request for a report runs it afresh; nothing is kept between runs.
#include <QByteArray>
#include <QDate>
#include <QString>

#include "base/AppState.h"
#include "base/ClientRecord.h"
#include "base/Result.h"
#include "printing/ProfileChart.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

namespace voxa {

inline constexpr const char* kReportFileName = "REPORT.PRN";

// Scores the client in slot `state.clients.CurrentClient` with `state.ReportOption` and writes
// REPORT.PRN in the program folder. On failure (a data file missing or malformed) the error
// names the file and the place, and no report file is left behind: an older REPORT.PRN is
// removed so that it cannot be printed as this client's. `profile`, when given, receives the
// profile chart of the same run, dated by the state's clock.
Status ScoreAndPrintClient(AppState& state, ProfileChart* profile = nullptr);
// The same with the tables loaded once for a batch (LoadScoringTables, or its error, which is
// then this client's error as if the tables had been read for it).
Status ScoreAndPrintClient(AppState& state, const Result<ScoringData>& data, ProfileChart* profile = nullptr);

// The same for a record that is not in a client table (the command-line tool).
Status ScoreAndPrintRecord(const QString& programFolder, const ClientRecord& client, qint16 slot, int reportOption,
                           ProfileChart* profile = nullptr, QDate reportDate = {});
Status ScoreAndPrintRecord(const QString& programFolder, const Result<ScoringData>& data, const ClientRecord& client,
                           qint16 slot, int reportOption, ProfileChart* profile = nullptr, QDate reportDate = {});

// The chain returning the report's bytes instead of writing them. `scores` receives the
// run's results, `profile` their profile chart dated `reportDate`.
Result<QByteArray> ScoreClientReport(const QString& programFolder, const ClientRecord& client, qint16 slot,
                                     int reportOption, ScoreState* scores = nullptr, ProfileChart* profile = nullptr,
                                     QDate reportDate = {});
// The same with tables already loaded: a batch loads them once.
Result<QByteArray> ScoreClientReport(const ScoringData& data, const ClientRecord& client, qint16 slot, int reportOption,
                                     ScoreState* scores = nullptr, ProfileChart* profile = nullptr,
                                     QDate reportDate = {});

// Scoring only (no report): tables, client, raw scores and percentiles.
Result<ScoreState> ScoreClient(const QString& programFolder, const ClientRecord& client, qint16 slot);

// Writes report bytes to `path` through a temporary file: a failed write leaves no half file.
Status WriteReportFile(const QString& path, const QByteArray& bytes);

}  // namespace voxa
