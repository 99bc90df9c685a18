/*
 * Builds small scoring tables and report texts whose numbers follow simple formulas, so a test can
 * predict any score by hand. FixtureData adds the narrative and invalid-test files to those
 * tables, writing them into a folder. WriteFixtureProgramFiles serialises the same values line by
 * line into the program's table and text files, so that the real loading chain reads them back.
 * FixtureState and ReportLinesOf give report tests a ready state and a split report. Every file is
 * written in Windows-1252 with CR LF line ends.
 */
#include "ScoringFixture.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "base/Cp1252.h"
#include "common/CoreFixtures.h"

namespace voxa {

// Items 1-50 sit in block 1 at their own number, 51-97 in block 2 at item − 50, and 98 onward in
// block 3 at item − 97. Item 60 is block 2 position 10, and item 100 is block 3 position 3. The
// weight is stored as the digit '0' + weight, so only 0 to 9 fit.
void SetWeight(ScoringTables& t, int item, int code, int weight) {
  int block = 1, position = item;
  if (item > 97)
    block = 3, position = item - 97;
  else if (item > 50)
    block = 2, position = item - 50;
  QString& s = t.ItemWeights[block][code];
  // A string shorter than `position` is padded with '0' weights first, so a position past the end
  // is never indexed.
  if (s.size() < position) s += QString(position - s.size(), '0');
  s[position - 1] = QChar('0' + weight);
}

ScoringTables FixtureTables() {
  ScoringTables t;
  // Block 1 holds 50 items and block 2 holds 47 (51-97), each with three codes. Block 3 holds the
  // 8 items 98-105 with five codes, where codes 1 to 4 weigh 0 to 3.
  t.ItemWeights[1] = {QString(50, '0'), QString(50, '1'), QString(50, '0')};
  t.ItemWeights[2] = {QString(47, '0'), QString(47, '1'), QString(47, '0')};
  t.ItemWeights[3] = {"00000000", "00000000", "11111111", "22222222", "33333333"};
  auto range = [](int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  };
  t.ScaleKey[1] = range(1, 10);
  t.ScaleKey[2] = range(11, 20);
  // Item 98 is the only block-3 item in any key.
  t.ScaleKey[2].push_back(98);
  t.ScaleKey[3] = range(21, 30);
  t.ScaleKey[4] = range(31, 40);
  // Item 15 is also in scale 2's key (11-20), so it counts on two scales.
  t.ScaleKey[4].push_back(15);
  t.ScaleKey[5] = range(41, 50);
  for (int sex = 1; sex <= 2; ++sex)
    for (int race = 1; race <= 3; ++race)
      for (int scale = 1; scale <= 5; ++scale) {
        t.MaxRaw[sex][race][scale] = 20;
        // Indexes run [scale][raw][race][sex]. For example, sex 2, race 3, raw 5 gives 5 + 20 + 30
        // = 55.
        for (int raw = 1; raw <= 20; ++raw)
          t.PercentileTable[scale][raw][race][sex] = raw + 10 * (race - 1) + 30 * (sex - 1);
      }
  // Overrides only scale 1 for sex 1, race 1. Raw 11-20 keep the formula values 11-20, so this
  // column is not monotonic.
  t.PercentileTable[1][5][1][1] = 94;
  for (int raw = 6; raw <= 10; ++raw) t.PercentileTable[1][raw][1][1] = 94 + raw - 5;
  for (int pos = 1; pos <= 15; ++pos) t.CriticalItems[pos] = 20 + pos;
  // Positions 16-55 cycle through items 60-97: position 16 is 60, 53 is 97, 54 wraps back to 60
  // and 55 is 61.
  for (int pos = 16; pos <= 55; ++pos) t.CriticalItems[pos] = 60 + (pos - 16) % 38;
  for (int scale = 2; scale <= 5; ++scale)
    for (int band = 1; band <= 9; ++band) t.TruthCorrection[scale][band] = band;
  return t;
}

ReportTexts FixtureTexts() {
  ReportTexts r;
  r.SexNames = {"N/A", "Male", "Female"};
  r.RaceNames = {"N/A", "Race One", "Race Two", "Race Three", "Race Four", "Race Five", "Race Six"};
  r.EducationNames = {"N/A", "Grade 6", "Grade 7", "Grade 8", "Grade 9", "Grade 10", "Grade 11", "Graduate", "College"};
  r.ScaleNames = {"", "TRUTH", "ALCOHOL", "ADJUSTMENT", "DRUGS", "DISTRESS"};
  r.RangeNames = {"", "LOW", "MEDIUM", "PROBLEM", "MAXIMUM"};
  // Group 1 names items 11-23, group 2 items 31-42, group 3 items 21-31, group 4 items 41-52.
  const int firsts[4] = {11, 31, 21, 41};
  // Group g fills positions bounds[g] to bounds[g+1] − 1: positions 1-13, 14-25, 26-36 and 37-48.
  // That makes 48 significant items, each numbered from its group's first item.
  const int bounds[5] = {1, 14, 26, 37, 49};
  for (int g = 0; g < 4; ++g)
    for (int pos = bounds[g]; pos < bounds[g + 1]; ++pos) {
      const int item = firsts[g] + pos - bounds[g];
      r.SignificantItemNumbers[pos] = item;
      r.SignificantItemTexts[pos] = QStringLiteral("Item %1 text").arg(item);
    }
  for (int i = 1; i <= 32; ++i)
    r.ChoiceTexts[i] = QStringLiteral("%1. choice %2").arg(97 + (i + 3) / 4, 3).arg((i - 1) % 4 + 1);
  return r;
}

QString Answers(QChar fill, std::initializer_list<std::pair<int, QChar>> items) {
  // Items are 1-based. A later pair for the same item overwrites an earlier one.
  QString s(105, fill);
  for (const auto& [item, code] : items) s[item - 1] = code;
  return s;
}

void WriteTextFile(const QString& path, const QStringList& lines) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  // Every line gets CR LF, the last one included. An unopenable path ends the test binary.
  for (const QString& line : lines) f.write(Cp1252::Encode(line) + "\r\n");
}

