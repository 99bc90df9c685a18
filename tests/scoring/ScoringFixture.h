#pragma once
// Small, readable scoring tables and report texts for the scoring and report tests, built in
// memory so that each test shows the rule it checks.
//
// Weights: under code 1 every item 1-97 weighs 1 and code 2 weighs 0; multiple-choice items
// weigh code - 1 (0 to 3). Keys: scale 1 items 1-10, scale 2 items 11-20 and 98, scale 3
// items 21-30, scale 4 items 31-40 and 15 (15 is in two keys), scale 5 items 41-50.
// Norms: MaxRaw 20; percentile = raw + 10 * (race group - 1) + 30 * (sex group - 1), except
// scale 1 of group 1/1, where raw 5 gives 94 and raw 6 and more 95 to 99.
// Critical items: scale 2's stretch holds items 21-35 (keys of scales 3 and 4), the other
// stretches items 60-97 (in no key). Corrections: band b adds b to every scale.
#include <QString>
#include <QStringList>

#include "scoring/Scoring.h"
#include "scoring/ScoringTables.h"

namespace voxa {

ScoringTables FixtureTables();
ReportTexts FixtureTexts();
// Sets the weight of `item` under `code`.
void SetWeight(ScoringTables& tables, int item, int code, int weight);
// 105 answer codes: `fill` everywhere, then the given items set to `code`.
QString Answers(QChar fill, std::initializer_list<std::pair<int, QChar>> items = {});

// Texts and tables as above, with narrative files and the invalid-test text written into
// `folder`: each section of scale s reads "Scale s SECTION line 1" and "... line 2".
ScoringData FixtureData(const QString& folder);
// The fixture tables and texts as the program's own data files (voxab.txt, voxarpt.txt, the
// narratives and the invalid-test text) in `folder`, so that the whole chain reads them.
void WriteFixtureProgramFiles(const QString& folder);
// Writes `lines` with CR LF line ends in Windows-1252.
void WriteTextFile(const QString& path, const QStringList& lines);

// A scored state without scoring: Ann Example's record (slot 7), all items answered 1 (True
// or the first choice), no item score, the given percentiles and no omissions.
ScoreState FixtureState(std::array<int, 5> percentiles);
// The report's lines (CR LF removed); the form feeds stay as lines of their own.
QStringList ReportLinesOf(const QByteArray& report);

}  // namespace voxa
