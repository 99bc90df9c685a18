// The data files on disk: the reader of their sequential format, the shipped sample set, and
// what a missing or malformed file does to a report run.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "ScoringFixture.h"
#include "base/Cp1252.h"
#include "common/CoreFixtures.h"
#include "scoring/DataFileReader.h"
#include "scoring/NarrativeFiles.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
// Replaces field `field` (1-based) of line `line` (1-based) of a comma-separated text file.
void ReplaceField(const QString& path, int line, int field, const QByteArray& value) {
  QList<QByteArray> lines = ReadFileBytes(path).split('\n');
  QList<QByteArray> fields = lines[line - 1].split(',');
  // Splitting on '\n' leaves the '\r' of a CRLF line end on the last field, so the '\r' is put
  // back only when that last field is the one replaced. For example, "1,2\r" with field 2 set to
  // "5x" becomes "1,5x\r".
  const bool cr = fields.last().endsWith('\r');
  fields[field - 1] = value + (cr && field == fields.size() ? "\r" : "");
  lines[line - 1] = fields.join(',');
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(lines.join('\n'));
}
}  // namespace

class tst_ScoringData : public QObject {
  Q_OBJECT
 private slots:
  void readerFields();
  void sampleDataKeepsItsShapes();
  void sampleNarrativesHaveEverySection();
  void badDataFile_data();
  void badDataFile();
  void reportIsWrittenForCurrentClient();
};

void tst_ScoringData::readerFields() {
  DataFileReader in("test.txt", "\"a, b\" ,  c d ,\"\"\r\n\r\n 12,-3\r\n\"7\"\r\nwhole line, kept  \r\nlast");
  QCOMPARE(in.String("s1"), QString("a, b"));
  QCOMPARE(in.String("s2"), QString("c d"));
  QCOMPARE(in.String("s3"), QString());
  QCOMPARE(in.Int("i1", 0, 99), 12);
  QCOMPARE(in.Int("i2", -9, 9), -3);
  QCOMPARE(in.Int("i3", 0, 9), 7);
  QCOMPARE(in.Line("l1"), QString("whole line, kept  "));
  QCOMPARE(in.Line("l2"), QString("last"));
  QVERIFY(in.ok());
  in.Line("l3");
  QVERIFY(!in.ok());
  QCOMPARE(in.error().message, QString("'test.txt', line 7: the file ends before l3. (file 'test.txt')"));

  DataFileReader bad("t.txt", "1,2\r\n3,x4,5");
  bad.Int("a", 0, 9), bad.Int("b", 0, 9), bad.Int("c", 0, 9), bad.Int("d", 0, 9);
  QVERIFY(!bad.ok());
  QVERIFY2(
      bad.error().message.startsWith("'t.txt', line 2, field 2: found \"x4\" where a whole number was expected (d)"),
      qPrintable(bad.error().message));
  DataFileReader range("t.txt", "41");
  range.Int("the number of key items", 0, 40);
  QVERIFY2(range.error().message.startsWith("'t.txt', line 1, field 1: 41 is outside 0 to 40"),
           qPrintable(range.error().message));
}

void tst_ScoringData::sampleDataKeepsItsShapes() {
  auto data = LoadScoringTables(BuiltProgramDir());
  QVERIFY2(data.ok(), data.ok() ? "" : qPrintable(data.error().message));
  const ScoringTables& t = data->tables;
  // Blocks 1 and 2 have response codes 0 to 2 and block 3 has codes 0 to 4. Each weight string
  // holds one digit per item: 50 + 47 + 8 = 105 items.
  for (int block = 1; block <= 3; ++block)
    for (int code = 0; code <= (block == 3 ? 4 : 2); ++code) {
      const QString& w = t.ItemWeights[block][code];
      QCOMPARE(w.size(), block == 1 ? 50 : block == 2 ? 47 : 8);
      QVERIFY(QRegularExpression("^[0-9]*$").match(w).hasMatch());
    }
  // The vector has 106 entries so that item numbers 1 to 105 index it directly.
  std::vector<int> seen(106, 0);
  for (int scale = 1; scale <= 5; ++scale) {
    QVERIFY(t.ScaleKey[scale].size() >= 10 && t.ScaleKey[scale].size() <= 40);
    for (int item : t.ScaleKey[scale]) ++seen[item];
  }
  QVERIFY(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 1; }) > 0);  // keys overlap
  for (int sex = 1; sex <= 2; ++sex)
    for (int race = 1; race <= 3; ++race)
      for (int scale = 1; scale <= 5; ++scale) {
        const int max = t.MaxRaw[sex][race][scale];
        QVERIFY(max >= 1 && max <= 64);
        // For every norm group, percentiles must not fall as the raw score rises from 1 to that
        // group's MaxRaw. Note that PercentileTable is indexed scale, raw, race, sex, while MaxRaw
        // is indexed sex, race, scale.
        for (int raw = 2; raw <= max; ++raw)
          QVERIFY(t.PercentileTable[scale][raw][race][sex] >= t.PercentileTable[scale][raw - 1][race][sex]);
      }
  for (int i = 1; i <= 48; ++i) QVERIFY(!data->texts.SignificantItemTexts[i].isEmpty());
  for (int i = 1; i <= 32; ++i) QVERIFY(!data->texts.ChoiceTexts[i].isEmpty());
  QCOMPARE(data->texts.ScaleNames[1], QString("TRUTHFULNESS"));
}

