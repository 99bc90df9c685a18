#pragma once
// Sheet positions in pixels of a page scanned at 100 dpi (x to the right, y downwards), and
// the two ways of giving them: x/y, or a distance and a direction in degrees.
#include <QPoint>
#include <QtGlobal>

namespace voxa {

struct PolarPoint {
  qint16 x = 0;
  qint16 y = 0;
  float r = 0;
  float theta = 0;  // degrees; positive turns downwards
};

// x/y from r/theta, each to the nearest integer with halves to even. The angle in radians is
// held in single precision before cos and sin, so stored layouts give the same pixels.
void PolarToXY(PolarPoint& point);
// r/theta from x/y; theta is 90 when x is 0.
void XYToPolar(PolarPoint& point);

// Where bubble `index` lies from the first bubble of its row (angle = sheet angle) or column
// (angle = sheet angle + 90), `spacing` pixels apart: the whole rotated offset, so the bubbles
// of a turned sheet are followed across the row or column as well as along it.
QPoint BubbleOffset(double spacing, int index, float angle);

}  // namespace voxa
