#include "scan/SheetImage.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cmath>
#include <memory>
#include <vector>

#include "base/FileIO.h"
#include "scan/BmpMarks.h"
#include "scan/DecoderWarnings.h"
#include "scan/ImageCompleteness.h"
#include "scan/PrepareScanImage.h"
#include "scan/Scanner.h"

namespace voxa {
namespace {

constexpr double kInchesPerMeter = 1 / 0.0254;
// How far a page may be off a legal sheet's measures and still be one: a few pixels that a
// scanner or copier trims or adds at its edges.
constexpr double kLegalTolerance = 0.02;

bool Near(double value, double target) { return std::abs(value / target - 1) <= kLegalTolerance; }

bool IsLegalSheet(double widthInches, double heightInches) {
  return Near(widthInches, ScanSheetSettings::kWidthInches) && Near(heightInches, ScanSheetSettings::kHeightInches);
}

// Source pixels [first, last) that output pixel `i` of `outSize` covers.
struct Span {
  int first, last;
};
std::vector<Span> Spans(int inSize, int outSize) {
  std::vector<Span> spans(outSize);
  for (int i = 0; i < outSize; ++i) {
    const int first = static_cast<int>(qint64(i) * inSize / outSize);
    const int last = static_cast<int>(qint64(i + 1) * inSize / outSize);
    spans[i] = {first, std::max(first + 1, last)};
  }
  return spans;
}

// The largest page read: a legal page at 600 dpi, a common copier setting, with the few pixels
// a scanner adds at its edges. Anything larger is refused before it is decoded, so that a small
// file that unpacks into a huge picture (a decompression bomb) costs nothing.
constexpr double kMaxDpi = 600;
constexpr int kMaxWidth = static_cast<int>(ScanSheetSettings::kWidthInches * kMaxDpi * (1 + kLegalTolerance) + 1);
constexpr int kMaxHeight = static_cast<int>(ScanSheetSettings::kHeightInches * kMaxDpi * (1 + kLegalTolerance) + 1);
constexpr qint64 kMaxPixels = qint64(kMaxWidth) * kMaxHeight;

bool TooLargeToRead(QSize size) { return size.isValid() && qint64(size.width()) * size.height() > kMaxPixels; }

// While it lives, the decoders may allocate the largest page in 32-bit pixels (the form most of
// them decode into) and no more; Qt's own default is too small for 600 dpi.
class SheetAllocationLimit {
 public:
  SheetAllocationLimit() : previous_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(static_cast<int>(kMaxPixels * 4 / (1024 * 1024) + 1));
  }
  ~SheetAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
  SheetAllocationLimit(const SheetAllocationLimit&) = delete;
  SheetAllocationLimit& operator=(const SheetAllocationLimit&) = delete;

 private:
  int previous_;
};

}  // namespace

Result<PageResolution> LegalPageResolution(QSize pixels, double storedDpiX, double storedDpiY) {
  if (pixels.width() <= 0 || pixels.height() <= 0) return MakeError("The image is empty.", ErrorKind::BadData);
  if (storedDpiX > 0 && storedDpiY > 0 && IsLegalSheet(pixels.width() / storedDpiX, pixels.height() / storedDpiY))
    return PageResolution{storedDpiX, storedDpiY};
  const double dpi = pixels.width() / ScanSheetSettings::kWidthInches;
  if (IsLegalSheet(ScanSheetSettings::kWidthInches, pixels.height() / dpi)) return PageResolution{dpi, dpi};
  return MakeError(QStringLiteral("The image is %1 by %2 pixels: that is not a whole legal page (8.5 by 14 "
                                  "inches). Scan the answer sheet as one legal page.")
                       .arg(pixels.width())
                       .arg(pixels.height()),
                   ErrorKind::BadData);
}

