// The report's columns, numbers and blocks, compared character for character.
#include <QTemporaryDir>
#include <QTest>

#include "ScoringFixture.h"
#include "scoring/ReportLines.h"
#include "scoring/ReportWriter.h"

using namespace voxa;

namespace {
// Builds a run of n blanks for exact column positions, as in tst_ReportFlow.
QString S(int n) { return QString(n, ' '); }

// Writes a report from fixture data in a temporary directory. If it fails, the error goes to the
// log and an empty list comes back, so the checks that follow find no lines.
QStringList Report(const ScoreState& s, int option) {
  QTemporaryDir dir;
  auto bytes = WriteReport(FixtureData(dir.path()), s, option);
  if (!bytes) qWarning("%s", qPrintable(bytes.error().message));
  return bytes ? ReportLinesOf(*bytes) : QStringList();
}

// The profile line of a scale (the line that begins with its name after seven blanks).
QString ProfileLine(const QStringList& lines, const QString& name) {
  // The length check skips short lines that begin with the name. The first long match is returned,
  // so in a full report the profile line has to come before the narrative heading and the
  // significant-items lines that also start with the name.
  for (const QString& l : lines)
    if (l.startsWith(S(7) + name + ' ') && l.size() > 37) return l;
  // An empty string when no line matches, so QCOMPARE shows the whole expected line against
  // nothing.
  return {};
}
}  // namespace

class tst_ReportLayout : public QObject {
  Q_OBJECT
 private slots:
  void lineElements_data();
  void lineElements();
  void profileNumbersAndBars_data();
  void profileNumbersAndBars();
  void omittedScale();
  void inaccurateAsterisks();
  void notAvailableFields();
  void onePageSummaryExactly();
};

// Each row names a case built in lineElements and the exact bytes ReportLines must produce, CR LF
// endings included.
void tst_ReportLayout::lineElements_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QByteArray>("bytes");
  // Column(6) pads "ab" with three blanks, so "x" lands at column 6, counting from 1.
  QTest::newRow("column stop") << "col" << QByteArray("ab   x\r\n");
  QTest::newRow("at the column: no blank") << "exact" << QByteArray("abcd5\r\n");
  // Text already past the column ends the line, and the next line is padded with four blanks to
  // reach column 5.
  QTest::newRow("past the column: new line") << "past" << QByteArray("abcdef\r\n    x\r\n");
  // Number writes a blank before non-negative values and a blank after every value: 5 gives " 5 ",
  // 45 gives " 45 ", and -3 gives "-3 ".
  QTest::newRow("numbers") << "numbers" << QByteArray(" 5  45 -3 \r\n");
  // FormFeed ends the open line and then writes the form feed as a line of its own.
  QTest::newRow("form feed line") << "ff" << QByteArray("a\r\n\f\r\n");
  // Windows-1252 turns each of the two accented letters of "Núñez" into a single byte.
  QTest::newRow("Windows-1252") << "cp1252"
                                << QByteArray(
                                       "N\xfa\xf1"
                                       "ez\r\n");
}

void tst_ReportLayout::lineElements() {
  QFETCH(QString, line);
  QFETCH(QByteArray, bytes);
  ReportLines out;
  // Exactly one of these chains runs for each row, chosen by the row's tag.
  if (line == "col") out.Text("ab").Column(6).Text("x").End();
  if (line == "exact") out.Text("abcd").Column(5).Text("5").End();
  if (line == "past") out.Text("abcdef").Column(5).Text("x").End();
  if (line == "numbers") out.Number(5).Number(45).Number(-3).End();
  if (line == "ff") out.Text("a").FormFeed();
  if (line == "cp1252") out.Text(QString::fromUtf8("Núñez")).End();
  // Bytes holds the whole output, so every line end and pad blank is compared.
  QCOMPARE(out.Bytes(), bytes);
}

// The tail starts 27 characters into the line: 7 margin blanks, the 7-letter name and 13 more.
// That is column 28, counting from 1.
void tst_ReportLayout::profileNumbersAndBars_data() {
  QTest::addColumn<int>("percentile");
  QTest::addColumn<QString>("tail");  // the line from column 28 on
  // The number field is four wide and ends in a blank: 0 gives "  0 ", split here as S(1) + " 0 ".
  // Six blanks follow, then the bar. The bar is 41 characters with '-' marks at its offsets 16,
  // 28, 36 and 40.
  QTest::newRow("0") << 0 << S(1) + " 0 " + S(6) + "*" + "...............-...........-.......-...-";
  QTest::newRow("5: last digit in column 30")
      << 5 << S(1) + " 5 " + S(6) + "***" + ".............-...........-.......-...-";
  QTest::newRow("45: from column 28") << 45 << " 45 " + S(6) + QString(19, '*') + ".........-.......-...-";
  // At 99 the bar is 40 asterisks and only the last '-' remains.
  QTest::newRow("99: 40 asterisks and -") << 99 << " 99 " + S(6) + QString(40, '*') + "-";
}

