#pragma once
// Draws the profile chart with QPainter, so that one routine paints the screen, the PDF file
// and the printer, each at its own resolution. Bands carry a hatching as well as a colour,
// so the chart reads on a greyscale printer; the text is in the report's font.
#include <QRectF>
#include <QSizeF>

#include "printing/ProfileChart.h"

class QPainter;

namespace voxa {

// The chart's own size in points at its natural scale; it is drawn scaled to fit the width
// and height it is given, keeping its proportions, at the top of that area.
QSizeF ProfileNaturalSize();

// Paints into `area` (in the painter's device pixels). Needs a QGuiApplication (fonts).
void PaintProfile(QPainter& painter, const QRectF& area, const ProfileChart& chart);

}  // namespace voxa
