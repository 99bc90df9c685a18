#include "scan/MarkReaders.h"

#include "scan/BoxFinding.h"

namespace voxa {

LocationMarks SampleLocation(ScanState& state, const ScanLocation& location, bool row) {
  LocationMarks marks;
  marks.first.r = location.r;
  marks.first.theta = location.theta + state.SheetAngle;
  PolarToXY(marks.first);
  const int count = BubbleCount(location, row);
  const double spacing = row ? location.dx : location.dy;
  const float angle = row ? state.SheetAngle : state.SheetAngle + 90.0f;
  marks.darkness.assign(count > 0 ? count : 0, 0);
  for (int i = 0; i < count; ++i) {
    const QPoint at = QPoint(marks.first.x, marks.first.y) + BubbleOffset(spacing, i, angle);
    if (BoxFilled(state, at, SheetLayout::kBubbleSample)) marks.darkness[i] = state.DarkCount;
  }
  return marks;
}

MarkDecision DecideMarks(const std::vector<int>& darkness) {
  MarkDecision d;
  int found = 0;
  for (int i = 0; i < static_cast<int>(darkness.size()); ++i) {
    if (darkness[i] <= 0) continue;
    ++found;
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
