// The identification block and the percentile profile.
#include "scoring/ReportComposer.h"

namespace voxa {

namespace {
// 41 characters with dashes at offsets 0, 16, 28, 36 and 40, the same places as the '+' marks of
// kAxisRule.
const QString kEmptyBar =
    "-" + QString(15, ' ') + "-" + QString(11, ' ') + "-" + QString(7, ' ') + "-" + QString(3, ' ') + "-";
const QString kBarTail = "-...............-...........-.......-...-";
const QString kAxisRule = "+---------------+-----------+-------+---+";

// "N" and nothing else but blanks: information that is not available.
bool NotAvailable(const QString& field) { return field.startsWith('N') && field.mid(1).trimmed().isEmpty(); }

// n + 1 asterisks, then the rest of the 41-character axis.
QString Bar(int percentile) {
  // Each bar character stands for 2.5 percentile points. For example, 40 gives n = 16, 70 gives 28
  // and 90 gives 36, which are the axis dividers. The clamp keeps 100 and above at 39, and
  // negative values at 0.
  const int n = std::clamp(10 * percentile / 25, 0, 39);
  // Always 41 characters: n + 1 asterisks, then the last 40 − n characters of the dotted tail. For
  // p = 50, n = 20, so 21 asterisks are followed by 20 tail characters.
  return QString(n + 1, '*') + kBarTail.right(40 - n);
}
}  // namespace

// The N/A replacements are written back into the score state. A second call (both reports) sees
// "N/A", which NotAvailable rejects because "/A" is not blank, so the value stays as it is.
void ReportComposer::WriteSummaryHeader() {
  QString& id = s_.ReportInfo[kInfoId];
  QString& age = s_.ReportInfo[kInfoAge];
  QString& dob = s_.ReportInfo[kInfoDob];
  if (NotAvailable(id)) id = "N/A";
  if (NotAvailable(age)) age = "N/A";
  // Date of birth is replaced whenever it begins with 'N', even with more text after it.
  if (dob.startsWith('N')) dob = "N/A";

  out_.Blanks(19).Text("VELMORAN (VOXA)").End();
  out_.Blanks(19).Text("* * * * * * * * * * * * * * * * * * * * * * * *").End();
  // LineCount is advanced here by the lines each variant of the block stands for, not write by
  // write.
  if (ValidTest()) {
    BlankLine();
    out_.Column(31).Text(" CONFIDENTIAL REPORT").End();
    BlankLine();
    LineCount += 5;
  } else {
    BlankLine();
    LineCount += 4;
  }
  if (SummaryPage) {
    out_.Column(31).Text("  One Page Summary").End();
    LineCount += 1;
  }
  out_.Blanks(7).Text("NAME           : ").Text(s_.ReportInfo[kInfoName]);
  // On an invalid test the NAME line also carries the truthfulness notice, at column 53.
  if (!ValidTest()) out_.Column(53).Text("EXTREME TRUTHFULNESS SCORE");
  out_.End();
  out_.Blanks(7).Text("ID#            : ").Text(id).End();
  out_.Blanks(7).Text("AGE: ").Text(age);
  out_.Column(19).Text("SEX : ").Text(Label(data_.texts.SexNames, s_.ReportInfo[kInfoGender])).End();
  out_.Blanks(7).Text("DATE OF BIRTH  : ").Text(dob.trimmed()).End();
  out_.Blanks(7).Text("ETHNICITY/RACE : ").Text(Label(data_.texts.RaceNames, s_.ReportInfo[kInfoRace])).End();
  out_.Blanks(7).Text("EDUCATION/GRADE: ").Text(Label(data_.texts.EducationNames, s_.ReportInfo[kInfoEducation])).End();
  out_.Blanks(7).Text("DATE SCORED    : ").Text(s_.ReportInfo[kInfoRecordDate]).End();
  BlankLine();
  LineCount += 7;
}

void ReportComposer::WriteProfile(int first, int last) {
  out_.Blanks(7)
      .Text("MEASURES")
      .Blanks(12)
      .Text("%ile")
      .Blanks(6)
      .Text("               VOXA PROFILE              ")
      .End();
  out_.Blanks(7).Text("--------").Blanks(12).Text("----").Blanks(6).Text(kAxisRule).End();
  out_.Blanks(37).Text("-   LOW RISK    -  MEDIUM   -PROBLEM- HI-").End();
  out_.Blanks(37).Text(kEmptyBar).End();

  // When scale 1's percentile is 90 or more, every scored percentile gets an asterisk and the
  // footnote calls the results inaccurate.
  const bool inaccurate = s_.Percentile[1] >= 90;
  bool omitted = false;
  for (int scale = first; scale <= last; ++scale) {
    const int p = s_.Percentile[scale];
    // Percentiles below 10 start one column further right.
    const int c = p < 10 ? 29 : 28;
    out_.Blanks(7).Text(data_.texts.ScaleNames[scale]);
    // An unscored scale prints "**" instead of a number and bar, and sets `omitted`. In the
    // footnote below, `omitted` wins over `inaccurate`.
    if (!s_.Scored(scale)) {
      out_.Column(c).Text(" **").Column(38).Text("Scale not Scored, insufficient answers");
      omitted = true;
    } else {
      out_.Column(c).Number(p);
      if (inaccurate) out_.Text("*");
      out_.Column(38).Text(Bar(p));
    }
    out_.End();
    // Each scale row is followed by an empty bar line; the last one is closed by the axis rule
    // instead.
    out_.Blanks(37).Text(scale == last ? kAxisRule : kEmptyBar).End();
  }

  const char* note1 = omitted ? "** Too many omitted items" : inaccurate ? "* These test results" : "";
  const char* note2 = omitted ? "   to score this scale" : inaccurate ? "  are inaccurate" : "";
  // The labels sit at bar offsets 0, 16, 28 and 36 from column 38, which are the dividers for
  // percentiles 0, 40, 70 and 90 computed by Bar.
  out_.Blanks(7)
      .Text(note1)
      .Column(38)
      .Text("0")
      .Blanks(15)
      .Text("40")
      .Blanks(10)
      .Text("70")
      .Blanks(6)
      .Text("90 100")
      .End();
  out_.Blanks(7).Text(note2).Column(38).Text("----------- PERCENTILE SCORES -----------").End();
  BlankLine();
  // Four heading lines, two lines per scale, two footer lines and one blank. For scales 1 to 5
  // that is 4 + 10 + 2 + 1 = 17, which equals 2·4 + 9.
  LineCount += 2 * (last - first) + 9;
}

}  // namespace voxa
