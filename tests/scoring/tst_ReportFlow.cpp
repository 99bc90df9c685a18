// The report as a whole: its pages, the blocks in order, the report options and invalid tests.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ScoringFixture.h"
#include "scoring/ReportWriter.h"

using namespace voxa;

namespace {
// Builds a run of n blanks, so expected lines can be written with exact column positions; S(7) is
// the left margin that almost every report line here starts with.
QString S(int n) { return QString(n, ' '); }

// Holds one written report twice: as raw bytes, for checks on CR LF line ends and form-feed
// counts, and split into lines, for checks on where a block falls.
struct Written {
  QByteArray bytes;
  QStringList lines;
};

// Makes fixture data in a fresh temporary directory and runs the optional change callback on it.
// The callback gets the data and the directory path, so it can replace narrative files before the
// report is written. If writing fails, the error message goes to the test log and an empty Written
// comes back.
Written Write(const ScoreState& s, int option, const std::function<void(ScoringData&, const QString&)>& change = {}) {
  // The directory is removed when this function returns, so every file the report needs must be
  // read inside WriteReport below.
  QTemporaryDir dir;
  ScoringData data = FixtureData(dir.path());
  // The callback runs after FixtureData and before WriteReport, so files it rewrites are the ones
  // the report reads.
  if (change) change(data, dir.path());
  auto bytes = WriteReport(data, s, option);
  if (!bytes) {
    qWarning("%s", qPrintable(bytes.error().message));
    return {};
  }
  return {*bytes, ReportLinesOf(*bytes)};
}

// Counts whole lines that match exactly, not lines that contain the text.
qsizetype Count(const QStringList& lines, const QString& line) { return lines.count(line); }
// This is the header of page 2. The page number "-2-" sits between the padded name field and the
// report title, and the same pattern with other numbers marks pages 3 and 4 below.
const QString kPageTwo = S(7) + "NAME: Ann Example" + S(14) + "  -2-" + S(24) + "VOXA REPORT";
}  // namespace

// Each private slot runs as one Qt Test case, and a slot ending in _data supplies the rows for the
// slot of the same name.
class tst_ReportFlow : public QObject {
  Q_OBJECT
 private slots:
  void fullReportPages();
  void narrativesBreakPagesByLineCount();
  void invalidTest_data();
  void invalidTest();
  void onePageOnlyHasNoFormFeed();
  void bothIsFullReportThenSummary();
  void narrativeSections_data();
  void narrativeSections();
  void excessiveTrueNote();
  void missingSectionIsAnError();
  void missingNarrativeFileIsAnError();
  void textAfterTheLastEndIsAnError();
  void significantItems();
  void choiceLines();
  void responsesTable();
};

// Percentiles 30, 5, 45, 99 and 0 give a valid test. The standard option then gives three pages:
// the first page, the narratives, and a page with the significant items, choice lines and answers.
void tst_ReportFlow::fullReportPages() {
  const Written w = Write(FixtureState({30, 5, 45, 99, 0}), kStandardReport);
  const QStringList& l = w.lines;
  QVERIFY(w.bytes.endsWith("\r\n"));
  QVERIFY(!w.bytes.contains("\n\n"));  // every line end is CR LF
  // The full report opens with an empty line before its first text.
  QCOMPARE(l.first(), QString());
  // Page 1 ends at LineCount 55; the page header follows with its form feed.
  QCOMPARE(l.indexOf("\f"), 55);
  // Every later page starts with the form-feed line, then this header, then one blank line.
  QCOMPARE(l.at(56), kPageTwo);
  QCOMPARE(l.at(57), QString());
  QVERIFY(l.contains(S(7) + "STAFF MEMBER SIGNATURE             DATE                  (TEST # 7 )"));
  // A valid standard report carries three 71-underscore rule lines; the invalid report below
  // carries two.
  QCOMPARE(Count(l, S(7) + QString(71, '_')), 3);
  // Narratives, then a new page with the significant items, choice lines and answers.
  const qsizetype narratives =
      l.indexOf(S(7) + " * * SUMMARY PARAGRAPHS EXPLAINING CLIENT'S ATTAINED SCALE SCORES * *");
  // The narratives start on page 2, a few lines after its header at 56 and the blank line at 57.
  QCOMPARE(narratives, 59);
  QCOMPARE(l.at(narratives + 1), S(7) + "     ------------------------------------------------------------");
  // The heading names the scale's range and percentile, padded so that "RISK PERCENTILE:" starts
  // at column 60. It is followed by the fixture's LOW text for scale 1.
  QCOMPARE(l.at(narratives + 4), S(7) + "TRUTH SCALE RISK RANGE: LOW" + S(26) + "RISK PERCENTILE:30");
  QCOMPARE(l.at(narratives + 5), S(8) + "Scale 1 LOW line 1");
  QCOMPARE(l.at(narratives + 6), S(8) + "Scale 1 LOW line 2");  // trailing blanks removed
  // The last form feed comes right before the page 3 header, and the significant items follow it,
  // so they start a new page.
  QCOMPARE(l.lastIndexOf("\f"), l.indexOf(S(7) + "NAME: Ann Example" + S(14) + "  -3-" + S(24) + "VOXA REPORT") - 1);
  QVERIFY(l.lastIndexOf("\f") <
          l.indexOf(S(7) + "SIGNIFICANT ITEMS:  The following self-report responses represent areas"));
  // Two form feeds mean three pages in all.
  QCOMPARE(w.bytes.count('\f'), 2);
  // The standard option does not append the one-page summary.
  QVERIFY(!l.contains(S(30) + "  One Page Summary"));
}

