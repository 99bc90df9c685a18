#pragma once
// The profile chart of one scoring run, filled from its results and the report texts it read,
// so that the chart and the report of that run always agree.
#include <QDate>

#include "printing/ProfileChart.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

namespace voxa {

ProfileChart ProfileChartOf(const ReportTexts& texts, const ScoreState& score, QDate reportDate);

}  // namespace voxa
