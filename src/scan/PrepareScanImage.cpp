/*
 * Turns an acquired page into an 8-bit image holding only 0 and 255, using one table look-up per
 * pixel. The table is built once. The contrast step runs over every black-plane value, and its
 * result indexes the remap. A second table re-indexes that result by the pixel's brightest
 * channel, because the black plane is 255 minus that channel. PrepareScanImage first brings other
 * formats to 32-bit RGB, then walks each scan line in its format's own layout.
 */
#include "scan/PrepareScanImage.h"

#include <algorithm>

namespace voxa {

namespace ScanImage {

int Contrast(int value, int contrast) {
  // The clamp keeps the divisor 1000 - contrast between 1 and 2000, so it is never zero. With the
  // default 800, value 100 gives 128 + (-28000 / 200) = -12, which is then clamped to 0.
  contrast = std::clamp(contrast, -1000, 999);
  const int stretched = 128 + (value - 128) * 1000 / (1000 - contrast);
  return std::clamp(stretched, 0, 255);
}

const std::array<uchar, 256>& BlackPlaneToMark() {
  static const std::array<uchar, 256> table = [] {
    std::array<uchar, 256> remap{};
    for (int i = 0; i < 256; ++i) remap[i] = i <= kRemapWhiteUpTo ? 255 : 0;
    std::array<uchar, 256> t{};
    // With the default contrast, k = 117 stretches to 73 and maps to white, while k = 118
    // stretches to 78 and maps to black.
    for (int k = 0; k < 256; ++k) t[k] = remap[Contrast(k)];
    return t;
  }();
  return table;
}

const std::array<uchar, 256>& BrightestChannelToMark() {
  static const std::array<uchar, 256> table = [] {
    std::array<uchar, 256> byMax{};
    const auto& byBlack = BlackPlaneToMark();
    // Channel m is looked up at black plane 255 - m. With the defaults, a brightest channel of 138
    // or more is white.
    for (int m = 0; m < 256; ++m) byMax[m] = byBlack[255 - m];
    return byMax;
  }();
  return table;
}

}  // namespace ScanImage

QImage PrepareScanImage(const QImage& acquired) {
  if (acquired.isNull()) return {};
  const auto& byMax = ScanImage::BrightestChannelToMark();

  // Every format outside these four is converted to RGB32, so the row loop only has to know three
  // layouts. ARGB32 shares the RGB32 branch, and its alpha is ignored.
  QImage source = acquired;
  switch (source.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      break;
    default:
      source = source.convertToFormat(QImage::Format_RGB32);
  }
  QImage out(source.size(), QImage::Format_Grayscale8);
  if (source.isNull() || out.isNull()) return {};  // no memory for the page
  const int w = source.width();
  for (int y = 0; y < source.height(); ++y) {
    const uchar* in = source.constScanLine(y);
    uchar* o = out.scanLine(y);
    switch (source.format()) {
      case QImage::Format_Grayscale8:
        for (int x = 0; x < w; ++x) o[x] = byMax[in[x]];
        break;
      case QImage::Format_RGB888:
        // in moves three bytes per pixel. Each row starts from its own scan line, so line padding
        // is never read.
        for (int x = 0; x < w; ++x, in += 3) o[x] = byMax[std::max(in[0], std::max(in[1], in[2]))];
        break;
      default: {
        const auto* px = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < w; ++x) {
          const QRgb p = px[x];
          o[x] = byMax[std::max(qRed(p), std::max(qGreen(p), qBlue(p)))];
        }
      }
    }
  }
  // The mark image keeps the physical resolution of the page it came from.
  out.setDotsPerMeterX(acquired.dotsPerMeterX());
  out.setDotsPerMeterY(acquired.dotsPerMeterY());
  return out;
}

}  // namespace voxa
