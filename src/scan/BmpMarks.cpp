#include "scan/BmpMarks.h"

#include <algorithm>
#include <cstdlib>

#include "base/LittleEndian.h"
#include "scan/PrepareScanImage.h"

namespace voxa {

std::optional<Bmp24Header> ReadBmp24Header(const QByteArray& bytes) {
  constexpr qsizetype kFileHeader = 14;
  // The header sizes of the Windows versions; the old OS/2 one holds no resolution.
  constexpr quint32 kInfoHeaders[] = {40, 52, 56, 108, 124};
  const LittleEndianBytes h(bytes);
  if (!bytes.startsWith("BM")) return std::nullopt;
  const auto dataOffset = h.U32(10), headerSize = h.U32(kFileHeader), compression = h.U32(30);
  const auto width = h.I32(18), height = h.I32(22), xppm = h.I32(38), yppm = h.I32(42);
  const auto planes = h.U16(26), bits = h.U16(28);
  if (!dataOffset || !headerSize || !compression || !width || !height || !xppm || !yppm || !planes || !bits)
    return std::nullopt;
  if (std::find(std::begin(kInfoHeaders), std::end(kInfoHeaders), *headerSize) == std::end(kInfoHeaders))
    return std::nullopt;
  constexpr quint32 kUncompressed = 0;
  // Far beyond any scanned page; keeps the sums below in range.
  constexpr qint32 kMaxSide = 1 << 16;
  if (*planes != 1 || *bits != 24 || *compression != kUncompressed || *xppm <= 0 || *yppm <= 0) return std::nullopt;
  if (*width <= 0 || *width > kMaxSide || *height == 0 || std::abs(qint64(*height)) > kMaxSide) return std::nullopt;
  Bmp24Header header;
  header.width = *width;
  header.height = static_cast<int>(std::abs(qint64(*height)));
  header.topDown = *height < 0;
  header.dataOffset = *dataOffset;
  header.lineBytes = (qint64(header.width) * 3 + 3) / 4 * 4;
  header.dotsPerMeterX = *xppm;
  header.dotsPerMeterY = *yppm;
  if (header.dataOffset < kFileHeader + qint64(*headerSize) ||
      header.dataOffset + header.lineBytes * header.height > bytes.size())
    return std::nullopt;
  return header;
}

QImage Bmp24ToMarks(const QByteArray& bytes, const Bmp24Header& header) {
  QImage out(header.width, header.height, QImage::Format_Grayscale8);
  if (out.isNull()) return {};
  const auto& toMark = ScanImage::BrightestChannelToMark();
  for (int y = 0; y < header.height; ++y) {
    const uchar* in = Bmp24Line(bytes, header, y);
    uchar* o = out.scanLine(y);
    for (int x = 0; x < header.width; ++x, in += 3) o[x] = toMark[std::max(in[0], std::max(in[1], in[2]))];
  }
  out.setDotsPerMeterX(header.dotsPerMeterX);
  out.setDotsPerMeterY(header.dotsPerMeterY);
  return out;
}

}  // namespace voxa
