#pragma once
// One acquired page through the readers: the page and its mark image kept as "Raw.bmp" and
// "Scan.bmp" in the program folder, the sheet located, and its 127 locations read.
#include <QImage>
#include <functional>

#include "scan/BoxFinding.h"
#include "scan/MultiMarks.h"
#include "scan/SheetRead.h"

namespace voxa {

class Clock;
class ProgramDb;

struct ScannedSheet {
  SheetLocation location = SheetLocation::Found;
  SheetResult result;     // when found and read
  MultiMarkRecord marks;  // when found and read
};

inline constexpr const char* kRawImageFile = "Raw.bmp";
inline constexpr const char* kScanImageFile = "Scan.bmp";

// `page` is at 100 dots per inch. A page on which the sheet is not found stores nothing in
// the layout table. `repaint` keeps the calling window painted during the read.
Result<ScannedSheet> ReadScannedPage(const QImage& page, const QString& programFolder, ProgramDb& db,
                                     const Clock& clock, std::function<void()> repaint = {});

}  // namespace voxa
