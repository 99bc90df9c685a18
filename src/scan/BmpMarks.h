#pragma once
// The common scanned page, an uncompressed 24-bit BMP, turned straight into the mark image:
// each line of the file goes through the preparation table as it is read, with no full colour
// copy of the page in between. Gives the same image as decoding the file and preparing it.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace voxa {

struct Bmp24Header {
  int width = 0;
  int height = 0;
  bool topDown = false;  // lines stored from the top (a negative height in the header)
  qint64 dataOffset = 0;
  qint64 lineBytes = 0;  // each line padded to 4 bytes
  int dotsPerMeterX = 0;
  int dotsPerMeterY = 0;
};

// The header of a whole, uncompressed 24-bit BMP with its resolution stored; nothing for any
// other file, which the general decoder then reads.
std::optional<Bmp24Header> ReadBmp24Header(const QByteArray& bytes);

// Line y of the page (from the top) in the file whose header that is: 3 bytes a pixel, in the
// order blue, green, red.
inline const uchar* Bmp24Line(const QByteArray& bytes, const Bmp24Header& header, int y) {
  return reinterpret_cast<const uchar*>(bytes.constData()) + header.dataOffset +
         header.lineBytes * (header.topDown ? y : header.height - 1 - y);
}

// The mark image (8-bit grey, 0 or 255) of the file whose header that is, with its resolution.
// Null when there is not memory for it.
QImage Bmp24ToMarks(const QByteArray& bytes, const Bmp24Header& header);

}  // namespace voxa