void tst_ReportFlow::narrativesBreakPagesByLineCount() {
  // Twenty narrative lines per scale: the page counter reaches 58 on the fourth line of
  // scale 3 and on the fourteenth of scale 5; after scale 5 it stands at 10, which is not
  // above 10, so the significant items follow on the same page.
  const Written w = Write(FixtureState({20, 20, 20, 20, 20}), kStandardReport, [](ScoringData& d, const QString&) {
    // Each of the five narrative files is replaced by a single LOW section of twenty lines closed
    // by END. A percentile of 20 picks the LOW section, as the rows of narrativeSections_data show
    // for 39.
    for (int scale = 1; scale <= 5; ++scale) {
      QStringList lines{"LOW"};
      for (int i = 1; i <= 20; ++i) lines << QStringLiteral("scale %1 line %2").arg(scale).arg(i);
      WriteTextFile(d.NarrativePaths[scale], lines << "END");
    }
  });
  const QStringList& l = w.lines;
  // Builds the page header for page n in the same layout as kPageTwo.
  const auto page = [](int n) {
    return S(7) + "NAME: Ann Example" + S(14) + QStringLiteral("  -%1-").arg(n) + S(24) + "VOXA REPORT";
  };
  qsizetype at = l.indexOf(S(8) + "scale 3 line 4");
  // The break comes right after the line that brings the counter to 58. Then come the form feed,
  // the page 3 header, a blank line, and the rest of scale 3.
  QCOMPARE(l.mid(at + 1, 4), (QStringList{"\f", page(3), "", S(8) + "scale 3 line 5"}));
  at = l.indexOf(S(8) + "scale 5 line 14");
  QCOMPARE(l.mid(at + 1, 4), (QStringList{"\f", page(4), "", S(8) + "scale 5 line 15"}));
  // After the last narrative line come two blank lines and then, on the same page, the significant
  // items heading.
  at = l.indexOf(S(8) + "scale 5 line 20");
  QCOMPARE(l.mid(at + 1, 3),
           (QStringList{"", "", S(7) + "SIGNIFICANT ITEMS:  The following self-report responses represent areas"}));
  // Three form feeds mark four pages: after page 1, inside scale 3 and inside scale 5.
  QCOMPARE(w.bytes.count('\f'), 3);
}

// The same invalid test is run under both options. The second row checks that the both option
// appends no summary when the test is invalid.
void tst_ReportFlow::invalidTest_data() {
  QTest::addColumn<int>("option");
  QTest::newRow("standard") << int(kStandardReport);
  QTest::newRow("both: no summary follows") << int(kBothReports);
}

