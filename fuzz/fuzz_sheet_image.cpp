// Image decoding, preparation and sheet reading over any bytes as a scanned image file.
#include <QDate>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "base/Clock.h"
#include "base/ProgramDb.h"
#include "scan/BoxFinding.h"
#include "scan/PrepareScanImage.h"
#include "scan/SheetImage.h"
#include "scan/SheetRead.h"

namespace {
voxa::ProgramDb& Db() {
  static std::unique_ptr<voxa::ProgramDb> db = [] {
    auto opened = voxa::ProgramDb::Open(voxa::fuzz::ProgramDbCopy());
    if (!opened) std::abort();
    return std::move(*opened);
  }();
  return *db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace voxa;
  // The reader's own bound (a legal page at 600 dpi) refuses a larger picture before decoding
  // it; the seeds hold a small PNG of a large 1-bit page on either side of it.
  const QString path = fuzz::WriteInput(QStringLiteral("sheet.img"), data, size);
  auto page = LoadSheetImageFile(path);
  // The straight way into the mark image takes or refuses what decoding does, with the same pixels.
  auto prepared = LoadPreparedSheetFile(path);
  if (page.ok() != prepared.ok()) std::abort();
  if (!page) return 0;
  // Always a legal page at 100 dpi, give or take what a scanner trims.
  if (std::abs(page->width() - 850) > 18 || std::abs(page->height() - 1400) > 29) std::abort();
  if (*prepared != PrepareScanImage(*page)) std::abort();
  ScanState state(*prepared);
  if (LocateSheet(state) != SheetLocation::Found) return 0;
  const FixedClock clock(QDate(2026, 5, 1));
  auto result = ReadSheetLocations(state, Db(), clock);
  if (result && result->responses.size() != 105) std::abort();
  return 0;
}
