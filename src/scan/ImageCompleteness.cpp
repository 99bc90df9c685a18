#include "scan/ImageCompleteness.h"

#include "scan/BmpHeader.h"

#include <algorithm>
#include <cstdlib>

namespace voxa {

namespace {

QString CutShort(qint64 announced, qint64 held) {
  return QStringLiteral("the file is cut short (its header announces %1 bytes, it holds %2)").arg(announced).arg(held);
}

QString BmpReason(const QByteArray& b, qint64 fileSize) {
  const auto h = ReadBmpHeader(b);
  if (!h) return QStringLiteral("the file is cut short (no whole header)");
  if (!h->IsOs2() && !h->IsWindows()) return {};  // a header the decoder refuses by itself
  const qint64 width = h->width, height = std::abs(h->height), bits = h->bits, compression = h->compression;
  const qint64 dataOffset = h->dataOffset, imageSize = h->imageSize;
  constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  qint64 needed = 0;
  if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    if (width <= 0 || bits <= 0) return {};
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // In floating point: a forged header's product overflows 64 bits.
    const double lines = double(dataOffset) + double(rowBytes) * double(height);
    needed = lines > 1e18 ? qint64(1e18) : qint64(lines);
  } else {
    // Run-length data: its length is in the header (and the file's size in the file header).
    needed = std::max(dataOffset + imageSize, h->fileSize);
  }
  return needed > fileSize ? CutShort(needed, fileSize) : QString();
}

QString PngReason(const QByteArray& b) {
  // The end chunk: zero length, its type and its check sum.
  static const QByteArray kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  return b.indexOf(kEnd, 8) < 0 ? QStringLiteral("the file is cut short (its end chunk is missing)") : QString();
}

QString JpegReason(const QByteArray& b) {
  // The end marker follows the last scan; marker bytes never occur inside a scan's data.
  const qsizetype lastScan = b.lastIndexOf(QByteArray("\xFF\xDA", 2));
  if (lastScan < 0) return {};  // no image data at all: the decoder says so
  return b.indexOf(QByteArray("\xFF\xD9", 2), lastScan) < 0
             ? QStringLiteral("the file is cut short (its end marker is missing)")
             : QString();
}

}  // namespace

QString IncompleteImageReason(const QByteArray& bytes, qint64 fileSize) {
  if (bytes.startsWith("BM")) return BmpReason(bytes, fileSize < 0 ? bytes.size() : fileSize);
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return PngReason(bytes);
  if (bytes.startsWith("\xFF\xD8\xFF")) return JpegReason(bytes);
  return {};
}

}  // namespace voxa