void tst_ReportFlow::invalidTest() {
  QFETCH(int, option);
  // A truth percentile of 95 (and 97 in onePageOnlyHasNoFormFeed) makes the header read EXTREME
  // TRUTHFULNESS SCORE. Every block of a valid report is then left out.
  ScoreState s = FixtureState({95, 99, 99, 99, 99});
  const Written w = Write(s, option);
  const QStringList& l = w.lines;
  // The invalid report is a single page. Under the both option nothing follows it, so no form feed
  // appears at all.
  QVERIFY(!w.bytes.contains('\f'));
  QCOMPARE(l.at(4), S(7) + "NAME           : Ann Example" + S(14) + S(3) + "EXTREME TRUTHFULNESS SCORE");
  // None of the valid report's headings may appear: not the confidential title, the profile, the
  // narratives, the significant items or the multiple choice block.
  QVERIFY(!w.bytes.contains("CONFIDENTIAL REPORT"));
  QVERIFY(!w.bytes.contains("VOXA PROFILE"));
  QVERIFY(!w.bytes.contains("SUMMARY PARAGRAPHS"));
  QVERIFY(!w.bytes.contains("SIGNIFICANT ITEMS"));
  QVERIFY(!w.bytes.contains("MULTIPLE CHOICE"));
  const qsizetype text = l.indexOf(S(7) + "Invalid line 1");
  QCOMPARE(text, 12);
  QCOMPARE(l.at(text + 1), S(7) + "Invalid line 2");
  // Text in the fixture marked "not printed" must not reach the report.
  QVERIFY(!w.bytes.contains("not printed"));
  // The invalid report has two underscore rule lines, one fewer than a valid one.
  QCOMPARE(Count(l, S(7) + QString(71, '_')), 2);
  QVERIFY(l.contains(S(7) + "STAFF MEMBER SIGNATURE             DATE                  (TEST # 7 )"));
  // The answer table, its two blank lines and the closing blank line end the report.
  QCOMPARE(l.at(l.size() - 8), S(34) + "VOXA RESPONSES");
  QCOMPARE(l.mid(l.size() - 3), (QStringList{"", "", ""}));
  // The whole invalid report is 33 lines, so the answer table is its only block after the
  // signature lines.
  QCOMPARE(l.size(), 33);
}

// The one-page option starts directly with the title line, with no leading empty line, and has no
// form feed anywhere.
void tst_ReportFlow::onePageOnlyHasNoFormFeed() {
  const Written valid = Write(FixtureState({30, 5, 45, 99, 0}), kOnePageReport);
  // The 19 blanks put the title at the same column as in the summary's expected text in
  // tst_ReportLayout.
  QVERIFY(valid.bytes.startsWith(S(19).toLatin1() + "VELMORAN (VOXA)\r\n"));
  QVERIFY(!valid.bytes.contains('\f'));
  // An invalid test gets its one-page summary too, marked in the header.
  const Written invalid = Write(FixtureState({97, 99, 99, 99, 99}), kOnePageReport);
  QVERIFY(invalid.bytes.startsWith(S(19).toLatin1() + "VELMORAN (VOXA)\r\n"));
  QCOMPARE(invalid.lines.at(3), S(30) + "  One Page Summary");
  QVERIFY(invalid.lines.at(4).endsWith("EXTREME TRUTHFULNESS SCORE"));
}

// The both option must give exactly the standard report's bytes, then a form-feed line ending in
// CR LF, then the one-page summary's bytes.
void tst_ReportFlow::bothIsFullReportThenSummary() {
  const ScoreState s = FixtureState({30, 5, 45, 99, 0});
  const QByteArray full = Write(s, kStandardReport).bytes;
  const QByteArray summary = Write(s, kOnePageReport).bytes;
  QCOMPARE(Write(s, kBothReports).bytes, full + "\f\r\n" + summary);
}

// Each row pairs a percentile with the risk range printed in the heading and the narrative section
// that gets read. MEDIUM and MAXIMUM are split into -LOW and -HIGH sections at the boundaries
// these rows test: 55/56 and 94/95.
void tst_ReportFlow::narrativeSections_data() {
  QTest::addColumn<int>("percentile");
  QTest::addColumn<QString>("range");
  QTest::addColumn<QString>("section");
  QTest::newRow("39") << 39 << "LOW"
                      << "LOW";
  QTest::newRow("40") << 40 << "MEDIUM"
                      << "MEDIUM-LOW";
  QTest::newRow("55") << 55 << "MEDIUM"
                      << "MEDIUM-LOW";
  QTest::newRow("56") << 56 << "MEDIUM"
                      << "MEDIUM-HIGH";
  QTest::newRow("89") << 89 << "PROBLEM"
                      << "PROBLEM";
  QTest::newRow("94") << 94 << "MAXIMUM"
                      << "MAXIMUM-LOW";
  QTest::newRow("95") << 95 << "MAXIMUM"
                      << "MAXIMUM-HIGH";
}

