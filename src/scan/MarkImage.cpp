/*
 * Holds a sheet image as 8-bit grey, where 255 is white and anything else is dark. It counts dark
 * pixels in squares placed relative to a movable origin, and pixels of a square that fall off the
 * image count as dark.
 */
#include "scan/MarkImage.h"

#include <algorithm>

namespace voxa {

MarkImage::MarkImage(const QImage& image) {
  if (image.format() == QImage::Format_Grayscale8) {
    image_ = image;
    return;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  image_ = QImage(rgb.size(), QImage::Format_Grayscale8);
  if (rgb.isNull() || image_.isNull()) {
    image_ = QImage();
    return;
  }
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* out = image_.scanLine(y);
    // Only pure white, compared without the top byte, becomes 255; any other colour, however
    // light, becomes 0.
    for (int x = 0; x < rgb.width(); ++x) out[x] = (in[x] & 0xFFFFFF) == 0xFFFFFF ? 255 : 0;
  }
}

int MarkImage::CountDark(int x, int y, int size) const {
  const int left = x + origin_.x();
  const int top = y + origin_.y();
  const int from = std::max(left, 0);
  const int to = std::min(left + size, image_.width());  // exclusive
  const int inside = std::max(to - from, 0);
  int dark = 0;
  // A row off the image adds size; a row on it adds its off-image columns as well. For left -3 and
  // size 8 on a wide image, from is 0, to is 5 and each row adds 3.
  for (int iy = top; iy < top + size; ++iy) {
    if (iy < 0 || iy >= image_.height()) {
      dark += size;
      continue;
    }
    dark += size - inside;
    const uchar* line = image_.constScanLine(iy);
    for (int ix = from; ix < to; ++ix) dark += line[ix] != 255;
  }
  return dark;
}

}  // namespace voxa
