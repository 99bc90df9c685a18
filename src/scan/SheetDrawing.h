#pragma once
// Draws our answer sheet from the "ScanItem" layout: the two solid boxes in black, everything
// else (bubbles, digits, captions, item numbers) in a dropout colour that has no black in it,
// so that a prepared scan keeps only the boxes and the pencil marks.
#include <QColor>
#include <QImage>
#include <vector>

#include "base/Result.h"
#include "entry/AnswerGrids.h"
#include "scan/SheetLayout.h"

class QPainter;

namespace voxa {

namespace SheetDrawing {

// Light red: bright in the red channel (no black plane) and light in grey as well, so the
// sheet also drops out of a scan taken in grey.
inline QColor DropoutColour() { return QColor(235, 120, 130); }

// Paints the sheet in page pixels (850 x 1400 at 100 dpi) with the current transform of `p`.
// `layout` holds the 127 records in reading order; the items are printed in `sections` (those
// of the answer-entry grid, SheetSections), each a labelled block with its answer captions
// over the bubbles; without sections they are read off the layout (SectionsFromLayout).
void DrawAnswerSheet(QPainter& p, const std::vector<ScanLocation>& layout,
                     const std::vector<AnswerGrid>& sections = {});

// A white 850 x 1400 page at 100 dpi with the sheet on it.
QImage BlankSheetImage(const std::vector<ScanLocation>& layout, const std::vector<AnswerGrid>& sections = {});

// Writes the blank sheet: a PDF at true size (legal paper) for a name ending in ".pdf",
// otherwise an image at 100 dpi in the format of the name's suffix (PNG, BMP, PNM).
Status WriteBlankSheet(const std::vector<ScanLocation>& layout, const std::vector<AnswerGrid>& sections,
                       const QString& path);

}  // namespace SheetDrawing

}  // namespace voxa
