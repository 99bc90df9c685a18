// The scoring rules, on small in-memory tables (ScoringFixture.h) and real client records.
#include <QTest>

#include "ScoringFixture.h"
#include "common/CoreFixtures.h"
#include "scoring/Scoring.h"

using namespace voxa;

namespace {
ScoreState Score(const ScoringTables& tables, const QString& answers, const QString& sex = "1",
                 const QString& race = "1") {
  ClientRecord client = SampleClient("Test Client", answers);
  client.Set(ClientField::Gender, sex);
  client.Set(ClientField::Race, race);
  ScoreState s;
  InitScoringConstants(s);
  LoadClientForScoring(client, 3, s);
  ComputeRawScores(tables, s);
  ComputePercentiles(tables, s);
  return s;
}

// Items 1-10 (scale 1) answered False: a truthfulness raw score of 0, no correction; the
// choice items answered 1 (weight 0) unless given.
QString Plain(QChar fill, std::initializer_list<std::pair<int, QChar>> items = {}) {
  QString s = Answers(fill);
  for (int i = 1; i <= 10; ++i) s[i - 1] = '2';
  for (int i = 98; i <= 105; ++i) s[i - 1] = '1';
  for (const auto& [item, code] : items) s[item - 1] = code;
  return s;
}
}  // namespace

class tst_ScoringRules : public QObject {
  Q_OBJECT
 private slots:
  void allOmitted();
  void excessiveTrue_data();
  void excessiveTrue();
  void truthfulnessBands_data();
  void truthfulnessBands();
  void endorsedCaps_data();
  void endorsedCaps();
  void criticalFloors_data();
  void criticalFloors();
  void normGroups_data();
  void normGroups();
  void lookupLimits();
  void itemInTwoKeys();
  void unknownCodesWeighNothing();
  void itemScoresDoNotLeakIntoNextRun();
  void riskRange_data();
  void riskRange();
};

void tst_ScoringRules::allOmitted() {
  ScoringTables t = FixtureTables();
  SetWeight(t, 12, 0, 2);  // an omitted item may carry a weight of its own
  SetWeight(t, 98, 0, 1);
  const ScoreState s = Score(t, Answers('0'));
  QCOMPARE(s.OmitCount[1], 10);
  QCOMPARE(s.OmitCount[2], 11);
  QCOMPARE(s.OmitCount[4], 11);
  QCOMPARE(s.RawScore[1], 0);
  QCOMPARE(s.RawScore[2], 3);  // the code-0 weights only
  QCOMPARE(s.EndorsedCount[2], 2);
  QCOMPARE(s.RawScore[3], 0);
  QCOMPARE(s.Percentile[3], 0);
}

void tst_ScoringRules::excessiveTrue_data() {
  QTest::addColumn<int>("trueAnswers");
  QTest::addColumn<bool>("excessive");
  QTest::newRow("92 True answers") << 92 << false;
  QTest::newRow("93 True answers") << 93 << true;
  QTest::newRow("97 True answers") << 97 << true;
}

void tst_ScoringRules::excessiveTrue() {
  QFETCH(int, trueAnswers);
  QFETCH(bool, excessive);
  ScoringTables t = FixtureTables();
  for (int i = 1; i <= 10; ++i) {  // scale 1 scores False answers here, so True keeps it at 0
    SetWeight(t, i, 1, 0);
    SetWeight(t, i, 2, 1);
  }
  // True answers first, then False, and the omitted choice items do not count.
  QString answers = QString(trueAnswers, '1') + QString(97 - trueAnswers, '2') + QString(8, '0');
  const ScoreState s = Score(t, answers);
  if (excessive) {
    QCOMPARE(s.RawScore[1], 99);
    for (int scale = 1; scale <= 5; ++scale) QCOMPARE(s.Percentile[scale], 99);
  } else {
    QCOMPARE(s.RawScore[1], 0);
    QCOMPARE(s.Percentile[1], 0);
    QCOMPARE(s.Percentile[2], 10);  // items 11-20 True: raw 10
  }
}

void tst_ScoringRules::truthfulnessBands_data() {
  QTest::addColumn<int>("truthRaw");  // items 1..truthRaw answered True
  QTest::addColumn<int>("truthPercentile");
  QTest::addColumn<int>("band");
  QTest::addColumn<bool>("invalid");
  QTest::newRow("percentile 4: no band") << 4 << 4 << 0 << false;
  QTest::newRow("percentile 94: band 9") << 5 << 94 << 9 << false;
  QTest::newRow("percentile 95: every scale 99") << 6 << 95 << 9 << true;
}

