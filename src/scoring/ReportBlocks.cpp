// The signature block, the answer table, the significant items and the multiple-choice lines.
#include <QStringList>

#include "scoring/ReportComposer.h"

namespace voxa {

namespace {
// A range of positions in the significant-item tables, first to last inclusive, and the heading
// printed above its list.
struct SignificantGroup {
  int first, last;
  const char* name;
};
// Four consecutive groups cover positions 1 to 48. They are printed in pairs: group 0 beside group
// 1, then group 2 beside group 3.
constexpr SignificantGroup kGroups[4] = {
    {1, 13, "ALCOHOL"}, {14, 25, "DRUGS"}, {26, 36, "ADJUSTMENT"}, {37, 48, "DISTRESS"}};
}  // namespace

void ReportComposer::CommentAndSignatureLines(int commentLines) {
  LineAt7("OBSERVATIONS AND COMMENTS:_____________________________________________");
  for (int i = 0; i < commentLines; ++i) {
    BlankLine();
    LineAt7(QString(71, '_'));
  }
  BlankLine();
  LineAt7("______________________        ______________ ");
}

void ReportComposer::WriteSignatureBlock() {
  // A valid test gets three comment lines and an invalid one gets two. LineCount then advances by
  // 2 + 2n + 2, which is 10 or 8.
  const int n = ValidTest() ? 3 : 2;
  BlankLine();
  CommentAndSignatureLines(n);
  LineCount += 2 + 2 * n + 2;
  out_.Blanks(7)
      .Text("STAFF MEMBER SIGNATURE             DATE                  (TEST #")
      .Number(s_.TestNumber)
      .Text(")")
      .End();
  if (ValidTest()) {
    BlankLine();
    LineCount += 2;
  } else {
    LineCount += 1;
  }
  if (LineCount < 58) {
    BlankLine();
    LineCount += 1;
  }
}

void ReportComposer::WriteResponsesTable() {
  out_.Column(35).Text("VOXA RESPONSES").End();
  out_.Column(35).Text("---- ---------").End();
  const struct {
    int first, last;
    const char* label;
  } rows[3] = {{1, 40, "  1- 40    "}, {41, 80, " 41- 80    "}, {81, kItemCount, " 81-105    "}};
  for (const auto& row : rows) {
    out_.Blanks(12).Text(row.label);
    QString answers;
    for (int item = row.first; item <= row.last; ++item) {
      const int code = s_.ResponseCode[item];
      // Items up to 97 are true/false: code 1 prints T, code 2 prints F and any other code prints
      // 0. Later items print the code's last digit, so code 12 prints 2.
      if (item <= 97)
        answers += code == 1 ? 'T' : code == 2 ? 'F' : '0';
      else
        answers += QChar('0' + code % 10);
      // Three blanks after each tenth item group the answers in tens.
      if (item % 10 == 0) answers += "   ";
    }
    out_.Text(answers).End();
  }
  BlankLine();
  // Counts the heading, its rule and the three answer rows.
  LineCount += 5;
  if (LineCount < 58) {
    BlankLine();
    LineCount += 1;
  }
}

void ReportComposer::WriteSignificantItems() {
  QStringList lists[4];
  for (int g = 0; g < 4; ++g) {
    // A group lists the text at each position whose item, found through SignificantItemNumbers,
    // scored above zero. An empty group gets a two-line placeholder instead.
    for (int pos = kGroups[g].first; pos <= kGroups[g].last; ++pos)
      if (s_.ItemScore[data_.texts.SignificantItemNumbers[pos]] > 0) lists[g] << data_.texts.SignificantItemTexts[pos];
    if (lists[g].isEmpty())
      lists[g] << "No significant items were reported"
               << "for this scale.";
  }

  LineAt7("SIGNIFICANT ITEMS:  The following self-report responses represent areas");
  LineAt7("that may help in  understanding the  troubled youth's situation. Signi-");
  LineAt7("ficant items are either  direct admissions  or unusual answers that may");
  LineAt7("warrant further inquiry in interview.");
  BlankLine();
  LineCount += 5;

  for (int pair = 0; pair < 2; ++pair) {
    const int left = pair * 2, right = pair * 2 + 1;
    const QString leftName = kGroups[left].name, rightName = kGroups[right].name;
    out_.Blanks(7).Text(leftName).Column(44).Text(rightName).End();
    out_.Blanks(7).Text(QString(leftName.size(), '-')).Column(44).Text(QString(rightName.size(), '-')).End();
    LineCount += 2;
    // Rows run to the longer list, and the shorter side leaves its column blank: 3 alcohol items
    // beside 5 drug items give 5 rows.
    const qsizetype rows = std::max(lists[left].size(), lists[right].size());
    for (qsizetype r = 0; r < rows; ++r) {
      out_.Blanks(7);
      if (r < lists[left].size()) out_.Text(lists[left][r]);
      if (r < lists[right].size()) out_.Column(44).Text(lists[right][r]);
      out_.End();
      CountLineWithBreak();
    }
    if (LineCount > 2 && LineCount < 58) {
      BlankLine();
      LineCount += 1;
    }
    // A new page starts when three more lines would pass 58, so the next pair's heading and rule
    // are not split from its first row. For example, LineCount 56 gives 59, which breaks. This
    // check also runs after the second pair.
    if (LineCount + 3 > 58) WritePageHeader();
  }
}

void ReportComposer::WriteChoiceItems() {
  QStringList lines;
  for (int i = 1; i <= 8; ++i) {
    // Items 98 to 105 each have four statements in ChoiceTexts at indices 4(i-1)+1 to 4(i-1)+4.
    // Item 100 (i = 3) answered with code 2 takes index 10.
    const int item = 97 + i;
    const int code = s_.ResponseCode[item];
    if (code == 0)
      lines << QStringLiteral("%1. No response given.").arg(item, 3);
    else if (code <= 4)
      lines << data_.texts.ChoiceTexts[4 * (i - 1) + code];
    else  // five-answer entry grids can store codes the statements do not cover
      lines << QStringLiteral("%1. The recorded answer %2 is out of range.").arg(item, 3).arg(code);
  }

  BlankLine();
  LineAt7("MULTIPLE CHOICE ITEMS ( JUVENILE'S  SELF-REPORT ): It  is  the  youth's");
  LineAt7("opinion with all its biases, that is most  relevant for  the initiation");
  LineAt7("and maintenance of counseling or  treatment.  The following  statements");
  LineAt7("represent the youth's answers to items 98 through 105.");
  BlankLine();
  // Counts the opening blank, the four heading lines and the blank after them.
  LineCount += 6;
  for (const QString& line : lines) {
    // A page can break in the middle of this list when LineCount fills the page.
    LineAt7(line);
    CountLineWithBreak();
  }
  if (LineCount < 58) {
    BlankLine();
    LineCount += 1;
  }
}

}  // namespace voxa
