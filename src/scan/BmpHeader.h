#pragma once
// The fields of a BMP file's headers, read once for the completeness check and for the
// straight decoding of scanned pages.
#include <QByteArray>
#include <optional>

namespace voxa {

struct BmpHeader {
  static constexpr qint64 kFileHeaderSize = 14;
  qint64 fileSize = 0;
  qint64 dataOffset = 0;
  qint64 infoSize = 0;  // 12 for the old OS/2 header, 40 and more for the Windows ones
  qint64 width = 0;
  qint64 height = 0;  // as stored: negative when the lines run from the top
  int planes = 0;
  int bits = 0;
  qint64 compression = 0;
  qint64 imageSize = 0;
  qint64 dotsPerMeterX = 0;  // 0 in the OS/2 header
  qint64 dotsPerMeterY = 0;

  bool IsOs2() const { return infoSize == 12; }
  bool IsWindows() const { return infoSize >= 40; }
};

// The headers of BMP bytes (starting "BM"); nothing when the bytes are too short to hold them.
// A header of another size (neither OS/2 nor Windows) comes back with only its sizes filled.
std::optional<BmpHeader> ReadBmpHeader(const QByteArray& bytes);

}  // namespace voxa
