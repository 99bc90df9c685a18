#include "scan/ScannedSheet.h"

#include <QBuffer>
#include <QDir>

#include "base/FileIO.h"
#include "scan/PrepareScanImage.h"

namespace voxa {
namespace {
// The two pictures are kept for looking into a scan that read badly; they are rewritten by
// every scan, so a failure to keep them does not stop the read.
void KeepImage(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.save(&buffer, "BMP")) (void)WriteFileAtomically(path, bytes, "the scanned image", Durability::Rebuildable);
}
}  // namespace

Result<ScannedSheet> ReadScannedPage(const QImage& page, const QString& programFolder, ProgramDb& db,
                                     const Clock& clock, std::function<void()> repaint) {
  const QDir folder(programFolder);
  KeepImage(page, folder.filePath(kRawImageFile));
  const QImage prepared = PrepareScanImage(page);
  KeepImage(prepared, folder.filePath(kScanImageFile));

  ScannedSheet sheet;
  ScanState state(prepared);
  state.repaint = std::move(repaint);
  sheet.location = LocateSheet(state);
  if (sheet.location != SheetLocation::Found) return sheet;  // nothing read, nothing stored
  auto result = ReadSheetLocations(state, db, clock);
  if (!result) return result.error();
  sheet.result = std::move(*result);
  sheet.marks = state.marks;
  return sheet;
}

}  // namespace voxa