ScoringData FixtureData(const QString& folder) {
  ScoringData d;
  d.tables = FixtureTables();
  d.texts = FixtureTexts();
  const char* files[6] = {"", "VOXAVA.TXT", "VOXAAL.TXT", "VOXAAD.TXT", "VOXADG.TXT", "VOXADI.TXT"};
  for (int scale = 1; scale <= 5; ++scale) {
    QStringList lines;
    // Each narrative file holds six sections. Each section is a heading, two text lines (the
    // second with three trailing spaces) and an END line.
    for (const char* section : {"LOW", "MEDIUM-LOW", "MEDIUM-HIGH", "PROBLEM", "MAXIMUM-LOW", "MAXIMUM-HIGH"}) {
      lines << section << QStringLiteral("Scale %1 %2 line 1").arg(scale).arg(section)
            << QStringLiteral("Scale %1 %2 line 2   ").arg(scale).arg(section) << "END";
    }
    // files[] is indexed by scale 1-5, and entry 0 is unused.
    d.NarrativePaths[scale] = QDir(folder).filePath(files[scale]);
    WriteTextFile(d.NarrativePaths[scale], lines);
  }
  d.InvalidTestPath = QDir(folder).filePath("VOXANVAL.TXT");
  // The line after END is never meant to reach the report.
  WriteTextFile(d.InvalidTestPath, {"Invalid line 1", "Invalid line 2", "END", "not printed"});
  return d;
}