void tst_ReportFlow::narrativeSections() {
  QFETCH(int, percentile);
  QFETCH(QString, range);
  QFETCH(QString, section);
  // Only scale 2, alcohol, varies. The other scales stay at 20 so their narratives are the
  // fixture's LOW text.
  const QStringList l = Write(FixtureState({20, percentile, 20, 20, 20}), kStandardReport).lines;
  QString heading = S(7) + "ALCOHOL SCALE RISK RANGE: " + range;
  // Pads to column 60 before "RISK PERCENTILE:". With range LOW the heading text is 36 characters
  // long, so 24 blanks are added.
  heading += S(60 - heading.size()) + "RISK PERCENTILE:" + QString::number(percentile);
  const qsizetype at = l.indexOf(heading);
  QVERIFY(at > 0);
  QCOMPARE(l.mid(at + 1, 4),
           (QStringList{S(8) + "Scale 2 " + section + " line 1", S(8) + "Scale 2 " + section + " line 2", "", ""}));
}

// Truth percentile 60 with a truth raw score of 99 replaces the truth narrative with the excessive
// True responses note.
void tst_ReportFlow::excessiveTrueNote() {
  ScoreState s = FixtureState({60, 20, 20, 20, 20});
  // Index 1 is the truth scale; scales are indexed from 1 to 5 throughout.
  s.RawScore[1] = 99;
  const QStringList l = Write(s, kStandardReport).lines;
  const qsizetype at = l.indexOf(S(7) + "The truthfulness Scale is inaccurate  because  there  were an excessive");
  QVERIFY(at > 0);
  QCOMPARE(l.at(at - 1), QString());
  QCOMPARE(l.at(at + 1), S(7) + "number of True responses in Section 1.");
  QCOMPARE(l.mid(at + 2, 3), (QStringList{"", "", ""}));
  QVERIFY(l.at(at + 5).startsWith(S(7) + "ALCOHOL SCALE RISK RANGE: "));
  // No line of the scale 1 narrative may be printed once the note stands in its place.
  QVERIFY(!l.join('\n').contains("Scale 1 "));
}

void tst_ReportFlow::missingSectionIsAnError() {
  // "LOW " with a trailing blank is not the heading "LOW": the file lacks the section.
  QTemporaryDir dir;
  ScoringData data = FixtureData(dir.path());
  // The file still has a MEDIUM-LOW section, but percentile 20 needs LOW, which this file lacks.
  WriteTextFile(data.NarrativePaths[3], {"LOW ", "the heading has a trailing blank", "END", "MEDIUM-LOW", "x", "END"});
  auto report = WriteReport(data, FixtureState({20, 20, 20, 20, 20}), kStandardReport);
  QVERIFY(!report.ok());
  // The error must name both the file path and the missing section in quotes.
  QVERIFY2(report.error().message.contains(data.NarrativePaths[3]) && report.error().message.contains("\"LOW\""),
           qPrintable(report.error().message));
}

void tst_ReportFlow::missingNarrativeFileIsAnError() {
  QTemporaryDir dir;
  ScoringData data = FixtureData(dir.path());
  // Scale 4's narrative file is deleted. The standard report, which needs that narrative, then
  // fails with an error naming the path.
  QFile::remove(data.NarrativePaths[4]);
  auto report = WriteReport(data, FixtureState({20, 20, 20, 20, 20}), kStandardReport);
  QVERIFY(!report.ok());
  QVERIFY2(report.error().message.contains(data.NarrativePaths[4]), qPrintable(report.error().message));
  // A test that needs no narrative does not need the file.
  QVERIFY(WriteReport(data, FixtureState({20, 20, 20, 20, 20}), kOnePageReport).ok());
}

void tst_ReportFlow::textAfterTheLastEndIsAnError() {
  QTemporaryDir dir;
  ScoringData data = FixtureData(dir.path());
  WriteTextFile(data.NarrativePaths[3], {"LOW", "fine", "END  ", "", "MEDIUM-LOW", "x", "END", "", "  ", "stray text"});
  auto report = WriteReport(data, FixtureState({20, 20, 20, 20, 20}), kStandardReport);
  QVERIFY(!report.ok());
  // The message is compared in full, including the quoted path.
  QCOMPARE(report.error().message,
           QString("The report text file '%1': line 10 is after the last line END.").arg(data.NarrativePaths[3]));
  // Blank lines after the last END are no text.
  WriteTextFile(data.NarrativePaths[3], {"LOW", "fine", "END  ", "", "MEDIUM-LOW", "x", "END", "", "  "});
  data.narrativeFiles = std::make_shared<NarrativeFileCache>();  // a new run reads the files anew
  auto fine = WriteReport(data, FixtureState({20, 20, 20, 20, 20}), kStandardReport);
  QVERIFY2(fine.ok(), qPrintable(fine.ok() ? QString() : fine.error().message));
}

