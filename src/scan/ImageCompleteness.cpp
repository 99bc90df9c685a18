#include "scan/ImageCompleteness.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace voxa {

namespace {

// Callers check the size first. GCC's sanitizer build cannot see that and takes the empty
// array's one byte for the data, so its bounds warning is off for these three reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 I32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
#pragma GCC diagnostic pop

QString CutShort(qint64 announced, qint64 held) {
  return QStringLiteral("the file is cut short (its header announces %1 bytes, it holds %2)").arg(announced).arg(held);
}

QString BmpReason(const QByteArray& b) {
  constexpr qsizetype kFileHeader = 14;
  if (b.size() < kFileHeader + 4) return QStringLiteral("the file is cut short (no whole header)");
  const quint32 dataOffset = U32(b, 10);
  const quint32 headerSize = U32(b, kFileHeader);
  if (b.size() < kFileHeader + qsizetype(std::min<quint32>(headerSize, 40)))
    return QStringLiteral("the file is cut short (no whole header)");
  qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
  if (headerSize == 12) {  // the old OS/2 header: 16-bit measures, never compressed
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else if (headerSize >= 40) {
    width = I32(b, 18);
    height = std::abs(qint64(I32(b, 22)));
    bits = U16(b, 28);
    compression = U32(b, 30);
    imageSize = U32(b, 34);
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
    needed = std::max(qint64(dataOffset) + imageSize, qint64(U32(b, 2)));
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
