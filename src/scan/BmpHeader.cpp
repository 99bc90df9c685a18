#include "scan/BmpHeader.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace voxa {

std::optional<BmpHeader> ReadBmpHeader(const QByteArray& bytes) {
  const LittleEndianBytes b(bytes);
  const auto infoSize = b.U32(BmpHeader::kFileHeaderSize);
  if (!infoSize) return std::nullopt;
  // The fields read below; a larger Windows header holds more, which nothing here needs.
  if (bytes.size() < BmpHeader::kFileHeaderSize + qsizetype(std::min<quint32>(*infoSize, 40))) return std::nullopt;
  BmpHeader h;
  h.fileSize = b.U32(2).value_or(0);
  h.dataOffset = b.U32(10).value_or(0);
  h.infoSize = *infoSize;
  // The sizes are checked above: every read below is within the bytes.
  if (h.IsOs2()) {  // 16-bit measures, never compressed
    h.width = b.U16(18).value_or(0);
    h.height = b.U16(20).value_or(0);
    h.planes = b.U16(22).value_or(0);
    h.bits = b.U16(24).value_or(0);
  } else if (h.IsWindows()) {
    h.width = b.I32(18).value_or(0);
    h.height = b.I32(22).value_or(0);
    h.planes = b.U16(26).value_or(0);
    h.bits = b.U16(28).value_or(0);
    h.compression = b.U32(30).value_or(0);
    h.imageSize = b.U32(34).value_or(0);
    h.dotsPerMeterX = b.I32(38).value_or(0);
    h.dotsPerMeterY = b.I32(42).value_or(0);
  }
  return h;
}

}  // namespace voxa
