#pragma once
// The three readers of a sheet location (one "ScanItem" record): a column of digits, a row of
// answers and a row of choices. Each computes the location's position on the current sheet
// (returned, for the caller to store in the record's x and y), tests every bubble and decides
// between no mark, one mark and several marks (the darkest wins, the lower position on equal
// darkness).
#include <QString>
#include <vector>

#include "scan/ScanState.h"
#include "scan/SheetLayout.h"

namespace voxa {

// The bubbles of one location on the current sheet: darkness per bubble, 0 when not a mark.
struct LocationMarks {
  PolarPoint first;  // the first bubble, relative to the anchor
  std::vector<int> darkness;
};
LocationMarks SampleLocation(ScanState& state, const ScanLocation& location, bool row);

// Whether every bubble of the location, the whole square sampled for it, lies on the image. A
// bubble off the image means the sheet did not fit on it: it must be refused, never guessed at.
bool LocationOnImage(const ScanState& state, const ScanLocation& location, bool row);

// The marked bubble (-1 for none) and whether there were several.
struct MarkDecision {
  int position = -1;
  bool multiple = false;
};
MarkDecision DecideMarks(const std::vector<int>& darkness);

// Append "0".."9" (the marked position) or "N" to `text`. Each reader returns the first
// bubble's position on this sheet, relative to the anchor.
QPoint ReadDigitColumn(ScanState& state, const ScanLocation& location, QString& text);
// Append the marked position + `offset`, or "0" (offset 1) / "N" when unmarked.
QPoint ReadAnswerRow(ScanState& state, const ScanLocation& location, QString& text, int offset);
// Replace `text` with the marked position + 1, or append "0" when unmarked.
QPoint ReadChoiceRow(ScanState& state, const ScanLocation& location, QString& text);

}  // namespace voxa
