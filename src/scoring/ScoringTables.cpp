/*
 * Reads the scoring tables and the report texts from two data files in the program folder, and
 * gathers them, with the paths of the narrative and invalid-test files, into one ScoringData. Each
 * reader takes its values in a fixed sequence through DataFileReader. Each value has a message
 * pattern that names it and range limits for numbers. The reader's state is tested only once,
 * after ExpectEnd, so any failed value stops the whole load with that reader's error.
 * LoadScoringTables reads the texts before the tables, and either error ends the load.
 */
#include "scoring/ScoringTables.h"

#include <QDir>

#include "base/Inventory.h"
#include "scoring/DataFileReader.h"

namespace voxa {

namespace {
constexpr int kBlocks = 3;
// Blocks 1 and 2 get weight strings for codes 0 to 2, and block 3 for codes 0 to 4. Codes without
// a string keep an empty one, which ItemWeight turns into weight 0.
constexpr std::array<int, 4> kBlockCodes{0, 3, 3, 5};  // weight strings per block (codes 0..MaxCode)
constexpr std::array<const char*, 6> kNarrativeFiles{"",           "VOXAVA.TXT", "VOXAAL.TXT",
                                                     "VOXAAD.TXT", "VOXADG.TXT", "VOXADI.TXT"};

// `what` is a pattern whose %1 is the code.
template <size_t N>
void ReadStrings(DataFileReader& in, std::array<QString, N>& out, size_t first, const char* what) {
  // `first` lets code-indexed names start at 0, and scale and range names at 1.
  for (size_t i = first; i < N; ++i) out[i] = in.String({what, {static_cast<int>(i)}});
}
}  // namespace

Result<ScoringTables> ReadScoringTables(const QString& path) {
  auto opened = DataFileReader::Open(path);
  if (!opened) return opened.error();
  DataFileReader& in = *opened;
  ScoringTables t;

  // The file must hold its values in this order: weights, norms, scale keys, critical items,
  // truthfulness corrections.
  for (int block = 1; block <= kBlocks; ++block)
    for (int code = 0; code < kBlockCodes[block]; ++code)
      t.ItemWeights[block][code] = in.String({"the weights of block %1, answer code %2", {block, code}});

  // Norms come sex by sex, then race, then scale. Each starts with its highest raw score, followed
  // by the percentiles for raw scores 1 up to that value.
  for (int sex = 1; sex <= 2; ++sex)
    for (int race = 1; race <= 3; ++race)
      for (int scale = 1; scale <= 5; ++scale) {
        const int maxRaw =
            in.Int({"the highest raw score of the norms of sex group %1, race group %2, scale %3", {sex, race, scale}},
                   0, kMaxNormRaw);
        t.MaxRaw[sex][race][scale] = maxRaw;
        // The `in.ok()` test stops a loop whose count comes from the file once the reader has
        // failed, since that count cannot be relied on. Scale keys use the same guard.
        for (int raw = 1; raw <= maxRaw && in.ok(); ++raw)
          t.PercentileTable[scale][raw][race][sex] =
              in.Int({"the percentile of raw score %1, sex group %2, race group %3, scale %4", {raw, sex, race, scale}},
                     0, 99);
      }

  for (int scale = 1; scale <= 5; ++scale) {
    // Key items are appended as read, so an item listed twice is weighed twice in
    // ComputeRawScores.
    const int n = in.Int({"the number of key items of scale %1", {scale}}, 0, kMaxKeyItems);
    for (int k = 1; k <= n && in.ok(); ++k)
      t.ScaleKey[scale].push_back(in.Int({"key item %1 of scale %2", {k, scale}}, 1, kItemCount));
  }

  // Positions 1 to kCriticalItemCount, which Scoring splits into stretches for scales 2 to 5.
  for (int i = 1; i <= kCriticalItemCount; ++i) t.CriticalItems[i] = in.Int({"critical item %1", {i}}, 1, kItemCount);

  // Corrections exist only for scales 2 to 5 and may be negative; they are added to the raw scores
  // by truthfulness band.
  for (int scale = 2; scale <= 5; ++scale)
    for (int band = 1; band <= kCorrectionBands; ++band)
      t.TruthCorrection[scale][band] =
          in.Int({"the truthfulness correction of scale %1, band %2", {scale, band}}, -32768, 32767);

  in.ExpectEnd();
  if (!in.ok()) return in.error();
  return t;
}

Result<ReportTexts> ReadReportTexts(const QString& path) {
  auto opened = DataFileReader::Open(path);
  if (!opened) return opened.error();
  DataFileReader& in = *opened;
  ReportTexts t;
  ReadStrings(in, t.SexNames, 0, "the name of sex code %1");
  ReadStrings(in, t.RaceNames, 0, "the name of race code %1");
  ReadStrings(in, t.EducationNames, 0, "the name of education code %1");
  ReadStrings(in, t.ScaleNames, 1, "the name of scale %1");
  ReadStrings(in, t.RangeNames, 1, "the name of risk range %1");
  for (int i = 1; i <= kSignificantItemCount; ++i)
    t.SignificantItemNumbers[i] = in.Int({"the item number of significant item %1", {i}}, 1, kItemCount);
  for (int i = 1; i <= kSignificantItemCount; ++i)
    t.SignificantItemTexts[i] = in.Line({"the text of significant item %1", {i}});
  for (int i = 1; i <= kChoiceTextCount; ++i) t.ChoiceTexts[i] = in.Line({"multiple-choice line %1", {i}});
  in.ExpectEnd();
  if (!in.ok()) return in.error();
  return t;
}

// Narrative and invalid-test files are only located here, not read. A missing one shows up when
// the report writer needs it.
Result<ScoringData> LoadScoringTables(const QString& programFolder) {
  const QDir dir(programFolder);
  ScoringData data;
  auto texts = ReadReportTexts(dir.filePath(kReportTextFile));
  if (!texts) return texts.error();
  data.texts = std::move(*texts);
  auto tables = ReadScoringTables(dir.filePath(kScoringTableFile));
  if (!tables) return tables.error();
  data.tables = std::move(*tables);
  // Scale s maps to entry s; the empty entry 0 is never used.
  for (int scale = 1; scale <= 5; ++scale) data.NarrativePaths[scale] = dir.filePath(kNarrativeFiles[scale]);
  data.InvalidTestPath = dir.filePath(kInvalidTestFile);
  return data;
}

}  // namespace voxa