void tst_ReportFlow::significantItems() {
  ScoreState s = FixtureState({20, 20, 20, 20, 20});
  // A nonzero ItemScore marks an item as significant; the values 1 and 2 both count.
  s.ItemScore[11] = 1;  // group 1, position 1
  s.ItemScore[13] = 2;  // group 1, position 3
  s.ItemScore[52] = 1;  // group 4, last position
  const QStringList l = Write(s, kStandardReport).lines;
  // The two-column block puts the right column 36 characters after the margin. "ALCOHOL" is 7
  // characters, plus 29 blanks.
  const qsizetype at = l.indexOf(S(7) + "ALCOHOL" + S(29) + "DRUGS");
  QVERIFY(at > 0);
  QCOMPARE(l.at(at + 1), S(7) + "-------" + S(29) + "-----");
  // Alcohol lists items 11 and 13. Drugs has none, so its column shows the two-line "No
  // significant items" note beside them.
  QCOMPARE(l.at(at + 2), S(7) + "Item 11 text" + S(24) + "No significant items were reported");
  QCOMPARE(l.at(at + 3), S(7) + "Item 13 text" + S(24) + "for this scale.");
  QCOMPARE(l.at(at + 4), QString());
  QCOMPARE(l.at(at + 5), S(7) + "ADJUSTMENT" + S(26) + "DISTRESS");
  QCOMPARE(l.at(at + 6), S(7) + "----------" + S(26) + "--------");
  // In the left column the 34-character note plus 2 blanks reaches the same right-column start.
  QCOMPARE(l.at(at + 7), S(7) + "No significant items were reported" + S(2) + "Item 52 text");
  QCOMPARE(l.at(at + 8), S(7) + "for this scale.");
}

void tst_ReportFlow::choiceLines() {
  ScoreState s = FixtureState({20, 20, 20, 20, 20});
  // Code 0 prints "No response given." and 7 prints the out-of-range line. Other items keep the
  // fixture's code, which prints "choice 1".
  s.ResponseCode[98] = 0;
  s.ResponseCode[100] = 7;
  s.ResponseCode[103] = 3;
  s.ResponseCode[104] = 0;
  const QStringList l = Write(s, kOnePageReport).lines;
  const qsizetype at = l.indexOf(S(7) + " 98. No response given.");
  QVERIFY(at > 0);
  // Item numbers are right-aligned in three characters, so 98 gets a leading blank.
  QCOMPARE(l.mid(at, 8), (QStringList{S(7) + " 98. No response given.", S(7) + " 99. choice 1",
                                      S(7) + "100. The recorded answer 7 is out of range.", S(7) + "101. choice 1",
                                      S(7) + "102. choice 1", S(7) + "103. choice 3", S(7) + "104. No response given.",
                                      S(7) + "105. choice 1"}));
}

void tst_ReportFlow::responsesTable() {
  ScoreState s = FixtureState({20, 20, 20, 20, 20});
  // The codes cycle 1, 2, 0 for items 1, 2, 3, and so on. Item 105 is set to 4 on the next line.
  for (int i = 1; i <= 105; ++i) s.ResponseCode[i] = i % 3;  // 0, 1, 2 in turn
  s.ResponseCode[105] = 4;
  const QStringList l = Write(s, kStandardReport).lines;
  const qsizetype at = l.indexOf(S(34) + "VOXA RESPONSES");
  QCOMPARE(l.at(at + 1), S(34) + "---- ---------");
  // Forty answers per row, in four groups of ten separated by three blanks. Here code 1 prints T,
  // code 2 prints F and 0 prints 0. Full rows end with the three blanks.
  QCOMPARE(l.at(at + 2), S(12) + "  1- 40    TF0TF0TF0T   F0TF0TF0TF   0TF0TF0TF0   TF0TF0TF0T   ");
  QCOMPARE(l.at(at + 3), S(12) + " 41- 80    F0TF0TF0TF   0TF0TF0TF0   TF0TF0TF0T   F0TF0TF0TF   ");
  // From item 98 on, each answer prints as its code digit. Items 91–100 end "T201" and items
  // 101–105 give "20124", with no trailing group gap.
  QCOMPARE(l.at(at + 4), S(12) + " 81-105    0TF0TF0TF0   TF0TF0T201   20124");
  QCOMPARE(l.at(at + 5), QString());
}

QTEST_GUILESS_MAIN(tst_ReportFlow)
#include "tst_ReportFlow.moc"
