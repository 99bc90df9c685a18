#include "scan/BmpMarks.h"

#include <algorithm>
#include <cstdlib>

#include "scan/BmpHeader.h"
#include "scan/PrepareScanImage.h"

namespace voxa {

std::optional<Bmp24Header> ReadBmp24Header(const QByteArray& bytes) {
  // The Windows header sizes; the old OS/2 one holds no resolution.
  constexpr qint64 kInfoSizes[] = {40, 52, 56, 108, 124};
  constexpr qint64 kUncompressed = 0;
  // Far beyond any scanned page; keeps the sums of the resampling in range.
  constexpr qint64 kMaxSide = 1 << 16;
  if (!bytes.startsWith("BM")) return std::nullopt;
  const auto h = ReadBmpHeader(bytes);
  if (!h || std::find(std::begin(kInfoSizes), std::end(kInfoSizes), h->infoSize) == std::end(kInfoSizes))
    return std::nullopt;
  if (h->planes != 1 || h->bits != 24 || h->compression != kUncompressed || h->dotsPerMeterX <= 0 ||
      h->dotsPerMeterY <= 0)
    return std::nullopt;
  if (h->width <= 0 || h->width > kMaxSide || h->height == 0 || std::abs(h->height) > kMaxSide) return std::nullopt;
  Bmp24Header header;
  header.width = static_cast<int>(h->width);
  header.height = static_cast<int>(std::abs(h->height));
  header.topDown = h->height < 0;
  header.dataOffset = h->dataOffset;
  header.lineBytes = (qint64(header.width) * 3 + 3) / 4 * 4;
  header.dotsPerMeterX = static_cast<int>(h->dotsPerMeterX);
  header.dotsPerMeterY = static_cast<int>(h->dotsPerMeterY);
  if (header.dataOffset < BmpHeader::kFileHeaderSize + h->infoSize ||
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
