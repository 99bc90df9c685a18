/*
 * Converts sheet positions between x/y and distance-and-direction form, and gives the pixel offset
 * of a bubble from the first of its row or column. Results are integer pixels rounded halves to
 * even and clamped to 16 bits.
 */
#include "scan/SheetGeometry.h"

#include <cmath>
#include <limits>

namespace voxa {

namespace {
constexpr double kPi = 3.14159265358979;

qint16 ToInt16(double value) {
  // Halves to even (the default rounding mode), kept inside the 16-bit range of the fields.
  const double rounded = std::nearbyint(value);
  // A NaN fails this test and becomes the minimum; 2.5 rounds to 2, 3.5 to 4, 40000 to 32767.
  if (!(rounded >= std::numeric_limits<qint16>::min())) return std::numeric_limits<qint16>::min();
  if (rounded > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
  return static_cast<qint16>(rounded);
}
}  // namespace

void PolarToXY(PolarPoint& point) {
  const float radians = static_cast<float>(static_cast<double>(point.theta) * kPi / 180.0);
  point.x = ToInt16(static_cast<double>(point.r) * std::cos(static_cast<double>(radians)));
  point.y = ToInt16(static_cast<double>(point.r) * std::sin(static_cast<double>(radians)));
}

void XYToPolar(PolarPoint& point) {
  const double x = point.x;
  const double y = point.y;
  point.r = static_cast<float>(std::sqrt(x * x + y * y));
  // atan keeps theta between -90 and 90, so (-3, 4) gives r 5 and theta about -53.1, as (3, -4)
  // does.
  point.theta = point.x != 0 ? static_cast<float>(std::atan(y / x) * 180.0 / kPi) : 90.0f;
}

// Spacing 20, index 3 at angle 0 gives (60, 0); at angle 90 the tiny cosine rounds away, giving
// (0, 60).
QPoint BubbleOffset(double spacing, int index, float angle) {
  PolarPoint offset;
  offset.r = static_cast<float>(spacing * index);
  offset.theta = angle;
  PolarToXY(offset);
  return {offset.x, offset.y};
}

}  // namespace voxa