void WriteFixtureProgramFiles(const QString& folder) {
  // FixtureData also writes the narrative and invalid-test files into `folder`, so they come with
  // the tables.
  const ScoringData d = FixtureData(folder);
  auto quoted = [](const QString& text) { return '"' + text + '"'; };
  auto numbers = [](auto first, auto last) {
    QStringList fields;
    for (auto it = first; it != last; ++it) fields << QString::number(*it);
    return fields.join(',');
  };
  QStringList tables;
  // The table file's line order is 11 weight lines (3 + 3 + 5 codes), then 30 norm lines (sex,
  // race, scale), 5 key lines, one critical-items line and 4 correction lines: 51 lines in all.
  for (int block = 1; block <= 3; ++block)
    for (int code = 0; code <= (block == 3 ? 4 : 2); ++code) tables << quoted(d.tables.ItemWeights[block][code]);
  for (int sex = 1; sex <= 2; ++sex)
    for (int race = 1; race <= 3; ++race)
      for (int scale = 1; scale <= 5; ++scale) {
        const int maxRaw = d.tables.MaxRaw[sex][race][scale];
        QStringList fields{QString::number(maxRaw)};
        // Each norm line is MaxRaw followed by that many percentiles, for example "20,1,2,…,20".
        for (int raw = 1; raw <= maxRaw; ++raw)
          fields << QString::number(d.tables.PercentileTable[scale][raw][race][sex]);
        tables << fields.join(',');
      }
  for (int scale = 1; scale <= 5; ++scale) {
    const auto& key = d.tables.ScaleKey[scale];
    // A key line starts with its item count, so scale 2 reads "11,11,12,…,20,98".
    tables << QString::number(key.size()) + (key.empty() ? "" : "," + numbers(key.begin(), key.end()));
  }
  // Starting at begin() + 1 skips the unused entry 0, so positions start at 1.
  tables << numbers(d.tables.CriticalItems.begin() + 1, d.tables.CriticalItems.end());
  for (int scale = 2; scale <= 5; ++scale)
    tables << numbers(d.tables.TruthCorrection[scale].begin() + 1, d.tables.TruthCorrection[scale].end());
  WriteTextFile(QDir(folder).filePath(kScoringTableFile), tables);

  QStringList texts;
  // Each call appends one line of quoted names, starting at index `first`. Scale and range names
  // start at 1 to drop their empty entry 0.
  auto strings = [&](const auto& names, int first) {
    QStringList fields;
    for (size_t i = size_t(first); i < names.size(); ++i) fields << quoted(names[i]);
    texts << fields.join(',');
  };
  strings(d.texts.SexNames, 0);
  strings(d.texts.RaceNames, 0);
  strings(d.texts.EducationNames, 0);
  strings(d.texts.ScaleNames, 1);
  strings(d.texts.RangeNames, 1);
  texts << numbers(d.texts.SignificantItemNumbers.begin() + 1, d.texts.SignificantItemNumbers.end());
  // Each significant-item text and each choice text goes on a line of its own after the numbers
  // line.
  for (int i = 1; i <= kSignificantItemCount; ++i) texts << d.texts.SignificantItemTexts[i];
  for (int i = 1; i <= kChoiceTextCount; ++i) texts << d.texts.ChoiceTexts[i];
  WriteTextFile(QDir(folder).filePath(kReportTextFile), texts);
}

ScoreState FixtureState(std::array<int, 5> percentiles) {
  ScoreState s;
  InitScoringConstants(s);
  // Answers of all '1' mean every item is answered with the first code.
  LoadClientForScoring(SampleClient("Ann Example", QString(105, '1')), 7, s);
  for (int scale = 1; scale <= 5; ++scale) {
    // percentiles[0] goes to scale 1 and percentiles[4] to scale 5. Every raw score is set to 10.
    s.Percentile[scale] = percentiles[scale - 1];
    s.RawScore[scale] = 10;
  }
  return s;
}

QStringList ReportLinesOf(const QByteArray& report) {
  QString text = Cp1252::Decode(report);
  if (!text.endsWith("\r\n")) qWarning("report does not end with CR LF");
  // Removing the final CR LF before splitting keeps an empty last line out of the result.
  text.chop(2);
  return text.split("\r\n");
}

}  // namespace voxa
