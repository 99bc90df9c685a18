#pragma once
// What the profile page shows: the five scales of one scoring run against their risk bands,
// with the client's header. Plain data, filled from the scoring results (never read back
// out of the report text), so that the screen, the PDF file and the printer draw the same.
#include <QString>
#include <QStringList>
#include <array>

namespace voxa {

// One risk band of the percentile axis, first to last percentile inclusive.
struct ProfileBand {
  int first = 0;
  int last = 0;
  QString name;  // the range's name in the report texts ("LOW RISK"...)
};

struct ProfileRow {
  QString name;  // the scale's printed name
  int rawScore = 0;
  int percentile = 0;
  int omitted = 0;      // omitted key items
  bool scored = true;   // false: too many omitted items to score the scale
  QString rangeName;    // the band's name
  QString sectionName;  // the band's name, or its LOW or HIGH half for the split bands
};

inline constexpr int kProfileRows = 5;

struct ProfileChart {
  // Header, as the report shows it ("N/A" for information that is not available).
  QString name, id, age, sex, testDate, reportDate;
  std::array<ProfileRow, kProfileRows> rows;
  std::array<ProfileBand, 4> bands;  // low, medium, high, maximum, in axis order
  // Percentiles where the split bands change from their LOW to their HIGH half.
  std::array<int, 2> splits{};
  bool invalid = false;     // extreme truthfulness: no bars are drawn
  bool inaccurate = false;  // truthfulness high enough to mark every percentile
};

inline constexpr const char* kProfileTitle = "VOXA PROFILE";
inline constexpr const char* kInvalidTestText = "EXTREME TRUTHFULNESS SCORE";
inline constexpr const char* kInvalidProfileText = "The test is invalid: no profile is drawn.";
inline constexpr const char* kNotScoredText = "Scale not Scored, insufficient answers";
inline constexpr const char* kInaccurateText = "* These test results are inaccurate";

// One line of text per scale, for screen readers and the text alternative:
// "ALCOHOL: raw score 7, percentile 45, MEDIUM RISK (MEDIUM-LOW)".
QStringList ProfileTextRows(const ProfileChart& chart);
// The header line, the state of the test and the five rows, one per line.
QString ProfileTextAlternative(const ProfileChart& chart);

}  // namespace voxa
