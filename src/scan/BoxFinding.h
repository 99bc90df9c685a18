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
// state.AnchorBox. Here and for the reference box, a box whose corner lies on the edge of the
// searched window counts as not found. Call before the origin is moved.
bool FindAnchorBox(ScanState& state);
// Moves the image origin to the anchor box: from here on positions are relative to it.
void MoveOriginToAnchor(ScanState& state);
// Finds the reference box relative to the anchor and sets state.ReferenceBox and SheetAngle.
bool FindReferenceBox(ScanState& state);

// True when the box found at `corner` (the top left corner of its bounds, in the coordinates it
// was found in) is as solid as the sheet's printed boxes, at any turn the sheet may have. A
// letter of a page of text or a speck of a picture passes the box test but not this one, so a
// page that is not the answer sheet is never read as one.
bool IsPrintedBox(const ScanState& state, QPoint corner);

enum class SheetLocation { Found, NoAnchorBox, NoReferenceBox };
// Finds both printed boxes in turn (each found box checked to be printed) and moves the origin
// to the anchor box.
SheetLocation LocateSheet(ScanState& state);

}  // namespace voxa
