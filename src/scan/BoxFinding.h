#pragma once
// Pixel tests and the search for the two printed boxes that fix the sheet's position and turn.
#include <QPoint>

#include "scan/ScanState.h"

namespace voxa {

// Tests the square whose top left corner is `point`: 8 x 8 pixels for n = 8 (a box when at
// least 20 are dark), otherwise (n + 1) x (n + 1) (a mark when more than n² x 0.05 are dark).
// Sets state.DarkCount.
bool BoxFilled(ScanState& state, QPoint point, int n);

// Finds the anchor box in image coordinates (columns 5 to 45, rows 0 to 125) and sets
// state.AnchorBox. Call before the origin is moved.
bool FindAnchorBox(ScanState& state);
// Moves the image origin to the anchor box: from here on positions are relative to it.
void MoveOriginToAnchor(ScanState& state);
// Finds the reference box relative to the anchor and sets state.ReferenceBox and SheetAngle.
bool FindReferenceBox(ScanState& state);

}  // namespace voxa