void tst_ScoringData::sampleNarrativesHaveEverySection() {
  auto data = LoadScoringTables(BuiltProgramDir());
  QVERIFY(data.ok());
  const auto& range = data->texts.RangeNames;
  for (int scale = 1; scale <= 5; ++scale)
    for (const QString& section : {range[1], QString("MEDIUM-LOW"), QString("MEDIUM-HIGH"), range[3],
                                   QString("MAXIMUM-LOW"), QString("MAXIMUM-HIGH")}) {
      auto lines = ReadNarrativeSection(data->NarrativePaths[scale], section);
      QVERIFY(lines.ok());
      QVERIFY2(!lines->isEmpty(), qPrintable(data->NarrativePaths[scale] + ": " + section));
      // Every narrative line must still fit within 78 columns once 8 more are added to it.
      for (const QString& line : *lines) QVERIFY(8 + line.size() <= 78);
    }
  auto invalid = ReadInvalidTestText(data->InvalidTestPath);
  QVERIFY(invalid.ok() && !invalid->isEmpty());
}

void tst_ScoringData::badDataFile_data() {
  QTest::addColumn<QString>("damage");
  // The pattern is searched for, not anchored, so it only needs to match part of the error.
  QTest::addColumn<QString>("message");  // a regular expression
  QTest::newRow("voxab.txt missing") << "missing"
                                     << "Cannot read the data file '.*/voxab\\.txt': No such file or directory";
  QTest::newRow("voxab.txt cut short") << "short"
                                       << "'voxab\\.txt', line \\d+, field \\d+: the file ends before .*";
  // This row pairs with ReplaceField(tables, 12, 3, "5x") in badDataFile. The message names the
  // table entry that field feeds.
  QTest::newRow("letter in a number")
      << "letter"
      << "'voxab\\.txt', line 12, field 3: found \"5x\" where a whole number was expected "
         "\\(the percentile of raw score 2, sex group 1, race group 1, scale 1\\)\\.";
  QTest::newRow("voxarpt.txt missing") << "report texts missing"
                                       << "Cannot read the data file '.*/voxarpt\\.txt': No such file or directory";
  QTest::newRow("voxab.txt with a line twice") << "duplicate line"
                                               << "'voxab\\.txt', line \\d+, field \\d+: .*";
  QTest::newRow("voxarpt.txt with a line twice")
      << "duplicate report line"
      << "'voxarpt\\.txt', line \\d+, field \\d+: data after the last field.*";
  QTest::newRow("voxab.txt with a field added at the end")
      << "extra field"
      << "'voxab\\.txt', line 106, field \\d+: data after the last field.*";
  QTest::newRow("voxab.txt empty") << "empty"
                                   << "'voxab\\.txt', line 1, field 1: the file ends before .*";
  QTest::newRow("voxab.txt with LF line ends cut short")
      << "lf short"
      << "'voxab\\.txt', line \\d+, field \\d+: the file ends before .*";
  QTest::newRow("narrative section missing") << "narrative section"
                                             << "VOXA..\\.TXT";
  QTest::newRow("narrative empty") << "narrative empty"
                                   << "VOXA..\\.TXT";
  QTest::newRow("narrative missing") << "narrative missing"
                                     << "Cannot read the report text file '.*/VOXA..\\.TXT': No such file or directory";
}

