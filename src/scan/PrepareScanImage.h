#pragma once
// Turns an acquired page into the mark image: the black plane of a CMYK separation,
// stretched in contrast and passed through a remap table, so that every pixel ends pure
// white or black. Ink of the dropout colour (the printed bubbles and texts) has almost no
// black and vanishes; pencil marks and the printed boxes stay.
#include <QImage>
#include <algorithm>
#include <array>

namespace voxa {

namespace ScanImage {
constexpr int kContrast = 800;       // on a scale of -1000 to 1000
constexpr int kRemapWhiteUpTo = 75;  // remap table: 0..75 -> white, 76..255 -> black

// The contrast step: values are stretched away from the middle grey by 1000 / (1000 - c).
int Contrast(int value, int contrast = kContrast);
// The whole chain as a table over the black plane: 255 (white) or 0 (black).
const std::array<uchar, 256>& BlackPlaneToMark();
// The same indexed by a pixel's brightest channel (the black plane is 255 minus it), so that
// one look-up per pixel does the whole chain.
const std::array<uchar, 256>& BrightestChannelToMark();
}  // namespace ScanImage

// An 8-bit grey image of the same size holding only 0 and 255. A null image gives a null image,
// and so does a page there is no memory for.
QImage PrepareScanImage(const QImage& acquired);

}  // namespace voxa
