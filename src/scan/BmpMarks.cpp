#include "scan/BmpMarks.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>

#include "scan/BmpHeader.h"
#include "scan/PrepareScanImage.h"

namespace voxa {

std::optional<Bmp24Header> ReadBmp24Header(const QByteArray& head, qint64 fileSize) {
  // The Windows header sizes; the old OS/2 one holds no resolution.
  constexpr qint64 kInfoSizes[] = {40, 52, 56, 108, 124};
  constexpr qint64 kUncompressed = 0;
  // Far beyond any scanned page; keeps the sums of the resampling in range.
  constexpr qint64 kMaxSide = 1 << 16;
  if (!head.startsWith("BM")) return std::nullopt;
  const auto h = ReadBmpHeader(head);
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
      header.dataOffset + header.lineBytes * header.height > fileSize)
    return std::nullopt;
  return header;
}

namespace {
// About a megabyte of lines a band: few reads, little memory at any resolution.
constexpr qint64 kBandBytes = 1 << 20;
}  // namespace

Bmp24Lines::Bmp24Lines(const QString& path, const Bmp24Header& header) : header_(header) {
  bandLines_ = static_cast<int>(
      std::clamp<qint64>(kBandBytes / std::max<qint64>(header.lineBytes, 1), 1, std::max(header.height, 1)));
  // O_NONBLOCK: a FIFO put in the file's place must not make the open wait for a writer.
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0)
    error_ = QString::fromLocal8Bit(strerror(errno));
  else if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
    error_ = QStringLiteral("it is not a regular file");
}

Bmp24Lines::~Bmp24Lines() {
  if (fd_ >= 0) ::close(fd_);
}

bool Bmp24Lines::ReadBand(int first) {
  const int count = std::min(bandLines_, header_.height - first);
  // The band's lines lie side by side in the file: from the top down, or from the bottom up.
  const qint64 firstInFile = header_.topDown ? first : header_.height - first - count;
  const qint64 bytes = count * header_.lineBytes;
  if (band_.size() < bytes) {
    band_ = QByteArray();  // the old band first, so that two never live together
    band_.resize(bytes);
    if (band_.size() < bytes) return false;
  }
  qint64 done = 0;
  const qint64 offset = header_.dataOffset + firstInFile * header_.lineBytes;
  while (done < bytes) {
    const ssize_t n = ::pread(fd_, band_.data() + done, size_t(bytes - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = QString::fromLocal8Bit(strerror(errno));
      return false;
    }
    if (n == 0) {
      error_ = QStringLiteral("the file is cut short (it ended while it was read)");
      return false;
    }
    done += n;
  }
  bandFirst_ = first;
  bandCount_ = count;
  return true;
}

const uchar* Bmp24Lines::Line(int y) {
  if (!error_.isEmpty() || y < 0 || y >= header_.height) return nullptr;
  if ((y < bandFirst_ || y >= bandFirst_ + bandCount_) && !ReadBand(y)) return nullptr;
  const int inBand = header_.topDown ? y - bandFirst_ : bandFirst_ + bandCount_ - 1 - y;
  return reinterpret_cast<const uchar*>(band_.constData()) + inBand * header_.lineBytes;
}

QImage Bmp24ToMarks(Bmp24Lines& lines, const Bmp24Header& header) {
  QImage out(header.width, header.height, QImage::Format_Grayscale8);
  if (out.isNull()) return {};
  const auto& toMark = ScanImage::BrightestChannelToMark();
  for (int y = 0; y < header.height; ++y) {
    const uchar* in = lines.Line(y);
    if (!in) return {};
    uchar* o = out.scanLine(y);
    for (int x = 0; x < header.width; ++x, in += 3) o[x] = toMark[std::max(in[0], std::max(in[1], in[2]))];
  }
  out.setDotsPerMeterX(header.dotsPerMeterX);
  out.setDotsPerMeterY(header.dotsPerMeterY);
  return out;
}

}  // namespace voxa
