/*
 * Turns a ProfileChart into plain text. There is one line per scale, and the full alternative puts
 * the header line and the test's state before those lines.
 */
#include "printing/ProfileChart.h"

namespace voxa {

QStringList ProfileTextRows(const ProfileChart& chart) {
  QStringList rows;
  for (const ProfileRow& row : chart.rows) {
    QString line = row.name + ": ";
    // An invalid test overrides every other case, unscored rows included. Otherwise the inaccurate
    // mark sits right after the percentile, as in "percentile 45*, MEDIUM RISK (MEDIUM-LOW)".
    if (chart.invalid)
      line += QStringLiteral("not reported, the test is invalid");
    else if (!row.scored)
      line += QStringLiteral("%1 (%2 key items omitted)").arg(kNotScoredText).arg(row.omitted);
    else
      line += QStringLiteral("raw score %1, percentile %2%3, %4 (%5)")
                  .arg(row.rawScore)
                  .arg(row.percentile)
                  .arg(chart.inaccurate ? "*" : "")
                  .arg(row.rangeName, row.sectionName);
    rows << line;
  }
  return rows;
}

QString ProfileTextAlternative(const ProfileChart& chart) {
  QStringList lines;
  lines << QStringLiteral("%1 of %2, ID %3, age %4, %5; tested %6, reported %7.")
               .arg(kProfileTitle, chart.name, chart.id, chart.age, chart.sex, chart.testDate, chart.reportDate);
  // Both state lines can appear when both flags are set, invalid first, and both come before the
  // scale rows.
  if (chart.invalid) lines << QStringLiteral("%1. %2").arg(kInvalidTestText, kInvalidProfileText);
  if (chart.inaccurate) lines << kInaccurateText;
  lines << ProfileTextRows(chart);
  return lines.join('\n');
}

}  // namespace voxa