namespace {
// The three channels of a pixel side by side in one word, 21 bits each: room for the sum of
// 8,000 pixels, far more than one new pixel covers at any scanner's resolution.
constexpr quint64 kLane = (1u << 21) - 1;
constexpr quint64 Packed(quint64 red, quint64 green, quint64 blue) { return (red << 42) | (green << 21) | blue; }

// Lines of 32-bit pixels (a decoded page) and of 3 bytes blue, green, red (a 24-bit BMP file).
struct RgbPixels {
  static quint64 At(const uchar* line, int x) {
    const QRgb px = reinterpret_cast<const QRgb*>(line)[x];
    return Packed(qRed(px), qGreen(px), qBlue(px));
  }
};
struct BgrPixels {
  static quint64 At(const uchar* line, int x) {
    const uchar* px = line + 3 * x;
    return Packed(px[2], px[1], px[0]);
  }
};

QSize SizeAt100Dpi(QSize in, PageResolution from) {
  const double want = ScanSheetSettings::kDpi;
  return {std::max(1, static_cast<int>(std::lround(in.width() * want / from.dpiX))),
          std::max(1, static_cast<int>(std::lround(in.height() * want / from.dpiY)))};
}

// The page of `in` pixels whose line y starts at lineAt(y), at 100 dpi: each new pixel the
// average of the pixels it covers. Lines are asked for from the top down. Null when there is no
// memory for the page or lineAt gives no line.
template <typename Pixels, typename LineAt>
QImage Resample(QSize in, LineAt&& lineAt, PageResolution from) {
  const QSize size = SizeAt100Dpi(in, from);
  const int outW = size.width(), outH = size.height();
  QImage out(size, QImage::Format_RGB32);
  if (out.isNull()) return {};
  const int dotsPerMeter = static_cast<int>(std::lround(ScanSheetSettings::kDpi * kInchesPerMeter));
  out.setDotsPerMeterX(dotsPerMeter);
  out.setDotsPerMeterY(dotsPerMeter);

  const std::vector<Span> cols = Spans(in.width(), outW);
  const std::vector<Span> rows = Spans(in.height(), outH);
  std::vector<quint64> sums(static_cast<size_t>(outW));
  std::vector<double> perColumn(static_cast<size_t>(outW));
  for (int ox = 0; ox < outW; ++ox) perColumn[ox] = 1.0 / (cols[ox].last - cols[ox].first);
  for (int oy = 0; oy < outH; ++oy) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = rows[oy].first; y < rows[oy].last; ++y) {
      const uchar* line = lineAt(y);
      if (!line) return {};
      for (int ox = 0; ox < outW; ++ox) {
        quint64 sum = 0;
        for (int x = cols[ox].first; x < cols[ox].last; ++x) sum += Pixels::At(line, x);
        sums[ox] += sum;
      }
    }
    auto* outLine = reinterpret_cast<QRgb*>(out.scanLine(oy));
    const double perRow = 1.0 / (rows[oy].last - rows[oy].first);
    for (int ox = 0; ox < outW; ++ox) {
      const double perPixel = perRow * perColumn[ox];  // a multiplication costs less than 3 divisions
      const quint64 s = sums[ox];
      const auto mean = [&](int shift) { return static_cast<int>(((s >> shift) & kLane) * perPixel + 0.5); };
      outLine[ox] = qRgb(mean(42), mean(21), mean(0));
    }
  }
  return out;
}
}  // namespace

namespace {
// The lines of a page in 32-bit pixels. A page of another form (1-bit, grey, 24-bit) is
// converted a band of lines at a time, never whole: a 1-bit page at 600 dpi would take eight
// times its size in memory.
class Rgb32Lines {
 public:
  explicit Rgb32Lines(const QImage& page)
      : page_(page), direct_(page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32) {}

  const uchar* operator()(int y) {
    if (direct_) return page_.constScanLine(y);
    if (y < first_ || y >= first_ + band_.height()) {
      constexpr int kBandLines = 64;
      const int count = std::min(kBandLines, page_.height() - y);
      QImage view(page_.constScanLine(y), page_.width(), count, page_.bytesPerLine(), page_.format());
      view.setColorTable(page_.colorTable());
      band_ = QImage();  // the old band first, so that two never live together
      band_ = view.convertToFormat(QImage::Format_RGB32);
      if (band_.isNull()) return nullptr;
      first_ = y;
    }
    return band_.constScanLine(y - first_);
  }

