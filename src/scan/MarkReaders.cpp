/*
 * Places each location's bubbles on the turned sheet, samples them with the box test and reduces
 * the samples to one decision, which the three readers turn into text. ReadLocation clears the
 * multi-mark flag, sets it from the decision and then calls Note with the location's name. So the
 * multi-mark record gets one entry for each location read with several marks.
 */
#include "scan/MarkReaders.h"

#include <algorithm>

#include "scan/BoxFinding.h"

namespace voxa {

namespace {
// The first bubble of the location on this sheet, and where bubble i lies.
struct LocationBubbles {
  PolarPoint first;
  int count = 0;
  double spacing = 0;
  float angle = 0;

  // Rows step along the sheet's angle and columns at that angle plus 90 degrees. The first
  // bubble's polar position is turned by the sheet angle before PolarToXY gives its x and y. A
  // negative BubbleCount gives no bubbles.
  LocationBubbles(const ScanState& state, const ScanLocation& location, bool row)
      : count(std::max(BubbleCount(location, row), 0)),
        spacing(row ? location.dx : location.dy),
        angle(row ? state.SheetAngle : state.SheetAngle + 90.0f) {
    first.r = location.r;
    first.theta = location.theta + state.SheetAngle;
    PolarToXY(first);
  }
  QPoint At(int i) const { return QPoint(first.x, first.y) + BubbleOffset(spacing, i, angle); }
};
}  // namespace

LocationMarks SampleLocation(ScanState& state, const ScanLocation& location, bool row) {
  const LocationBubbles bubbles(state, location, row);
  LocationMarks marks;
  marks.first = bubbles.first;
  marks.darkness.assign(bubbles.count, 0);
  for (int i = 0; i < bubbles.count; ++i)
    if (BoxFilled(state, bubbles.At(i), SheetLayout::kBubbleSample)) marks.darkness[i] = state.DarkCount;
  return marks;
}

bool LocationOnImage(const ScanState& state, const ScanLocation& location, bool row) {
  const LocationBubbles bubbles(state, location, row);
  constexpr int kSide = SheetLayout::kBubbleSample + 1;
  for (int i = 0; i < bubbles.count; ++i) {
    const QPoint at = bubbles.At(i);
    if (!state.image.Holds(at.x(), at.y(), kSide)) return false;
  }
  return true;
}

MarkDecision DecideMarks(const std::vector<int>& darkness) {
  MarkDecision d;
  int found = 0;
  for (int i = 0; i < static_cast<int>(darkness.size()); ++i) {
    if (darkness[i] <= 0) continue;
    ++found;
    // Only a strictly darker bubble replaces the chosen one, so on a tie the lower position stays:
    // darkness {0, 12, 12} gives position 1 with multiple true.
    if (d.position < 0 || darkness[i] > darkness[d.position]) d.position = i;
  }
  d.multiple = found > 1;
  return d;
}

namespace {
// Reads one location as a row or column and notes a multiple mark under its name.
MarkDecision ReadLocation(ScanState& state, const ScanLocation& location, bool row, QPoint& first) {
  state.marks.MultiMarkFlag = false;
  const LocationMarks marks = SampleLocation(state, location, row);
  first = QPoint(marks.first.x, marks.first.y);
  const MarkDecision d = DecideMarks(marks.darkness);
  state.marks.MultiMarkFlag = d.multiple;
  state.marks.Note(location.name);
  return d;
}
}  // namespace

QPoint ReadDigitColumn(ScanState& state, const ScanLocation& location, QString& text) {
  QPoint first;
  const MarkDecision d = ReadLocation(state, location, false, first);
  text += d.position < 0 ? QStringLiteral("N") : QString::number(d.position);
  return first;
}

QPoint ReadAnswerRow(ScanState& state, const ScanLocation& location, QString& text, int offset) {
  QPoint first;
  const MarkDecision d = ReadLocation(state, location, true, first);
  if (d.position >= 0)
    text += QString::number(d.position + offset);
  else
    text += offset == 1 ? QStringLiteral("0") : QStringLiteral("N");
  return first;
}

QPoint ReadChoiceRow(ScanState& state, const ScanLocation& location, QString& text) {
  QPoint first;
  const MarkDecision d = ReadLocation(state, location, true, first);
  if (d.position >= 0)
    text = QString::number(d.position + 1);
  else
    text += QStringLiteral("0");
  return first;
}

}  // namespace voxa
