// The rules behind the answer grids: kinds of answer, grouping of the bank, the answer
// string and the cursor, without a window.
#include <QTest>

#include "base/ProgramDb.h"
#include "common/CoreFixtures.h"
#include "entry/AnswerGrids.h"
#include "entry/ResponseEntry.h"

using namespace voxa;

class tst_AnswerGrids : public QObject {
  Q_OBJECT
 private slots:
  void answerType_data();
  void answerType();
  void acceptedKeys_data();
  void acceptedKeys();
  void gridsInFirstOccurrenceOrder();
  void demoBankGrids();
  void prepareResponses_data();
  void prepareResponses();
  void unshownAnswersStayUntilKeyed();
  void cursorCrossesGrids();
  void itemList();
};

// Each row's expected number is the AnswerType value cast to int. The rows show that case matters
// ("false" gives 2), that "Falsehood" still counts as true/false while "Nothing" does not count as
// yes/no, and that unmatched text, including an empty string, falls to kind 2.
void tst_AnswerGrids::answerType_data() {
  QTest::addColumn<QString>("answer2");
  QTest::addColumn<int>("type");
  QTest::newRow("False") << "False" << 0;
  QTest::newRow("No") << "No" << 1;
  QTest::newRow("Sometimes") << "Sometimes" << 3;
  QTest::newRow("Mostly True") << "Mostly True" << 4;
  QTest::newRow("Often") << "Often" << 5;
  QTest::newRow("other text") << "Once a month" << 2;
  QTest::newRow("empty") << "" << 2;
  QTest::newRow("lower case") << "false" << 2;
  QTest::newRow("No followed by more") << "Nothing" << 2;
  QTest::newRow("Falsehood") << "Falsehood" << 0;
}

void tst_AnswerGrids::answerType() {
  QFETCH(QString, answer2);
  QFETCH(int, type);
  // The cast to int pins the enum's numeric values as well as the kind each text maps to.
  QCOMPARE(static_cast<int>(AnswerTypeOf(answer2)), type);
}

// The accepted digits run from 0 up to the number of answer columns of the kind: kinds 0 and 1
// take 0 to 2, kinds 2 and 3 take 0 to 4, and kinds 4 and 5 take 0 to 5.
void tst_AnswerGrids::acceptedKeys_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("accepted");
  QTest::newRow("true/false") << 0 << "012";
  QTest::newRow("yes/no") << 1 << "012";
  QTest::newRow("four-answer") << 2 << "01234";
  QTest::newRow("sometimes") << 3 << "01234";
  QTest::newRow("mostly") << 4 << "012345";
  QTest::newRow("often") << 5 << "012345";
}

void tst_AnswerGrids::acceptedKeys() {
  QFETCH(int, type);
  QFETCH(QString, accepted);
  QString taken;
  // The probe characters are offered in order and the accepted ones collected. The result
  // therefore also shows that higher digits, letters, space, slash and minus are all refused for
  // every kind.
  for (QChar key : QString("0123456789aX /-")) {
    if (AcceptsAnswer(static_cast<AnswerType>(type), key)) taken += key;
  }
  QCOMPARE(taken, accepted);
}

// Grids come in the order in which their kind first appears. Items 0 and 106 are the only "Often"
// ones, and they yield no grid, so the list holds three grids rather than four.
void tst_AnswerGrids::gridsInFirstOccurrenceOrder() {
  const auto grids = BuildAnswerGrids(
      {{1, "No"}, {2, "False"}, {3, "No"}, {0, "Often"}, {106, "Often"}, {4, "Sometimes"}, {5, "False"}});
  QCOMPARE(grids.size(), size_t(3));
  QCOMPARE(grids[0].type, AnswerType::YesNo);
  QCOMPARE(grids[0].items, (std::vector<int>{1, 3}));
  QCOMPARE(grids[1].type, AnswerType::TrueFalse);
  QCOMPARE(grids[1].items, (std::vector<int>{2, 5}));
  QCOMPARE(grids[2].type, AnswerType::Frequency4);
  // The "Sometimes" kind is grouped as Frequency4, a grid with four answer columns.
  QCOMPARE(grids[2].Columns(), 4);
}

void tst_AnswerGrids::demoBankGrids() {
  // This test reads the built program database rather than in-memory rows, so it pins the shape of
  // the shipped bank.
  auto db = ProgramDb::Open(BuiltProgramDir() + "/" + ProgramDb::kFileName);
  QVERIFY(db.ok());
  auto rows = ReadQuestionRows(**db);
  QVERIFY(rows.ok());
  QCOMPARE(rows->size(), size_t(105));
  const auto grids = BuildAnswerGrids(*rows);
  QList<int> shape;
  // Flattening each grid into a kind and a row count lets one comparison check the number of
  // grids, their order, their kinds and their sizes together.
  for (const AnswerGrid& grid : grids) shape << static_cast<int>(grid.type) << grid.Rows();
  QCOMPARE(shape, (QList<int>{0, 97, 3, 8}));  // True/False items 1-97, then the four answers of 98-105
}

