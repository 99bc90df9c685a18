#pragma once
// The three readers of a sheet location (one "ScanItem" record): a column of digits, a row of
// answers and a row of choices. Each computes the location's position on the current sheet,
// stores it in the record's x and y, tests every bubble and decides between no mark, one mark
// and several marks (the darkest wins, the lower position on equal darkness).
#include <QString>
#include <vector>

#include "base/Result.h"
#include "scan/ScanState.h"
#include "scan/SheetLayout.h"

namespace voxa {

class Recordset;

// The bubbles of one location on the current sheet: darkness per bubble, 0 when not a mark.
struct LocationMarks {
  PolarPoint first;  // the first bubble, relative to the anchor
  std::vector<int> darkness;
};
LocationMarks SampleLocation(ScanState& state, const ScanLocation& location, bool row);

// The marked bubble (-1 for none) and whether there were several.
struct MarkDecision {
  int position = -1;
  bool multiple = false;
};
MarkDecision DecideMarks(const std::vector<int>& darkness);

// Append "0".."9" (the marked position) or "N" to `text`.
Status ReadDigitColumn(ScanState& state, Recordset& record, QString& text);
// Append the marked position + `offset`, or "0" (offset 1) / "N" when unmarked.
Status ReadAnswerRow(ScanState& state, Recordset& record, QString& text, int offset);
// Replace `text` with the marked position + 1, or append "0" when unmarked.
Status ReadChoiceRow(ScanState& state, Recordset& record, QString& text);

}  // namespace voxa
