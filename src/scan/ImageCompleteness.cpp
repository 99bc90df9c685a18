#include "scan/ImageCompleteness.h"

#include "base/LittleEndian.h"

#include <algorithm>
#include <cstdlib>

namespace voxa {

namespace {

QString CutShort(qint64 announced, qint64 held) {
  return QStringLiteral("the file is cut short (its header announces %1 bytes, it holds %2)").arg(announced).arg(held);
}

QString BmpReason(const QByteArray& b) {
  constexpr qsizetype kFileHeader = 14;
  const LittleEndianBytes h(b);
  if (b.size() < kFileHeader + 4) return QStringLiteral("the file is cut short (no whole header)");
  const quint32 dataOffset = h.U32(10).value_or(0);
  const quint32 headerSize = h.U32(kFileHeader).value_or(0);
  if (b.size() < kFileHeader + qsizetype(std::min<quint32>(headerSize, 40)))
    return QStringLiteral("the file is cut short (no whole header)");
  // The sizes are checked above; a read past them would give 0.
  qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
  if (headerSize == 12) {  // the old OS/2 header: 16-bit measures, never compressed
    width = h.U16(18).value_or(0);
    height = h.U16(20).value_or(0);
    bits = h.U16(24).value_or(0);
  } else if (headerSize >= 40) {
    width = h.I32(18).value_or(0);
    height = std::abs(qint64(h.I32(22).value_or(0)));
    bits = h.U16(28).value_or(0);
    compression = h.U32(30).value_or(0);
    imageSize = h.U32(34).value_or(0);
  } else {
    return {};  // a header the decoder refuses by itself
  }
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
    needed = std::max(qint64(dataOffset) + imageSize, qint64(h.U32(2).value_or(0)));
  }
  return needed > b.size() ? CutShort(needed, b.size()) : QString();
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

QString IncompleteImageReason(const QByteArray& bytes) {
  if (bytes.startsWith("BM")) return BmpReason(bytes);
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return PngReason(bytes);
  if (bytes.startsWith("\xFF\xD8\xFF")) return JpegReason(bytes);
  return {};
}

}  // namespace voxa
