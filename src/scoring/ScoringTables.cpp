#include "scoring/ScoringTables.h"

#include <QDir>

#include "scoring/DataFileReader.h"

namespace voxa {

namespace {
constexpr int kBlocks = 3;
constexpr std::array<int, 4> kBlockCodes{0, 3, 3, 5};  // weight strings per block (codes 0..MaxCode)
constexpr std::array<const char*, 6> kNarrativeFiles{"",           "VOXAVA.TXT", "VOXAAL.TXT",
                                                     "VOXAAD.TXT", "VOXADG.TXT", "VOXADI.TXT"};

template <size_t N>
void ReadStrings(DataFileReader& in, std::array<QString, N>& out, size_t first, const QString& what) {
  for (size_t i = first; i < N; ++i) out[i] = in.String(QStringLiteral("%1 %2").arg(what).arg(i));
}
}  // namespace

Result<ScoringTables> ReadScoringTables(const QString& path) {
  auto opened = DataFileReader::Open(path);
  if (!opened) return opened.error();
  DataFileReader& in = *opened;
  ScoringTables t;

  for (int block = 1; block <= kBlocks; ++block)
    for (int code = 0; code < kBlockCodes[block]; ++code)
      t.ItemWeights[block][code] =
          in.String(QStringLiteral("the weights of block %1, answer code %2").arg(block).arg(code));

  for (int sex = 1; sex <= 2; ++sex)
    for (int race = 1; race <= 3; ++race)
      for (int scale = 1; scale <= 5; ++scale) {
        const QString group = QStringLiteral("sex group %1, race group %2, scale %3").arg(sex).arg(race).arg(scale);
        const int maxRaw = in.Int("the highest raw score of the norms of " + group, 0, kMaxNormRaw);
        t.MaxRaw[sex][race][scale] = maxRaw;
        for (int raw = 1; raw <= maxRaw && in.ok(); ++raw)
          t.PercentileTable[scale][raw][race][sex] =
              in.Int(QStringLiteral("the percentile of raw score %1, %2").arg(raw).arg(group), 0, 99);
      }

  for (int scale = 1; scale <= 5; ++scale) {
    const int n = in.Int(QStringLiteral("the number of key items of scale %1").arg(scale), 0, kMaxKeyItems);
    for (int k = 1; k <= n && in.ok(); ++k)
      t.ScaleKey[scale].push_back(in.Int(QStringLiteral("key item %1 of scale %2").arg(k).arg(scale), 1, 105));
  }

  for (int i = 1; i <= kCriticalItemCount; ++i)
    t.CriticalItems[i] = in.Int(QStringLiteral("critical item %1").arg(i), 1, 105);

  for (int scale = 2; scale <= 5; ++scale)
    for (int band = 1; band <= kCorrectionBands; ++band)
      t.TruthCorrection[scale][band] = in.Int(
          QStringLiteral("the truthfulness correction of scale %1, band %2").arg(scale).arg(band), -32768, 32767);

  in.ExpectEnd();
  if (!in.ok()) return in.error();
  return t;
}

Result<ReportTexts> ReadReportTexts(const QString& path) {
  auto opened = DataFileReader::Open(path);
  if (!opened) return opened.error();
  DataFileReader& in = *opened;
  ReportTexts t;
  ReadStrings(in, t.SexNames, 0, "the name of sex code");
  ReadStrings(in, t.RaceNames, 0, "the name of race code");
  ReadStrings(in, t.EducationNames, 0, "the name of education code");
  ReadStrings(in, t.ScaleNames, 1, "the name of scale");
  ReadStrings(in, t.RangeNames, 1, "the name of risk range");
  for (int i = 1; i <= kSignificantItemCount; ++i)
    t.SignificantItemNumbers[i] = in.Int(QStringLiteral("the item number of significant item %1").arg(i), 1, 105);
  for (int i = 1; i <= kSignificantItemCount; ++i)
    t.SignificantItemTexts[i] = in.Line(QStringLiteral("the text of significant item %1").arg(i));
  for (int i = 1; i <= kChoiceTextCount; ++i)
    t.ChoiceTexts[i] = in.Line(QStringLiteral("multiple-choice line %1").arg(i));
  in.ExpectEnd();
  if (!in.ok()) return in.error();
  return t;
}

Result<ScoringData> LoadScoringTables(const QString& programFolder) {
  const QDir dir(programFolder);
  ScoringData data;
  auto texts = ReadReportTexts(dir.filePath(kReportTextFile));
  if (!texts) return texts.error();
  data.texts = std::move(*texts);
  auto tables = ReadScoringTables(dir.filePath(kScoringTableFile));
  if (!tables) return tables.error();
  data.tables = std::move(*tables);
  for (int scale = 1; scale <= 5; ++scale) data.NarrativePaths[scale] = dir.filePath(kNarrativeFiles[scale]);
  data.InvalidTestPath = dir.filePath(kInvalidTestFile);
  return data;
}

}  // namespace voxa
