#include "scan/BoxFinding.h"

#include <algorithm>

#include "scan/SheetLayout.h"

namespace voxa {

namespace {
// Visits the window row by row. A dark pixel seen after any white one is a candidate; the box
// lies at the top row of the first candidate that passes and the leftmost x of all that pass.
// A box on the window's edge may run on beyond it, so its corner and the sheet's turn taken from
// it would be wrong: such a box is not found, and a sheet turned that far is refused.
bool FindBox(ScanState& state, int left, int right, int top, int bottom, PolarPoint* box) {
  bool seenWhite = false;
  bool found = false;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (state.image.IsWhite(x, y)) {
        seenWhite = true;
        continue;
      }
      if (!seenWhite || !BoxFilled(state, {x, y}, 8)) continue;
      if (!found) {
        box->x = static_cast<qint16>(x);
        box->y = static_cast<qint16>(y);
      } else if (x < box->x) {
        box->x = static_cast<qint16>(x);
      }
      XYToPolar(*box);
      found = true;
    }
  }
  return found && box->x != left && box->x != right && box->y != top && box->y != bottom;
}
}  // namespace

bool BoxFilled(ScanState& state, QPoint point, int n) {
  if (n == 8) {
    state.DarkCount = state.image.CountDark(point.x(), point.y(), 8);
    return state.DarkCount > n * n * 0.3;
  }
  state.DarkCount = state.image.CountDark(point.x(), point.y(), n + 1);
  return state.DarkCount > n * n * 0.05;
}

bool FindAnchorBox(ScanState& state) {
  PolarPoint box;
  const bool found = FindBox(state, 5, 45, 0, 125, &box);
  if (found) state.AnchorBox = box;
  return found;
}

void MoveOriginToAnchor(ScanState& state) { state.image.SetOrigin({state.AnchorBox.x, state.AnchorBox.y}); }

bool FindReferenceBox(ScanState& state) {
  state.Repaint();
  const int right = std::min(791, SheetLayout::kPageWidth - state.AnchorBox.x);
  const int top = std::max(-static_cast<int>(state.AnchorBox.y), -100);
  PolarPoint box;
  const bool found = FindBox(state, 761, right, top, 100, &box);
  if (found) {
    state.ReferenceBox = box;
    state.SheetAngle = box.theta;
  }
  return found;
}

bool IsPrintedBox(const ScanState& state, QPoint corner) {
  // The middle of the box: inside the printed square however far the sheet is turned.
  constexpr int kInset = SheetLayout::kBoxSize / 4;
  constexpr int kSize = SheetLayout::kBoxSize / 2;
  const int dark = state.image.CountDark(corner.x() + kInset, corner.y() + kInset, kSize);
  return dark * 10 >= kSize * kSize * 9;
}

SheetLocation LocateSheet(ScanState& state) {
  if (!FindAnchorBox(state) || !IsPrintedBox(state, {state.AnchorBox.x, state.AnchorBox.y}))
    return SheetLocation::NoAnchorBox;
  MoveOriginToAnchor(state);
  if (!FindReferenceBox(state) || !IsPrintedBox(state, {state.ReferenceBox.x, state.ReferenceBox.y}))
    return SheetLocation::NoReferenceBox;
  return SheetLocation::Found;
}

}  // namespace voxa