void tst_ScoringRules::truthfulnessBands() {
  QFETCH(int, truthRaw);
  QFETCH(int, truthPercentile);
  QFETCH(int, band);
  QFETCH(bool, invalid);
  ScoringTables t = FixtureTables();
  // Scale 2: three items endorsed (raw 3); scale 3 nothing endorsed.
  QString answers = Plain('2', {{11, '1'}, {12, '1'}, {13, '1'}});
  for (int i = 1; i <= truthRaw; ++i) answers[i - 1] = '1';
  const ScoreState s = Score(t, answers);
  QCOMPARE(s.Percentile[1], truthPercentile);
  QCOMPARE(s.RawScore[2], 3 + band);
  QCOMPARE(s.RawScore[3], band);
  if (invalid) {
    for (int scale = 2; scale <= 5; ++scale) QCOMPARE(s.Percentile[scale], 99);
  } else {
    QCOMPARE(s.Percentile[2], 3 + band);           // looked up with the corrected raw score
    QCOMPARE(s.Percentile[3], std::min(band, 7));  // no endorsed item: at most 7
  }
}

void tst_ScoringRules::endorsedCaps_data() {
  QTest::addColumn<int>("endorsed");
  QTest::addColumn<int>("truthRaw");  // 4 gives the truthfulness percentile 50: band 5
  QTest::addColumn<int>("percentile");
  // Items of scale 2 weigh 9; raw 1 to 20 give the percentile 60, more than 20 gives 99.
  QTest::newRow("none, raw 0") << 0 << 0 << 0;
  QTest::newRow("none, raw 5 from the correction: 7") << 0 << 4 << 7;
  QTest::newRow("one: 18") << 1 << 0 << 18;
  QTest::newRow("two: 37") << 2 << 0 << 37;
  QTest::newRow("three: no cap") << 3 << 0 << 99;
}

void tst_ScoringRules::endorsedCaps() {
  QFETCH(int, endorsed);
  QFETCH(int, truthRaw);
  QFETCH(int, percentile);
  ScoringTables t = FixtureTables();
  for (int i = 11; i <= 20; ++i) SetWeight(t, i, 1, 9);
  for (int raw = 1; raw <= 20; ++raw) t.PercentileTable[2][raw][1][1] = 60;
  t.PercentileTable[1][4][1][1] = 50;
  QString answers = Plain('2');
  for (int i = 0; i < endorsed; ++i) answers[10 + i] = '1';
  for (int i = 0; i < truthRaw; ++i) answers[i] = '1';
  const ScoreState s = Score(t, answers);
  QCOMPARE(s.EndorsedCount[2], endorsed);
  QCOMPARE(s.Percentile[2], percentile);
}

void tst_ScoringRules::criticalFloors_data() {
  QTest::addColumn<QString>("scores");  // ItemScore of critical items 21.. in order
  QTest::addColumn<int>("percentile");
  // Scale 2 has nothing endorsed: capped at 7, then lifted by its critical items' scores.
  QTest::newRow("no hit") << "" << 7;
  QTest::newRow("one 2: no floor") << "2" << 7;
  QTest::newRow("one 3") << "3" << 19;
  QTest::newRow("two 2") << "22" << 37;
  QTest::newRow("a 2 and a 3") << "23" << 48;
  QTest::newRow("two 3: no floor") << "33" << 7;
  QTest::newRow("three") << "333" << 57;
  QTest::newRow("four") << "2323" << 68;
  QTest::newRow("five") << "22222" << 72;
  QTest::newRow("six") << "222222" << 81;
  QTest::newRow("seven") << "2222222" << 89;
  QTest::newRow("nine") << "222333222" << 89;
  QTest::newRow("weights 1 and 4 do not count") << "1414" << 7;
}

void tst_ScoringRules::criticalFloors() {
  QFETCH(QString, scores);
  QFETCH(int, percentile);
  ScoringTables t = FixtureTables();
  QString answers = Plain('2');
  for (int i = 0; i < scores.size(); ++i) {
    const int item = 21 + i;  // keys of scales 3 and 4, critical items of scale 2
    SetWeight(t, item, 1, scores[i].digitValue());
    answers[item - 1] = '1';
  }
  for (int i = 1; i <= 4; ++i) answers[i - 1] = '1';  // truthfulness raw 4 ...
  t.PercentileTable[1][4][1][1] = 30;                 // ... band 3 gives scale 2 a raw of 3
  t.PercentileTable[2][3][1][1] = 30;
  const ScoreState s = Score(t, answers);
  QCOMPARE(s.EndorsedCount[2], 0);
  QCOMPARE(s.Percentile[2], percentile);
}

