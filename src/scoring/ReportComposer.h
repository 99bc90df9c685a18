#pragma once
// The report writer's state and blocks (internal to the report writer's files). LineCount is
// advanced by each block as the layout rules say, which is not always the number of lines
// physically written: the page-break rules go by LineCount.
#include "scoring/ReportLines.h"
#include "scoring/ReportWriter.h"

namespace voxa {

class ReportComposer {
 public:
  ReportComposer(const ScoringData& data, const ScoreState& score) : data_(data), s_(score) {}

  Status WriteReport(int reportOption);
  QByteArray Bytes() const { return out_.Bytes(); }

 private:
  // Page frame (ReportWriter.cpp).
  void WritePageHeader();
  void WritePageFoot(int kind);
  void WriteOnePageSummary();
  void ConfidentialityNote(const char* const lines[3]);
  // Header and profile (ReportProfile.cpp).
  void WriteSummaryHeader();
  void WriteProfile(int first, int last);
  // Fixed blocks (ReportBlocks.cpp).
  void WriteSignatureBlock();
  void WriteResponsesTable();
  void WriteSignificantItems();
  void WriteChoiceItems();
  // "OBSERVATIONS AND COMMENTS:", n ruled comment lines, the signature and date rules.
  void CommentAndSignatureLines(int commentLines);
  // Text from files (ReportNarrative.cpp).
  Status WriteScaleNarrative(int scale);
  void WriteScaleNote(int kind);
  Status WriteInvalidTestText();

  bool ValidTest() const { return s_.Percentile[1] <= 94; }
  // Label of a code field, empty when the code lies outside the table.
  template <size_t N>
  static QString Label(const std::array<QString, N>& names, const QString& code);
  // Counts a line towards the page and starts a new page when the page is exactly full.
  void CountLineWithBreak();
  void BlankLine() { out_.End(); }
  void LineAt7(const QString& text) { out_.Blanks(7).Text(text).End(); }

  const ScoringData& data_;
  ScoreState s_;  // a copy: the header rewrites the "not available" fields
  ReportLines out_;
  int LineCount = 0;
  int PageNo = 1;
  bool SummaryPage = false;
};

template <size_t N>
QString ReportComposer::Label(const std::array<QString, N>& names, const QString& code) {
  // As the scoring reads codes: a number gives its value, a blank or anything else 0.
  bool ok = false;
  int value = code.trimmed().toInt(&ok);
  if (!ok) value = 0;
  return value >= 0 && value < static_cast<int>(N) ? names[value] : QString();
}

}  // namespace voxa
