#pragma once
// The common scanned page, an uncompressed 24-bit BMP, read from its file a band of lines at a
// time: a page of any resolution never sits whole in memory. At 100 dpi each line goes straight
// through the preparation table into the mark image, with no colour copy of the page in between;
// that gives the same image as decoding the file and preparing it.
#include <QByteArray>
#include <QImage>
#include <QString>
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

// The header of a whole (`fileSize` bytes), uncompressed 24-bit BMP with its resolution stored,
// from the file's first bytes; nothing for any other file, which the general decoder then reads.
std::optional<Bmp24Header> ReadBmp24Header(const QByteArray& head, qint64 fileSize);

// The lines of such a file, read a band at a time from the top of the page down.
class Bmp24Lines {
 public:
  // Opens `path`, a regular file only; error() tells when it cannot.
  Bmp24Lines(const QString& path, const Bmp24Header& header);
  ~Bmp24Lines();
  Bmp24Lines(const Bmp24Lines&) = delete;
  Bmp24Lines& operator=(const Bmp24Lines&) = delete;

  // Line y of the page (from the top): 3 bytes a pixel, in the order blue, green, red. Null
  // when the file could not be read there (error() says why) or there is no memory for a band.
  const uchar* Line(int y);
  // Why the file could not be read; empty when it could.
  const QString& error() const { return error_; }

 private:
  bool ReadBand(int first);

  int fd_ = -1;
  Bmp24Header header_;
  int bandLines_ = 1;
  QByteArray band_;
  int bandFirst_ = 0;  // page lines [bandFirst_, bandFirst_ + bandCount_) are in band_
  int bandCount_ = 0;
  QString error_;
};

// The mark image (8-bit grey, 0 or 255) of the file, with its resolution. Null when there is not
// memory for it or the file could not be read (lines.error()).
QImage Bmp24ToMarks(Bmp24Lines& lines, const Bmp24Header& header);

}  // namespace voxa