void tst_ScoringRules::normGroups_data() {
  QTest::addColumn<QString>("sex");
  QTest::addColumn<QString>("race");
  QTest::addColumn<int>("percentile");  // raw 3 + 10 * (race group - 1) + 30 * (sex group - 1)
  QTest::newRow("1/1") << "1"
                       << "1" << 3;
  QTest::newRow("sex 0 is group 1") << "0"
                                    << "1" << 3;
  QTest::newRow("blank sex is group 1") << " "
                                        << "1" << 3;
  QTest::newRow("race 0 is group 1") << "1"
                                     << "0" << 3;
  QTest::newRow("race 4 is group 1") << "1"
                                     << "4" << 3;
  QTest::newRow("race 5 is group 1") << "1"
                                     << "5" << 3;
  QTest::newRow("race 6 is group 1") << "0"
                                     << "6" << 3;
  QTest::newRow("race 2") << "1"
                          << "2" << 13;
  QTest::newRow("race 3") << "1"
                          << "3" << 23;
  QTest::newRow("sex 2, race 3") << "2"
                                 << "3" << 53;
}

void tst_ScoringRules::normGroups() {
  QFETCH(QString, sex);
  QFETCH(QString, race);
  QFETCH(int, percentile);
  const ScoreState s = Score(FixtureTables(), Plain('2', {{21, '1'}, {22, '1'}, {23, '1'}}), sex, race);
  QCOMPARE(s.RawScore[3], 3);
  QCOMPARE(s.Percentile[3], percentile);
}

void tst_ScoringRules::lookupLimits() {
  ScoringTables t = FixtureTables();
  t.MaxRaw[1][1][2] = 5;
  for (int i = 1; i <= 4; ++i) t.TruthCorrection[3][i] = -50;
  t.PercentileTable[1][4][1][1] = 40;  // band 4
  // Scale 2: raw 3 + 4 above a MaxRaw of 5; scale 3: raw 4 - 50.
  QString answers = Plain('2', {{1, '1'}, {2, '1'}, {3, '1'}, {4, '1'}});
  for (int i = 11; i <= 13; ++i) answers[i - 1] = '1';
  for (int i = 21; i <= 24; ++i) answers[i - 1] = '1';
  const ScoreState s = Score(t, answers);
  QCOMPARE(s.RawScore[2], 7);
  QCOMPARE(s.Percentile[2], 99);
  QCOMPARE(s.RawScore[3], -46);
  QCOMPARE(s.Percentile[3], 0);
}

void tst_ScoringRules::itemInTwoKeys() {
  // Item 15 is a key item of scales 2 and 4.
  ScoringTables t = FixtureTables();
  SetWeight(t, 15, 1, 3);
  ScoreState s = Score(t, Plain('2', {{15, '1'}}));
  QCOMPARE(s.RawScore[2], 3);
  QCOMPARE(s.RawScore[4], 3);
  QCOMPARE(s.EndorsedCount[2], 1);
  QCOMPARE(s.EndorsedCount[4], 1);
  s = Score(t, Plain('2', {{15, '0'}}));
  QCOMPARE(s.OmitCount[2], 1);
  QCOMPARE(s.OmitCount[4], 1);
}

void tst_ScoringRules::unknownCodesWeighNothing() {
  ScoringTables t = FixtureTables();
  // A True/False item answered 3, a choice item answered 7 or a letter: weight 0, not omitted.
  const ScoreState s = Score(t, Plain('2', {{11, '3'}, {98, '7'}, {12, 'x'}}));
  QCOMPARE(s.ResponseCode[98], 7);
  QCOMPARE(s.ResponseCode[12], 0);
  QCOMPARE(s.ItemScore[11], 0);
  QCOMPARE(s.ItemScore[98], 0);
  QCOMPARE(s.RawScore[2], 0);
  QCOMPARE(s.OmitCount[2], 1);  // only the letter, read as 0
}

void tst_ScoringRules::itemScoresDoNotLeakIntoNextRun() {
  ScoringTables t = FixtureTables();
  ClientRecord first = SampleClient("First", Plain('1'));
  ClientRecord second = SampleClient("Second", Plain('2'));
  ScoreState s;
  InitScoringConstants(s);
  LoadClientForScoring(first, 1, s);
  ComputeRawScores(t, s);
  QCOMPARE(s.ItemScore[11], 1);
  // Item 11 loses its key: a run that did not clear would keep the first client's score.
  t.ScaleKey[2].erase(t.ScaleKey[2].begin());
  LoadClientForScoring(second, 2, s);
  ComputeRawScores(t, s);
  QCOMPARE(s.ItemScore[11], 0);
  QCOMPARE(s.TestNumber, 2);
}

void tst_ScoringRules::riskRange_data() {
  QTest::addColumn<int>("percentile");
  QTest::addColumn<int>("range");
  for (auto [p, r] : std::initializer_list<std::pair<int, int>>{
           {0, 1}, {39, 1}, {40, 2}, {69, 2}, {70, 3}, {89, 3}, {90, 4}, {99, 4}})
    QTest::addRow("%d", p) << p << r;
}

void tst_ScoringRules::riskRange() {
  QFETCH(int, percentile);
  QFETCH(int, range);
  QCOMPARE(RiskRange(percentile), range);
}

QTEST_GUILESS_MAIN(tst_ScoringRules)
#include "tst_ScoringRules.moc"
