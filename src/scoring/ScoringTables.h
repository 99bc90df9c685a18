#pragma once
// The scoring tables and report texts read from the program folder on every run:
// "voxab.txt" (weights, norms, keys, critical items, corrections) and "voxarpt.txt" (labels,
// significant items, multiple-choice statements). Index 0 of the arrays is unused wherever
// the data is numbered from 1.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "base/Result.h"
#include "scoring/NarrativeFiles.h"

namespace voxa {

inline constexpr const char* kScoringTableFile = "voxab.txt";
inline constexpr const char* kReportTextFile = "voxarpt.txt";
inline constexpr const char* kInvalidTestFile = "VOXANVAL.TXT";

inline constexpr int kMaxKeyItems = 40;
inline constexpr int kMaxNormRaw = 64;
inline constexpr int kCriticalItemCount = 55;
inline constexpr int kSignificantItemCount = 48;
inline constexpr int kChoiceTextCount = 32;
inline constexpr int kCorrectionBands = 9;

struct ScoringTables {
  // [block 1..3][code 0..4]: one weight digit per item position in the block.
  std::array<std::array<QString, 5>, 4> ItemWeights;
  // [scale 1..5]: the scale's key items in file order.
  std::array<std::vector<int>, 6> ScaleKey;
  // [sex group 1..2][race group 1..3][scale 1..5]
  std::array<std::array<std::array<int, 6>, 4>, 3> MaxRaw{};
  // [scale 1..5][raw 1..64][race group 1..3][sex group 1..2]
  std::array<std::array<std::array<std::array<int, 3>, 4>, kMaxNormRaw + 1>, 6> PercentileTable{};
  std::array<int, kCriticalItemCount + 1> CriticalItems{};
  // [scale 2..5][band 1..9]
  std::array<std::array<int, kCorrectionBands + 1>, 6> TruthCorrection{};
};

struct ReportTexts {
  std::array<QString, 3> SexNames;        // codes 0..2
  std::array<QString, 7> RaceNames;       // codes 0..6
  std::array<QString, 9> EducationNames;  // codes 0..8
  std::array<QString, 6> ScaleNames;      // scales 1..5
  std::array<QString, 5> RangeNames;      // risk ranges 1..4
  std::array<int, kSignificantItemCount + 1> SignificantItemNumbers{};
  std::array<QString, kSignificantItemCount + 1> SignificantItemTexts;
  std::array<QString, kChoiceTextCount + 1> ChoiceTexts;
};

// Everything a run reads from the program folder before it scores. One load serves a whole
// batch of reports: the narrative files are read at their first use and kept with it.
struct ScoringData {
  ReportTexts texts;
  ScoringTables tables;
  std::array<QString, 6> NarrativePaths;  // scales 1..5
  QString InvalidTestPath;
  std::shared_ptr<NarrativeFileCache> narrativeFiles = std::make_shared<NarrativeFileCache>();
};

// Reads both files completely. A missing file, one that ends too soon, or a field of the
// wrong kind or outside its table gives an error naming the file and the field's place.
Result<ScoringData> LoadScoringTables(const QString& programFolder);

// The two readers on their own (the tables loader calls them), for a file already found.
Result<ScoringTables> ReadScoringTables(const QString& path);
Result<ReportTexts> ReadReportTexts(const QString& path);

}  // namespace voxa