// Only a scan fills blanks, and only a trailing run of them, which becomes '0' with filledFromScan
// set. Keyed responses and blanks with answers after them are returned unchanged.
void tst_AnswerGrids::prepareResponses_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<bool>("scan");
  QTest::addColumn<QString>("prepared");
  QTest::addColumn<bool>("filled");
  // "12" repeated 52 times is 104 characters, plus "1" makes 105, one for each item.
  const QString full = QString("12").repeated(52) + "1";
  // This string is 100 answers followed by 5 blanks, still 105 characters long.
  const QString shortScan = QString(100, '1') + "     ";
  QTest::newRow("full, scan") << full << true << full << false;
  QTest::newRow("short, scan") << shortScan << true << QString(100, '1') + "00000" << true;
  QTest::newRow("short, keyed") << shortScan << false << shortScan << false;
  // The blank is at the front, so it is not part of the trailing run and stays.
  QTest::newRow("blank inside, scan") << " " + full.mid(1) << true << " " + full.mid(1) << false;
  // Every position is blank, so the whole string is the trailing run and all 105 become '0'.
  QTest::newRow("all blank, scan") << QString(105, ' ') << true << QString(105, '0') << true;
}

void tst_AnswerGrids::prepareResponses() {
  QFETCH(QString, stored);
  QFETCH(bool, scan);
  QFETCH(QString, prepared);
  QFETCH(bool, filled);
  const EntryResponses out = PrepareResponses(stored, scan);
  QCOMPARE(out.responses, prepared);
  QCOMPARE(out.filledFromScan, filled);
}

void tst_AnswerGrids::unshownAnswersStayUntilKeyed() {
  // Three grids are built, one each: a true/false grid (item 1), a yes/no grid (item 2) and a
  // four-answer grid (item 3). Byte 0 ('3') and byte 1 ('z') cannot be shown on their grids, while
  // '4' fits item 3.
  QString stored(105, '0');
  stored[0] = '3';  // beyond a true/false grid
  stored[1] = 'z';
  stored[2] = '4';   // fine on a four-answer grid
  stored[50] = '#';  // no row: never looked at
  ResponseEntry entry(BuildAnswerGrids({{1, "False"}, {2, "No"}, {3, "Other"}}), stored);
  // UnshownItems reports 1-based item numbers. Byte 50 (item 51) belongs to no grid, so it is not
  // reported.
  QCOMPARE(entry.UnshownItems(), (std::vector<int>{1, 2}));
  // An answer that cannot be shown reads as 0, no mark, on the grid.
  QCOMPARE(entry.ShownAnswer(0, 0), 0);
  QCOMPARE(entry.ShownAnswer(2, 0), 4);
  // Responses hands back the stored bytes untouched, including '3', 'z' and '#', until something
  // is keyed.
  QCOMPARE(entry.Responses(), stored);
  // Select takes a grid index and a row, so this is the yes/no grid's only row, item 2.
  entry.Select(1, 0);
  // Keying an accepted answer overwrites only that item's byte. The test then patches the same
  // byte in its copy and expects the rest to be identical.
  QCOMPARE(entry.Key('1'), ResponseEntry::Outcome::Moved);
  stored[1] = '1';
  QCOMPARE(entry.Responses(), stored);
}

void tst_AnswerGrids::cursorCrossesGrids() {
  // The items split into a true/false grid {1, 2} and a five-answer grid {3}. The cursor starts on
  // grid 0, row 0.
  ResponseEntry entry(BuildAnswerGrids({{1, "False"}, {2, "False"}, {3, "Mostly"}}), QString(105, '0'));
  QCOMPARE(entry.Up(), ResponseEntry::Outcome::Refused);
  // A refused key stores nothing and leaves the cursor where it was.
  QCOMPARE(entry.Key('5'), ResponseEntry::Outcome::Refused);
  QCOMPARE(entry.Key('1'), ResponseEntry::Outcome::Moved);
  // Keying the last row of grid 0 moves the cursor on to the first row of grid 1.
  QCOMPARE(entry.Key('2'), ResponseEntry::Outcome::Moved);
  QCOMPARE(entry.ActiveGrid(), 1);
  QCOMPARE(entry.CurrentItem(), 3);
  // AtEnd still stores the answer, as the final "125" shows, but the cursor stays on the last
  // item.
  QCOMPARE(entry.Key('5'), ResponseEntry::Outcome::AtEnd);
  QCOMPARE(entry.Down(), ResponseEntry::Outcome::Refused);
  // Up from the first row of a grid lands on the last row of the grid before, here row 1 of grid
  // 0.
  QCOMPARE(entry.Up(), ResponseEntry::Outcome::Moved);
  QCOMPARE(entry.ActiveGrid(), 0);
  QCOMPARE(entry.Row(0), 1);
  QCOMPARE(entry.Responses().left(3), QString("125"));
}

void tst_AnswerGrids::itemList() {
  // The numbers are sorted, each shown once, and consecutive runs are written as "first-last".
  QCOMPARE(ItemList({40, 3, 41, 42, 98, 3}), QString("3, 40-42, 98"));
  QCOMPARE(ItemList({7}), QString("7"));
}

QTEST_MAIN(tst_AnswerGrids)
#include "tst_AnswerGrids.moc"
