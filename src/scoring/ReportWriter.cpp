/*
 * Composes the fixed-width text report of one scored client as a full report, a one-page summary,
 * or both in that order. The free WriteReport builds a ReportComposer over the tables and scores,
 * then returns its bytes or the composer's error. The member WriteReport lays out a page sequence.
 * The identification block, confidentiality note and profile come first, followed by the scale
 * narratives, significant items, multiple-choice items and responses table. LineCount tracks the
 * current line on the page by hand. WritePageFoot pads a page down to a fixed line, and
 * WritePageHeader opens the next page with a form feed and the running name line.
 */
#include "scoring/ReportWriter.h"

#include "scoring/ReportComposer.h"

namespace voxa {

namespace {
const char* const kConfidentialFull[3] = {
    "VOXA results are confidential  and should be considered working hypoth-",
    "eses.  No decision should  be  based  solely  upon  VOXA results.  VOXA",
    "results are to be used in conjunction with experienced staff judgment.",
};
const char* const kConfidentialSummary[3] = {
    "VOXA results are confidential  and  should  be considered working hypo-",
    "theses. No decision should  be  based  solely  upon  VOXA results. VOXA",
    "results are to be used in conjunction with experienced staff judgment.",
};
}  // namespace

Result<QByteArray> WriteReport(const ScoringData& data, const ScoreState& score, int reportOption) {
  ReportComposer composer(data, score);
  // On failure only the error is returned; bytes composed so far are dropped.
  if (Status s = composer.WriteReport(reportOption); !s) return s.error();
  return composer.Bytes();
}

void ReportComposer::ConfidentialityNote(const char* const lines[3]) {
  for (int i = 0; i < 3; ++i) LineAt7(lines[i]);
}

Status ReportComposer::WriteReport(int reportOption) {
  // PageNo restarts at 1 per report; WritePageHeader increments it before printing, so the first
  // continuation page is 2.
  PageNo = 1;
  // Options 0 and 2 both write the full report; option 1 goes straight to the summary.
  if (reportOption != kOnePageReport) {
    LineCount = 1;
    BlankLine();
    LineCount += 1;
    SummaryPage = false;
    WriteSummaryHeader();
    if (ValidTest()) {
      BlankLine();
      ConfidentialityNote(kConfidentialFull);
      BlankLine();
      LineCount += 5;
      BlankLine();
      LineCount += 1;
      WriteProfile(1, 5);
      WriteSignatureBlock();
      WritePageFoot(1);
      WritePageHeader();
    } else {
      // An invalid test: no profile, narratives or summary, and no page break.
      if (Status s = WriteInvalidTestText(); !s) return s;
      WriteSignatureBlock();
      WriteResponsesTable();
      BlankLine();
      LineCount += 1;
      return Status::Ok();
    }

    BlankLine();
    LineCount += 1;
    LineAt7(" * * SUMMARY PARAGRAPHS EXPLAINING CLIENT'S ATTAINED SCALE SCORES * *");
    LineAt7("     ------------------------------------------------------------");
    BlankLine();
    BlankLine();
    LineCount += 4;
    // Each scale gets a paragraph. An unscored scale gets its name and note 1. Scale 1 with the
    // raw score 99 set by the excessive-True rule gets note 2 instead of its narrative.
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (!s_.Scored(scale)) {
        LineAt7(data_.texts.ScaleNames[scale]);
        LineCount += 1;
        WriteScaleNote(1);
        continue;
      }
      if (scale == 1 && s_.RawScore[1] == 99) {
        WriteScaleNote(2);
      } else if (Status s = WriteScaleNarrative(scale); !s) {
        return s;
      }
      BlankLine();
      BlankLine();
      LineCount += 2;
    }

    // The page is padded out and a new one started only when the current page holds more than a
    // fresh header's worth of lines.
    if (LineCount > 10) {
      WritePageFoot(2);
      WritePageHeader();
    }
    WriteSignificantItems();
    if (LineCount + 12 > 58) WritePageHeader();
    WriteChoiceItems();
    BlankLine();
    LineCount += 1;
    WriteResponsesTable();
    WritePageFoot(1);
  }
  if (reportOption == kOnePageReport || reportOption == kBothReports) {
    // Under kBothReports, a form feed separates the full report from the summary.
    if (reportOption == kBothReports) out_.FormFeed();
    WriteOnePageSummary();
  }
  return Status::Ok();
}

void ReportComposer::WriteOnePageSummary() {
  // SummaryPage makes WriteSummaryHeader add the "One Page Summary" line. The summary counts lines
  // from 0.
  SummaryPage = true;
  LineCount = 0;
  WriteSummaryHeader();
  ConfidentialityNote(kConfidentialSummary);
  BlankLine();
  LineCount += 4;
  WriteProfile(1, 5);
  WriteChoiceItems();
  CommentAndSignatureLines(2);
  LineCount += 1 + 2 * 2 + 2;
  LineAt7("STAFF MEMBER SIGNATURE             DATE   ");
  BlankLine();
  LineCount += 2;
  BlankLine();
  LineCount += 1;
  WritePageFoot(2);
}

void ReportComposer::WritePageHeader() {
  PageNo += 1;
  out_.FormFeed();
  out_.Blanks(7).Text("NAME: ").Text(s_.ReportInfo[kInfoName]);
  // Only the last digit of the page number is printed, so page 12 shows "-2-".
  out_.Column(41).Text("-").Text(QString::number(PageNo % 10)).Text("-");
  out_.Column(68).Text("VOXA REPORT").End();
  BlankLine();
  LineCount = 2;
}

void ReportComposer::WritePageFoot(int kind) {
  const int until = kind == 1 ? 55 : 56;
  while (LineCount < until) {
    BlankLine();
    LineCount += 1;
  }
}

// Only the line that brings the count to exactly 58 starts a new page, which resets LineCount to
// 2.
void ReportComposer::CountLineWithBreak() {
  LineCount += 1;
  if (LineCount == 58) WritePageHeader();
}

}  // namespace voxa
