#pragma once
// The report writer: the fixed-width text report of one scored client, for the report options
// 0 (full report), 1 (one-page summary) and 2 (full report, then the summary).
#include <QByteArray>

#include "base/Result.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

namespace voxa {

enum ReportOptionValue { kStandardReport = 0, kOnePageReport = 1, kBothReports = 2 };

// The report's bytes (Windows-1252, CR LF). Fails only when a narrative file or the
// invalid-test text the report needs is missing or unreadable.
Result<QByteArray> WriteReport(const ScoringData& data, const ScoreState& score, int reportOption);

}  // namespace voxa