void tst_ScoringData::badDataFile() {
  QFETCH(QString, damage);
  QFETCH(QString, message);
  ProgramFolder folder;
  const QString tables = folder.File("voxab.txt");
  // Unless a narrative case changes it, every one of the 105 items is answered 1.
  QString responses(105, '1');
  if (damage == "missing") QFile::remove(tables);
  if (damage == "report texts missing") QFile::remove(folder.File("voxarpt.txt"));
  // Halving the table file cuts it in the middle of its data, so the reader runs out of input.
  if (damage == "short") QFile::resize(tables, QFile(tables).size() / 2);
  if (damage == "letter") ReplaceField(tables, 12, 3, "5x");
  if (damage == "empty") QFile::resize(tables, 0);
  auto rewrite = [](const QString& path, const std::function<void(QList<QByteArray>&)>& change) {
    QList<QByteArray> lines = ReadFileBytes(path).split('\n');
    change(lines);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot rewrite fixture");
    f.write(lines.join('\n'));
  };
  if (damage == "duplicate line") rewrite(tables, [](QList<QByteArray>& l) { l.insert(12, l[12]); });
  if (damage == "duplicate report line")
    rewrite(folder.File("voxarpt.txt"), [](QList<QByteArray>& l) { l.insert(l.size() - 3, l[l.size() - 3]); });
  if (damage == "extra field")
    rewrite(tables, [](QList<QByteArray>& l) {
      while (l.last().trimmed().isEmpty()) l.removeLast();
      l.last() = l.last().trimmed() + ",7\r";
      l.append(QByteArray());
    });
  if (damage == "lf short") {
    // Converting to LF-only line ends and keeping a third of the bytes checks that truncation is
    // reported the same way without CR.
    QByteArray bytes = ReadFileBytes(tables).replace("\r\n", "\n");
    bytes.truncate(bytes.size() / 3);
    QFile f(tables);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Narratives: every scale's file is damaged alike, so whichever range the client's scores
  // fall in, its section is needed.
  if (damage.startsWith("narrative")) responses = QString(60, '2').leftJustified(105, '1');
  for (const char* name : {"VOXAVA.TXT", "VOXAAL.TXT", "VOXAAD.TXT", "VOXADG.TXT", "VOXADI.TXT"}) {
    const QString narrative = folder.File(name);
    // Replacing every range heading with UNKNOWN leaves the files readable but without any section
    // that can be found.
    if (damage == "narrative section") {
      QByteArray bytes = ReadFileBytes(narrative);
      for (const char* range : {"LOW RISK", "MEDIUM-LOW", "MEDIUM-HIGH", "PROBLEM RISK", "MAXIMUM-LOW", "MAXIMUM-HIGH"})
        bytes.replace(range, "UNKNOWN");
      QFile f(narrative);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    }
    if (damage == "narrative empty") QFile::resize(narrative, 0);
    if (damage == "narrative missing") QFile::remove(narrative);
  }

  // Only slot 1 is filled and selected, so the scored client is the one built from responses.
  AppState state(folder.path());
  state.clients.Slot(1) = SampleClient("Ann Example", responses);
  state.clients.ClientCount = 1;
  state.clients.CurrentClient = 1;
  const QString report = folder.File("REPORT.PRN");
  QFile old(report);  // a report of an earlier run must not pass for this client's
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("earlier report\r\n");
  old.close();

  const Status s = ScoreAndPrintClient(state);
  QVERIFY(!s.ok());
  QVERIFY2(QRegularExpression(message).match(s.error().message).hasMatch(), qPrintable(s.error().message));
  // The failing run must remove the earlier REPORT.PRN rather than leave it in place.
  QVERIFY(!QFile::exists(report));
}

void tst_ScoringData::reportIsWrittenForCurrentClient() {
  ProgramFolder folder;
  AppState state(folder.path());
  state.clients.Slot(1) = SampleClient("First Client", QString(105, '1'));
  // The name is built from UTF-8 so that the report's encoding can be checked below.
  state.clients.Slot(2) = SampleClient(QString::fromUtf8("Zoë Second"), QString(97, '2') + QString(8, '3'));
  state.clients.ClientCount = 2;
  // Slot 2 is current, so the report must describe the second client and not the first.
  state.clients.CurrentClient = 2;
  state.ReportOption = 1;  // one-page summary
  QVERIFY(ScoreAndPrintClient(state).ok());
  const QByteArray bytes = ReadFileBytes(folder.File("REPORT.PRN"));
  // 0xEB is how "ë" is written in CP1252, which shows the name was converted to that encoding and
  // not left as UTF-8.
  QVERIFY(bytes.contains("NAME           : Zo\xEB Second"));
  QVERIFY(bytes.contains("One Page Summary"));
  // The one-page summary is written without any form feed.
  QVERIFY(!bytes.contains('\f'));
  QCOMPARE(state.ItemSectionCount, qint16(2));
}

QTEST_GUILESS_MAIN(tst_ScoringData)
#include "tst_ScoringData.moc"
