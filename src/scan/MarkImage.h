#pragma once
// The prepared sheet image as the mark readers see it: every pixel is pure white or dark,
// read straight from the scan lines, with a movable origin. A pixel outside the image is
// dark, as a sheet that runs off the page must not pass for an empty one.
#include <QImage>
#include <QPoint>

namespace voxa {

class MarkImage {
 public:
  MarkImage() = default;
  // Takes a prepared image (8-bit grey, 255 = white) as it is; any other image is reduced
  // once to white (RGB 255,255,255) and dark. Without memory for that, the image is empty.
  explicit MarkImage(const QImage& image);

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const QImage& image() const { return image_; }

  // Sheet coordinates are relative to the origin, given in image pixels.
  void SetOrigin(QPoint origin) { origin_ = origin; }

  bool IsWhite(int x, int y) const {
    const int ix = x + origin_.x();
    const int iy = y + origin_.y();
    if (ix < 0 || iy < 0 || ix >= image_.width() || iy >= image_.height()) return false;
    return image_.constScanLine(iy)[ix] == 255;
  }
  // Dark pixels in the square of `size` x `size` pixels whose top left corner is (x, y).
  int CountDark(int x, int y, int size) const;
  // Whether that square lies wholly on the image.
  bool Holds(int x, int y, int size) const {
    const int ix = x + origin_.x();
    const int iy = y + origin_.y();
    return ix >= 0 && iy >= 0 && ix + size <= image_.width() && iy + size <= image_.height();
  }

 private:
  QImage image_;  // Format_Grayscale8
  QPoint origin_;
};

}  // namespace voxa
