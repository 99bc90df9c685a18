#include "scoring/Scoring.h"

#include "base/AppState.h"
#include "base/Inventory.h"

namespace voxa {

namespace {
// The value of one answer character: a digit gives its value, anything else 0.
int CodeOf(QChar c) { return (c >= '0' && c <= '9') ? c.unicode() - '0' : 0; }

// Floors of the critical-item rule, scales 2..5, in the order the rows are tested:
// h=1 with c3=1; h=2 with c2=2; h=2 with c3=1; h=3; h=4; h=5; h=6; h>=7.
constexpr std::array<std::array<int, 8>, 6> kCriticalFloors{{
    {},
    {},
    {19, 37, 48, 57, 68, 72, 81, 89},
    {17, 26, 35, 45, 58, 66, 73, 73},
    {18, 36, 47, 56, 67, 71, 80, 88},
    {16, 25, 34, 44, 57, 65, 72, 72},
}};
// Stretches of CriticalItems per scale 2..5 (first, last position).
constexpr std::array<std::pair<int, int>, 6> kCriticalStretch{
    {{0, -1}, {0, -1}, {1, 15}, {16, 27}, {28, 41}, {42, 55}}};

// The floor row for c2 hits of score 2 and c3 of score 3, or -1 for none.
int FloorRow(int c2, int c3) {
  const int h = c2 + c3;
  if (h == 1 && c3 == 1) return 0;
  if (h == 2 && c2 == 2) return 1;
  if (h == 2 && c3 == 1) return 2;
  if (h >= 3) return std::min(h, 7);  // h=3 is row 3 ... h>=7 row 7
  return -1;
}

int Lookup(const ScoringTables& t, int scale, int raw, int sex, int race) {
  if (raw > t.MaxRaw[sex][race][scale]) return 99;
  if (raw <= 0) return 0;
  return t.PercentileTable[scale][raw][race][sex];
}

void CapByEndorsed(ScoreState& s, int scale) {
  int& p = s.Percentile[scale];
  const int endorsed = s.EndorsedCount[scale];
  if (endorsed == 0 && p > 7)
    p = 7;
  else if (endorsed == 1 && p > 18)
    p = 18;
  else if (endorsed == 2 && p > 37)
    p = 37;
}

void ApplyCriticalFloor(const ScoringTables& t, ScoreState& s, int scale) {
  int c2 = 0, c3 = 0;
  for (int pos = kCriticalStretch[scale].first; pos <= kCriticalStretch[scale].second; ++pos) {
    const int score = s.ItemScore[t.CriticalItems[pos]];
    if (score == 2)
      ++c2;
    else if (score == 3)
      ++c3;
  }
  const int row = FloorRow(c2, c3);
  if (row >= 0) s.Percentile[scale] = std::max(s.Percentile[scale], kCriticalFloors[scale][row]);
}

// Band 1..9 of a truthfulness percentile below 95, 0 for none.
int TruthBand(int p) { return p < 10 ? 0 : std::min(p / 10, 9); }
}  // namespace

int ScoreState::SexGroup() const { return ReportInfo[kInfoGender] == "2" ? 2 : 1; }

int ScoreState::RaceGroup() const {
  const QString& race = ReportInfo[kInfoRace];
  return race == "2" ? 2 : race == "3" ? 3 : 1;
}

void InitScoringConstants(ScoreState& score) {
  score.ItemSectionEnds = kItemSectionEnds;
  score.MaxCode = kSectionMaxCode;
  score.ItemSectionCount = kItemSectionCount;
}

void InitScoringConstants(ScoreState& score, AppState& state) {
  InitScoringConstants(score);
  state.ItemSectionEnds = score.ItemSectionEnds;
  state.ItemSectionCount = score.ItemSectionCount;
}

void LoadClientForScoring(const ClientRecord& client, qint16 slot, ScoreState& score) {
  score.ReportInfo[kInfoName] = client.Get(ClientField::Name);
  score.ReportInfo[kInfoId] = client.Get(ClientField::SSN);
  score.ReportInfo[kInfoAge] = client.Get(ClientField::Age);
  score.ReportInfo[kInfoGender] = client.Get(ClientField::Gender);
  score.ReportInfo[kInfoRace] = client.Get(ClientField::Race);
  score.ReportInfo[kInfoEducation] = client.Get(ClientField::Education);
  score.ReportInfo[kInfoRecordDate] = client.Get(ClientField::RecordDate);
  score.ReportInfo[kInfoDob] = client.Get(ClientField::DOB);
  for (int item = 1; item <= kItemCount; ++item) score.ResponseCode[item] = CodeOf(client.Response(item));
  score.TestNumber = slot;
}

int ItemWeight(const ScoringTables& tables, int item, int code) {
  // Weights come in three blocks: items 1 to 50, 51 to the last true/false item, and the
  // multiple-choice items.
  constexpr int kFirstBlockLastItem = 50;
  int block = 1, position = item;
  if (item > kLastTrueFalseItem)
    block = 3, position = item - kLastTrueFalseItem;
  else if (item > kFirstBlockLastItem)
    block = 2, position = item - kFirstBlockLastItem;
  // Codes above the block's highest (3 and 4 on a True/False item, 5 and more anywhere)
  // find no weight string and weigh 0.
  if (code < 0 || code > 4) return 0;
  const QString& weights = tables.ItemWeights[block][code];
  if (position < 1 || position > weights.size()) return 0;
  const QChar c = weights[position - 1];
  return (c >= '0' && c <= '9') ? c.unicode() - '0' : 0;
}

void ComputeRawScores(const ScoringTables& tables, ScoreState& s) {
  // Cleared every run, so that no item of an earlier client shows among the significant items.
  s.ItemScore.fill(0);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    s.RawScore[scale] = s.Percentile[scale] = s.OmitCount[scale] = s.EndorsedCount[scale] = 0;
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int item : tables.ScaleKey[scale]) {
      if (s.ResponseCode[item] == 0) ++s.OmitCount[scale];
      s.ItemScore[item] = ItemWeight(tables, item, s.ResponseCode[item]);
      s.RawScore[scale] += s.ItemScore[item];
      if (s.ItemScore[item] > 0) ++s.EndorsedCount[scale];
    }
  }
  // Excessive True answers: more than 95 % of section 1 answered True.
  const int section1 = s.ItemSectionEnds[1];
  int trueCount = 0;
  for (int item = 1; item <= section1; ++item)
    if (s.ResponseCode[item] == 1) ++trueCount;
  if (trueCount > section1 * 95 / 100) s.RawScore[1] = 99;
}