 private:
  const QImage& page_;
  const bool direct_;
  QImage band_;
  int first_ = 0;
};
}  // namespace

QImage ResampleTo100Dpi(const QImage& page, PageResolution from) {
  if (page.isNull() || SizeAt100Dpi(page.size(), from) == page.size()) return page;
  Rgb32Lines lines(page);
  return Resample<RgbPixels>(page.size(), lines, from);
}

namespace {
QString CannotRead(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read the image file '%1': %2").arg(path, reason);
}

Error NoMemory(const QString& path) { return MakeError(QStringLiteral("Not enough memory to read '%1'.").arg(path)); }

// The first bytes of a file: all a BMP's headers hold, so that a BMP page is never read whole.
constexpr qint64 kHeadBytes = 4096;

// The start of an image file with the size of the whole, refused when its headers announce more
// than the file holds.
struct ImageFileHead {
  QByteArray bytes;
  qint64 fileSize = 0;
};
Result<ImageFileHead> ReadImageFileHead(const QString& path) {
  ImageFileHead head;
  auto bytes = ReadWholeFile(path, QStringLiteral("the image file"), kHeadBytes, &head.fileSize);
  if (!bytes) return bytes.error();
  head.bytes = std::move(*bytes);
  if (head.bytes.startsWith("BM"))
    if (const QString reason = IncompleteImageReason(head.bytes, head.fileSize); !reason.isEmpty())
      return MakeError(CannotRead(path, reason), ErrorKind::BadData);
  return head;
}

// The file's bytes, refused when they are not all there.
Result<QByteArray> WholeImageFile(const QString& path, const ImageFileHead& head) {
  QByteArray bytes = head.bytes;
  if (head.fileSize > bytes.size()) {
    auto whole = ReadWholeFile(path, QStringLiteral("the image file"));
    if (!whole) return whole.error();
    bytes = std::move(*whole);
  }
  if (const QString reason = IncompleteImageReason(bytes); !reason.isEmpty())
    return MakeError(CannotRead(path, reason), ErrorKind::BadData);
  return bytes;
}

Error TooLarge(const QString& path, QSize size) {
  return MakeError(CannotRead(path, QStringLiteral("the image is too large (%1 by %2 pixels; an answer sheet is read "
                                                   "at up to %3 dpi, a legal page of %4 by %5 pixels)")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(kMaxDpi)
                                        .arg(std::lround(ScanSheetSettings::kWidthInches * kMaxDpi))
                                        .arg(std::lround(ScanSheetSettings::kHeightInches * kMaxDpi))),
                   ErrorKind::BadData);
}

// The checked file opened again for decoding, so that its bytes and the decoded page are never
// held together (at 600 dpi each is large). Refused when it is no longer the regular file of the
// size that was checked.
Result<std::unique_ptr<QFile>> ReopenCheckedFile(const QString& path, qint64 checkedSize) {
  // O_NONBLOCK: a FIFO put in the file's place must not make the open wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return MakeError(CannotRead(path, QString::fromLocal8Bit(strerror(err))), ErrorKindFromErrno(err), err);
  }
  struct stat st {};
  auto file = std::make_unique<QFile>();
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != checkedSize ||
      !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return MakeError(CannotRead(path, QStringLiteral("the file changed while it was read")), ErrorKind::BadData);
  }
  return file;
}

