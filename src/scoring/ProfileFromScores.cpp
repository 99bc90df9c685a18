#include "scoring/ProfileFromScores.h"

#include "base/Clock.h"

namespace voxa {

namespace {
// "N" and nothing else but blanks: information that is not available, shown as on the report.
QString Shown(const QString& field) {
  const QString trimmed = field.trimmed();
  return trimmed == "N" ? QStringLiteral("N/A") : trimmed;
}

// A code's label, or the code itself where the texts have no label for it.
template <size_t N>
QString Label(const std::array<QString, N>& names, const QString& code) {
  bool ok = false;
  const int i = code.trimmed().toInt(&ok);
  return ok && i >= 0 && i < int(N) ? names[size_t(i)].trimmed() : code.trimmed();
}
}  // namespace

ProfileChart ProfileChartOf(const ReportTexts& texts, const ScoreState& score, QDate reportDate) {
  ProfileChart chart;
  chart.name = score.ReportInfo[kInfoName].trimmed();
  chart.id = Shown(score.ReportInfo[kInfoId]);
  chart.age = Shown(score.ReportInfo[kInfoAge]);
  chart.sex = Label(texts.SexNames, score.ReportInfo[kInfoGender]);
  chart.testDate = score.ReportInfo[kInfoRecordDate].trimmed();
  chart.reportDate = FormatRecordDate(reportDate);

  // The bands as RiskRange draws them: each runs from the first percentile of its range.
  int band = 0;
  for (int p = 0; p <= 99; ++p) {
    const int range = RiskRange(p);
    if (p > 0 && range == RiskRange(p - 1)) continue;
    if (p > 0) chart.bands[size_t(band - 1)].last = p - 1;
    chart.bands[size_t(band)] = {p, 99, texts.RangeNames[size_t(range)].trimmed()};
    ++band;
  }
  chart.splits = {kMediumHighFrom, kMaximumHighFrom};

  chart.invalid = score.Percentile[1] >= 95;
  chart.inaccurate = !chart.invalid && score.Percentile[1] >= 90;
  for (int s = 1; s <= kScaleCount; ++s) {
    ProfileRow& row = chart.rows[size_t(s - 1)];
    row.name = texts.ScaleNames[size_t(s)].trimmed();
    row.rawScore = score.RawScore[size_t(s)];
    row.percentile = score.Percentile[size_t(s)];
    row.omitted = score.OmitCount[size_t(s)];
    row.scored = row.omitted <= 4;
    const int range = RiskRange(row.percentile);
    row.rangeName = texts.RangeNames[size_t(range)].trimmed();
    row.sectionName = RiskSectionName(row.percentile, row.rangeName);
  }
  return chart;
}

}  // namespace voxa
