#include "scan/MarkReaders.h"

#include "base/ProgramDb.h"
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
// Reads the current record as a row or column, stores the position found for this sheet and
// notes a multiple mark under the location's name.
Result<MarkDecision> ReadLocation(ScanState& state, Recordset& record, bool row) {
  const ScanLocation location = ScanLocationFromRecord(record);
  state.marks.MultiMarkFlag = false;
  const LocationMarks marks = SampleLocation(state, location, row);
  if (Status s = record.Update({{"x", int(marks.first.x)}, {"y", int(marks.first.y)}}); !s) return s.error();
  const MarkDecision d = DecideMarks(marks.darkness);
  state.marks.MultiMarkFlag = d.multiple;
  state.marks.Note(location.name);
  return d;
}
}  // namespace

Status ReadDigitColumn(ScanState& state, Recordset& record, QString& text) {
  auto d = ReadLocation(state, record, false);
  if (!d) return d.error();
  text += d->position < 0 ? QStringLiteral("N") : QString::number(d->position);
  return {};
}

Status ReadAnswerRow(ScanState& state, Recordset& record, QString& text, int offset) {
  auto d = ReadLocation(state, record, true);
  if (!d) return d.error();
  if (d->position >= 0)
    text += QString::number(d->position + offset);
  else
    text += offset == 1 ? QStringLiteral("0") : QStringLiteral("N");
  return {};
}

Status ReadChoiceRow(ScanState& state, Recordset& record, QString& text) {
  auto d = ReadLocation(state, record, true);
  if (!d) return d.error();
  if (d->position >= 0)
    text = QString::number(d->position + 1);
  else
    text += QStringLiteral("0");
  return {};
}

}  // namespace voxa