Result<QImage> DecodeSheetImage(QIODevice& device, const QString& path) {
  QImageReader reader(&device);
  const QSize size = reader.size();
  if (TooLargeToRead(size)) return TooLarge(path, size);
  // A fresh buffer cleared before decoding: a decoder that leaves lines unwritten must never
  // show what an earlier sheet left in that memory.
  QImage image;
  if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
    image = QImage(size, reader.imageFormat());
    if (image.isNull()) return NoMemory(path);
    image.fill(0);
  }
  const SheetAllocationLimit limit;
  const DecoderWarnings warnings;
  const bool read = reader.read(&image) && !image.isNull();
  if (!warnings.Damage().isEmpty())
    return MakeError(QStringLiteral("The image file '%1' is damaged: %2").arg(path, warnings.Damage()),
                     ErrorKind::BadData);
  if (!read) {
    // A decoder that did not tell the size first meets the bound only while it decodes.
    if (TooLargeToRead(reader.size())) return TooLarge(path, reader.size());
    return MakeError(CannotRead(path, reader.errorString()), ErrorKind::BadData);
  }
  if (TooLargeToRead(image.size())) return TooLarge(path, image.size());
  auto resolution = LegalPageResolution(image.size(), image.dotsPerMeterX() / kInchesPerMeter,
                                        image.dotsPerMeterY() / kInchesPerMeter);
  if (!resolution)
    return MakeError(
        QStringLiteral("The image file '%1' is not an answer sheet page. %2").arg(path, resolution.error().message),
        ErrorKind::BadData);
  QImage page = ResampleTo100Dpi(image, *resolution);
  if (page.isNull()) return NoMemory(path);
  return page;
}

// A 24-bit BMP read a band at a time: its resolution when it is a legal page, else nothing
// (the general decoding then says what is wrong).
struct BmpPage {
  Bmp24Header header;
  PageResolution resolution;
  bool at100 = false;
};
std::optional<BmpPage> LegalBmp24Page(const ImageFileHead& head) {
  const auto header = ReadBmp24Header(head.bytes, head.fileSize);
  if (!header) return std::nullopt;
  const QSize size(header->width, header->height);
  const auto resolution =
      LegalPageResolution(size, header->dotsPerMeterX / kInchesPerMeter, header->dotsPerMeterY / kInchesPerMeter);
  if (!resolution || TooLargeToRead(size)) return std::nullopt;
  return BmpPage{*header, *resolution, SizeAt100Dpi(size, *resolution) == size};
}

// The page at 100 dpi, or with `prepared` its mark image, from the lines of the file.
Result<QImage> ReadBmpPage(const QString& path, const BmpPage& bmp, bool prepared) {
  Bmp24Lines lines(path, bmp.header);
  QImage page;
  if (prepared && bmp.at100)
    page = Bmp24ToMarks(lines, bmp.header);
  else
    page = Resample<BgrPixels>(
        QSize(bmp.header.width, bmp.header.height), [&lines](int y) { return lines.Line(y); }, bmp.resolution);
  if (!lines.error().isEmpty()) return MakeError(CannotRead(path, lines.error()), ErrorKind::BadData);
  if (page.isNull()) return NoMemory(path);
  if (prepared && !bmp.at100) page = PrepareScanImage(page);
  if (page.isNull()) return NoMemory(path);
  return page;
}

Result<QImage> LoadSheet(const QString& path, bool prepared) {
  auto head = ReadImageFileHead(path);
  if (!head) return head.error();
  if (const auto bmp = LegalBmp24Page(*head); bmp && (prepared || !bmp->at100))
    return ReadBmpPage(path, *bmp, prepared);
  auto bytes = WholeImageFile(path, *head);
  if (!bytes) return bytes.error();
  Result<QImage> page = QImage();
  if (bytes->size() <= kHeadBytes) {
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    page = DecodeSheetImage(buffer, path);
  } else {
    auto file = ReopenCheckedFile(path, bytes->size());
    if (!file) return file.error();
    *bytes = QByteArray();
    page = DecodeSheetImage(**file, path);
  }
  if (!page || !prepared) return page;
  QImage marks = PrepareScanImage(*page);
  if (marks.isNull()) return NoMemory(path);
  return marks;
}
}  // namespace

Result<QImage> LoadSheetImageFile(const QString& path) { return LoadSheet(path, false); }

Result<QImage> LoadPreparedSheetFile(const QString& path) { return LoadSheet(path, true); }

}  // namespace voxa