void tst_ReportLayout::profileNumbersAndBars() {
  QFETCH(int, percentile);
  QFETCH(QString, tail);
  // Only alcohol varies; the other scales stay at 30 in a one-page report.
  const QStringList lines = Report(FixtureState({30, percentile, 30, 30, 30}), kOnePageReport);
  const QString line = ProfileLine(lines, "ALCOHOL");
  QCOMPARE(line, S(7) + "ALCOHOL" + S(20 - 7) + tail);
  // Every profile line is 78 characters: 37 before the bar plus the 41-character bar.
  QCOMPARE(line.size(), 78);
}

// Five omitted items leave adjustment unscored. Four leave drugs scored, so the line between them
// sits at five.
void tst_ReportLayout::omittedScale() {
  ScoreState s = FixtureState({30, 40, 50, 60, 70});
  s.OmitCount[3] = 5;
  s.OmitCount[4] = 4;  // four omitted items still score
  const QStringList lines = Report(s, kStandardReport);
  QCOMPARE(ProfileLine(lines, "ADJUSTMENT"),
           S(7) + "ADJUSTMENT" + S(10) + " **" + S(7) + "Scale not Scored, insufficient answers");
  QCOMPARE(ProfileLine(lines, "DRUGS"), S(7) + "DRUGS" + S(15) + " 60 " + S(6) + QString(25, '*') + "...-.......-...-");
  // The omitted-items footnote shares its two lines with the percentile axis labels and heading,
  // to the left of them.
  QVERIFY(
      lines.contains(S(7) + "** Too many omitted items" + S(5) + "0" + S(15) + "40" + S(10) + "70" + S(6) + "90 100"));
  QVERIFY(lines.contains(S(7) + "   to score this scale" + S(8) + "----------- PERCENTILE SCORES -----------"));
  // Instead of its narrative: the name and the note.
  const qsizetype at = lines.indexOf(S(7) + "ADJUSTMENT");
  QVERIFY(at > 0);
  QCOMPARE(lines.mid(at + 1, 4),
           (QStringList{"", S(7) + "This scale is  inaccurate  and  not  scorable  because  the  respondent",
                        S(7) + "omitted or skipped an excessive number of items.", ""}));
  // After the note and its blank line, the next scale's narrative heading follows directly.
  QCOMPARE(lines.at(at + 5), S(7) + "DRUGS SCALE RISK RANGE: MEDIUM" + S(23) + "RISK PERCENTILE:60");
}

// A truth percentile of 92 marks the results inaccurate. Every profile number gets a '*' one blank
// after its last digit, at offset 31.
void tst_ReportLayout::inaccurateAsterisks() {
  const QStringList lines = Report(FixtureState({92, 5, 45, 99, 0}), kOnePageReport);
  QCOMPARE(ProfileLine(lines, "TRUTH").mid(27, 6), " 92 * ");
  QCOMPARE(ProfileLine(lines, "ALCOHOL").mid(27, 6), "  5 * ");
  QCOMPARE(ProfileLine(lines, "DISTRESS").mid(27, 6), "  0 * ");
  // The inaccurate footnote shares the axis lines, as the omitted footnote does.
  QVERIFY(lines.contains(S(7) + "* These test results" + S(10) + "0" + S(15) + "40" + S(10) + "70" + S(6) + "90 100"));
  QVERIFY(lines.contains(S(7) + "  are inaccurate" + S(14) + "----------- PERCENTILE SCORES -----------"));

  // With an unscored scale as well, the omitted footnote takes the place of the inaccurate one.
  ScoreState omitted = FixtureState({92, 5, 45, 99, 0});
  omitted.OmitCount[2] = 9;
  const QStringList both = Report(omitted, kOnePageReport);
  QVERIFY(
      both.contains(S(7) + "** Too many omitted items" + S(5) + "0" + S(15) + "40" + S(10) + "70" + S(6) + "90 100"));
  // Both footnotes never appear together; only the omitted one is printed.
  QVERIFY(!both.join('\n').contains("are inaccurate"));
}

// Fields set to "N" or "N/A" with trailing blanks, and a gender code of "0", all print as N/A.
// Race code "6" prints the fixture's label.
void tst_ReportLayout::notAvailableFields() {
  ScoreState s = FixtureState({30, 30, 30, 30, 30});
  // The ID keeps the field's full width of blanks, so the N/A check works on a padded value.
  s.ReportInfo[kInfoId] = "N          ";
  s.ReportInfo[kInfoAge] = "N ";
  s.ReportInfo[kInfoDob] = "N/A       ";
  s.ReportInfo[kInfoGender] = "0";
  s.ReportInfo[kInfoRace] = "6";
  const QStringList lines = Report(s, kOnePageReport);
  QVERIFY(lines.contains(S(7) + "ID#            : N/A"));
  // "SEX" starts at the same column whether age is "15" or "N/A". The age field plus its blanks is
  // nine characters either way.
  QVERIFY(lines.contains(S(7) + "AGE: N/A" + S(3) + "SEX : N/A"));
  QVERIFY(lines.contains(S(7) + "DATE OF BIRTH  : N/A"));
  QVERIFY(lines.contains(S(7) + "ETHNICITY/RACE : Race Six"));
}

