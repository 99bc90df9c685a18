// What a screen reader says about the answer grids, from the answers of the question bank.
#include <QTest>

#include "common/CoreFixtures.h"
#include "entry/GridSpeech.h"

using namespace voxa;

namespace {
// Items 1 and 2 are True/False items; 3 and 4 are four-choice items with answers of their own.
GridSpeech Speech() {
  // Each item maps to five answer texts, with an empty string for an answer that is not used.
  // Items 3 and 4 deliberately differ, so a grid holding both has no shared texts.
  return GridSpeech({{1, {"True", "False", "", "", ""}},
                     {2, {"True", "False", "", "", ""}},
                     {3, {"Never", "Sometimes", "Often", "Always", ""}},
                     {4, {"None", "One", "Two", "Three or more", ""}}});
}
}  // namespace

class tst_GridSpeech : public QObject {
  Q_OBJECT
 private slots:
  void gridName();
  void columnNames_data();
  void columnNames();
  void rowText_data();
  void rowText();
  void readsTheBuiltBank();
};

void tst_GridSpeech::gridName() {
  // The caller passes the section number. Items are named from the first to the last item of the
  // grid, ignoring gaps: {1, 2, 5} is read as "1 to 5".
  QCOMPARE(GridSpeech::GridName(1, AnswerGrid{AnswerType::TrueFalse, {1, 2, 5}, {}}), QString("Section 1, items 1 to 5"));
  QCOMPARE(GridSpeech::GridName(4, AnswerGrid{AnswerType::FourChoice, {98, 105}, {}}),
           QString("Section 4, items 98 to 105"));
}

// Columns take the answer texts only when every item of the grid has the same ones. Otherwise,
// including when an item is missing from the bank, they fall back to the numbers 1 up to the
// column count. The first column is always "Item".
void tst_GridSpeech::columnNames_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QList<int>>("items");
  QTest::addColumn<QStringList>("names");
  QTest::newRow("shared answers") << int(AnswerType::TrueFalse) << QList<int>{1, 2}
                                  << QStringList{"Item", "True", "False"};
  QTest::newRow("answers of their own") << int(AnswerType::FourChoice) << QList<int>{3, 4}
                                        << QStringList{"Item", "1", "2", "3", "4"};
  QTest::newRow("one item") << int(AnswerType::FourChoice) << QList<int>{3}
                            << QStringList{"Item", "Never", "Sometimes", "Often", "Always"};
  // Item 9 has no entry, so the grid falls back to numbers even though item 1 has texts.
  QTest::newRow("item not in the bank") << int(AnswerType::TrueFalse) << QList<int>{1, 9}
                                        << QStringList{"Item", "1", "2"};
}

void tst_GridSpeech::columnNames() {
  QFETCH(int, type);
  QFETCH(QList<int>, items);
  QFETCH(QStringList, names);
  // The items go into a std::vector to match AnswerGrid's item list; the third member is left
  // empty.
  const AnswerGrid grid{static_cast<AnswerType>(type), std::vector<int>(items.begin(), items.end()), {}};
  QCOMPARE(Speech().ColumnNames(grid), names);
}

// Answer 0 reads "no answer" even for an item the bank lacks. An answer whose text is empty, or an
// item missing from the bank, is spoken as its number.
void tst_GridSpeech::rowText_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("text");
  QTest::newRow("no answer") << 12 << 0 << "Item 12, no answer";
  QTest::newRow("false") << 2 << 2 << "Item 2, False";
  QTest::newRow("own answer") << 4 << 4 << "Item 4, Three or more";
  // Item 1's third answer text is empty, so the number 3 is spoken.
  QTest::newRow("answer the bank lacks") << 1 << 3 << "Item 1, 3";
  QTest::newRow("item the bank lacks") << 9 << 1 << "Item 9, 1";
}

void tst_GridSpeech::rowText() {
  QFETCH(int, item);
  QFETCH(int, answer);
  QFETCH(QString, text);
  QCOMPARE(Speech().RowText(item, answer), text);
}

void tst_GridSpeech::readsTheBuiltBank() {
  ProgramFolder program;
  // The bank is read from the test's program folder. Only the form of the text is checked, not its
  // wording.
  const GridSpeech speech = GridSpeech::Read(program.File("VOXA_32.MDB"));
  // Item 1 of the bank is a True/False item (its answers come from the table, not from here).
  QVERIFY(speech.RowText(1, 1) != "Item 1, 1");
  QVERIFY(speech.RowText(1, 1).startsWith("Item 1, "));
  // An unreadable bank leaves the answers to their numbers.
  QCOMPARE(GridSpeech::Read(program.File("no-such.MDB")).RowText(1, 2), QString("Item 1, 2"));
}

QTEST_GUILESS_MAIN(tst_GridSpeech)
#include "tst_GridSpeech.moc"