void ComputePercentiles(const ScoringTables& tables, ScoreState& s) {
  const int sex = s.SexGroup();
  const int race = s.RaceGroup();
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    s.Percentile[scale] = Lookup(tables, scale, s.RawScore[scale], sex, race);
    if (scale >= 2) CapByEndorsed(s, scale);
    if (scale == 1) {
      const int p = s.Percentile[1];
      const int band = p >= 95 ? 9 : TruthBand(p);
      if (band > 0)
        for (int t = 2; t <= kScaleCount; ++t) s.RawScore[t] += tables.TruthCorrection[t][band];
      if (p >= 95) {
        // An invalid test: every other scale at 99, no lookup, cap or floor.
        for (int t = 2; t <= kScaleCount; ++t) s.Percentile[t] = 99;
        return;
      }
    }
    if (scale >= 2) ApplyCriticalFloor(tables, s, scale);
  }
}

int RiskRange(int percentile) {
  if (percentile < 40) return 1;
  if (percentile < 70) return 2;
  if (percentile < 90) return 3;
  return 4;
}

QString RiskSectionName(int percentile, const QString& rangeName) {
  switch (RiskRange(percentile)) {
    case 2:
      return percentile < kMediumHighFrom ? "MEDIUM-LOW" : "MEDIUM-HIGH";
    case 4:
      return percentile < kMaximumHighFrom ? "MAXIMUM-LOW" : "MAXIMUM-HIGH";
    default:
      return rangeName;
  }
}

}  // namespace voxa