// The whole one-page summary of a valid test, derived line by line from the layout rules.
void tst_ReportLayout::onePageSummaryExactly() {
  // These are the same percentiles as the valid test in tst_ReportFlow, with items 98, 101 and 104
  // changed so the choice lines vary.
  ScoreState s = FixtureState({30, 5, 45, 99, 0});
  s.ResponseCode[98] = 0;
  s.ResponseCode[101] = 4;
  // Code 4 on item 101 prints "choice 4"; codes 0 print "No response given."
  s.ResponseCode[104] = 0;
  const QString underscores(71, '_');
  // Single-digit percentiles get one blank fewer before them, so the last digit stays in column 30
  // for every scale. The name line keeps 14 trailing blanks from its padded field.
  const QStringList expected = {
      S(19) + "VELMORAN (VOXA)",
      S(19) + "* * * * * * * * * * * * * * * * * * * * * * * *",
      "",
      S(30) + " CONFIDENTIAL REPORT",
      "",
      S(30) + "  One Page Summary",
      S(7) + "NAME           : Ann Example" + S(14),
      S(7) + "ID#            : 123-45-6789",
      S(7) + "AGE: 15" + S(4) + "SEX : Male",
      S(7) + "DATE OF BIRTH  : 04/15/2011",
      S(7) + "ETHNICITY/RACE : Race One",
      S(7) + "EDUCATION/GRADE: Grade 9",
      S(7) + "DATE SCORED    : 12/01/2026",
      "",
      S(7) + "VOXA results are confidential  and  should  be considered working hypo-",
      S(7) + "theses. No decision should  be  based  solely  upon  VOXA results. VOXA",
      S(7) + "results are to be used in conjunction with experienced staff judgment.",
      "",
      S(7) + "MEASURES" + S(12) + "%ile" + S(6) + "               VOXA PROFILE              ",
      S(7) + "--------" + S(12) + "----" + S(6) + "+---------------+-----------+-------+---+",
      S(37) + "-   LOW RISK    -  MEDIUM   -PROBLEM- HI-",
      S(37) + "-               -           -       -   -",
      S(7) + "TRUTH" + S(15) + " 30 " + S(6) + "*************...-...........-.......-...-",
      S(37) + "-               -           -       -   -",
      S(7) + "ALCOHOL" + S(14) + " 5 " + S(6) + "***.............-...........-.......-...-",
      S(37) + "-               -           -       -   -",
      S(7) + "ADJUSTMENT" + S(10) + " 45 " + S(6) + "*******************.........-.......-...-",
      S(37) + "-               -           -       -   -",
      S(7) + "DRUGS" + S(15) + " 99 " + S(6) + "****************************************-",
      S(37) + "-               -           -       -   -",
      S(7) + "DISTRESS" + S(13) + " 0 " + S(6) + "*...............-...........-.......-...-",
      S(37) + "+---------------+-----------+-------+---+",
      S(37) + "0" + S(15) + "40" + S(10) + "70" + S(6) + "90 100",
      S(37) + "----------- PERCENTILE SCORES -----------",
      "",
      "",
      S(7) + "MULTIPLE CHOICE ITEMS ( JUVENILE'S  SELF-REPORT ): It  is  the  youth's",
      S(7) + "opinion with all its biases, that is most  relevant for  the initiation",
      S(7) + "and maintenance of counseling or  treatment.  The following  statements",
      S(7) + "represent the youth's answers to items 98 through 105.",
      "",
      S(7) + " 98. No response given.",
      S(7) + " 99. choice 1",
      S(7) + "100. choice 1",
      S(7) + "101. choice 4",
      S(7) + "102. choice 1",
      S(7) + "103. choice 1",
      S(7) + "104. No response given.",
      S(7) + "105. choice 1",
      "",
      S(7) + "OBSERVATIONS AND COMMENTS:_____________________________________________",
      "",
      S(7) + underscores,
      "",
      S(7) + underscores,
      "",
      S(7) + "______________________        ______________ ",
      S(7) + "STAFF MEMBER SIGNATURE             DATE   ",
      "",
      "",
  };
  const QStringList lines = Report(s, kOnePageReport);
  // The line count is compared first, so an extra or missing line fails here instead of as a
  // shifted line further down.
  QCOMPARE(lines.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) QCOMPARE(lines[i], expected[i]);
}

QTEST_GUILESS_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"
