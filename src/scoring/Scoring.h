#pragma once
// Scoring of one client: raw scores of the five scales from the weighted answers, percentiles
// from the norms of the client's sex and race group, with the rules that combine them (excess
// True answers, caps by endorsed items, the truthfulness correction, critical-item floors).
#include <QString>
#include <array>

#include "base/ClientRecord.h"
#include "base/Inventory.h"
#include "scoring/ScoringTables.h"

namespace voxa {

struct AppState;

inline constexpr int kScaleCount = 5;
// A scale with more omitted items than this is not scored.
inline constexpr int kMaxOmittedItems = 4;

// The results of one run; read by the report writer. Index 0 of every array is unused so
// that items and scales keep their own numbers.
struct ScoreState {
  std::array<qint16, 3> ItemSectionEnds{};  // 0, 97, 105
  std::array<qint16, 3> MaxCode{};          // -, 2, 4
  qint16 ItemSectionCount = 0;

  std::array<int, kItemCount + 1> ResponseCode{};
  std::array<int, kItemCount + 1> ItemScore{};
  std::array<int, kScaleCount + 1> RawScore{};
  std::array<int, kScaleCount + 1> Percentile{};
  std::array<int, kScaleCount + 1> OmitCount{};
  std::array<int, kScaleCount + 1> EndorsedCount{};
  // 1 Name, 2 SSN, 3 Age, 4 Gender, 5 Race, 6 Education, 7 RecordDate, 8 DOB, at full width.
  std::array<QString, 9> ReportInfo;
  int TestNumber = 0;

  // Whether `scale` has few enough omitted items to be scored (the report and the scores
  // command say "not scored" otherwise).
  bool Scored(int scale) const { return OmitCount[scale] <= kMaxOmittedItems; }
  int SexGroup() const;   // 1 or 2; any code but "2" is group 1
  int RaceGroup() const;  // 1, 2 or 3; any code but "2" and "3" is group 1
};

enum ReportInfoField {
  kInfoName = 1,
  kInfoId,
  kInfoAge,
  kInfoGender,
  kInfoRace,
  kInfoEducation,
  kInfoRecordDate,
  kInfoDob
};

// Section ends 0, 97, 105, highest codes 2 and 4, two sections; also into the shared state,
// where the onscreen presentation reads the section count.
void InitScoringConstants(ScoreState& score);
void InitScoringConstants(ScoreState& score, AppState& state);

// ReportInfo, ResponseCode (a digit gives its value, anything else 0) and TestNumber.
void LoadClientForScoring(const ClientRecord& client, qint16 slot, ScoreState& score);

// Clears the previous run's results (ItemScore included), then sums the weights of each
// scale's key items and applies the excessive-True rule to scale 1.
void ComputeRawScores(const ScoringTables& tables, ScoreState& score);

// Looks up, caps, corrects and floors the percentiles, scales 1 to 5 in order.
void ComputePercentiles(const ScoringTables& tables, ScoreState& score);

// 1 for 0-39, 2 for 40-69, 3 for 70-89, 4 for 90-99.
int RiskRange(int percentile);

// Where ranges 2 and 4 split into their LOW and HIGH halves for the narrative texts.
inline constexpr int kMediumHighFrom = 56;
inline constexpr int kMaximumHighFrom = 95;
// The narrative section of a percentile: `rangeName` (the name of its range in the report
// texts), or "MEDIUM-LOW"/"MEDIUM-HIGH" for range 2 and "MAXIMUM-LOW"/"MAXIMUM-HIGH" for range 4.
QString RiskSectionName(int percentile, const QString& rangeName);

// The weight of `item` under answer `code`: 0 for a code outside the item's weight strings.
int ItemWeight(const ScoringTables& tables, int item, int code);

}  // namespace voxa
