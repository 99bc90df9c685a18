#pragma once
// Pages of the answer sheet at the readers' 100 dots per inch: a scan taken at another
// resolution is resampled, and an image file is checked to be a whole legal page first.
#include <QImage>
#include <QSize>
#include <QString>

#include "base/Result.h"

namespace voxa {

// The image files a sheet can be read from, as a file chooser's filter.
inline constexpr const char* kSheetImageFilter =
    "Scanned images (*.png *.jpg *.jpeg *.bmp *.tif *.tiff *.pnm *.pbm *.pgm *.ppm)";

struct PageResolution {
  double dpiX = 100;
  double dpiY = 100;
};

// The resolution of a legal page (8.5 by 14 inches) of `pixels`: the one stored with the
// image when the page measures a legal sheet at it, else the one its width gives when its
// proportions are a legal sheet's. Anything else is not a legal page (BadData).
Result<PageResolution> LegalPageResolution(QSize pixels, double storedDpiX, double storedDpiY);

// The page at 100 dots per inch: each new pixel the average of the pixels it covers. A page at
// 100 already is handed back as it is.
QImage ResampleTo100Dpi(const QImage& page, PageResolution from);

// Reads a scanned sheet from an image file (PNG, JPEG, BMP, TIFF, PNM) and brings it to
// 100 dots per inch. Errors name the file.
Result<QImage> LoadSheetImageFile(const QString& path);

// The same page turned into the mark image (see PrepareScanImage), for reading the sheet when
// the colour page itself is not kept. A 24-bit BMP at 100 dpi goes straight from the file into
// the mark image.
Result<QImage> LoadPreparedSheetFile(const QString& path);

}  // namespace voxa
