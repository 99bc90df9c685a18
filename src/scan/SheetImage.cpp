#include "scan/SheetImage.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <vector>

#include "base/FileIO.h"
#include "scan/BmpMarks.h"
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

// True when decoding an image of `size` would pass the decoders' memory limit, which they
// report only as unreadable data.
bool TooLargeToRead(QSize size, QImage::Format format) {
  const int limitMb = QImageReader::allocationLimit();
  if (!size.isValid() || limitMb <= 0) return false;
  const int depth =
      format == QImage::Format_Invalid ? 32 : std::max(int(QImage::toPixelFormat(format).bitsPerPixel()), 1);
  const double bytes = (double(size.width()) * depth + 31) / 32 * 4 * double(size.height());
  return bytes > double(limitMb) * 1024 * 1024;
}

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
// average of the pixels it covers.
template <typename Pixels, typename LineAt>
QImage Resample(QSize in, const LineAt& lineAt, PageResolution from) {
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

QImage ResampleTo100Dpi(const QImage& page, PageResolution from) {
  if (page.isNull() || SizeAt100Dpi(page.size(), from) == page.size()) return page;
  const QImage in = page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32
                        ? page
                        : page.convertToFormat(QImage::Format_RGB32);
  return Resample<RgbPixels>(
      in.size(), [&in](int y) { return in.constScanLine(y); }, from);
}

namespace {
QString CannotRead(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read the image file '%1': %2").arg(path, reason);
}

// The file's bytes, refused when they are not all there.
Result<QByteArray> WholeImageFile(const QString& path) {
  auto bytes = ReadWholeFile(path, QStringLiteral("the image file"));
  if (!bytes) return bytes.error();
  if (const QString reason = IncompleteImageReason(*bytes); !reason.isEmpty())
    return MakeError(CannotRead(path, reason), ErrorKind::BadData);
  return bytes;
}

Result<QImage> DecodeSheetImage(QByteArray& bytes, const QString& path) {
  const auto unreadable = [&](const QString& reason) {
    return MakeError(CannotRead(path, reason), ErrorKind::BadData);
  };
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  const auto tooLarge = [&] {
    return unreadable(QStringLiteral("the image is too large (%1 by %2 pixels, over the limit of %3 MB)")
                          .arg(QString::number(size.width()), QString::number(size.height()),
                               QString::number(QImageReader::allocationLimit())));
  };
  if (TooLargeToRead(size, reader.imageFormat())) return tooLarge();
  // A fresh buffer cleared before decoding: a decoder that leaves lines unwritten must never
  // show what an earlier sheet left in that memory.
  QImage image;
  if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
    image = QImage(size, reader.imageFormat());
    if (!image.isNull()) image.fill(0);
  }
  if (!reader.read(&image) || image.isNull()) {
    // Some decoders turn a page into 32-bit pixels and only then meet the limit.
    if (TooLargeToRead(size, QImage::Format_Invalid)) return tooLarge();
    return unreadable(reader.errorString());
  }
  auto resolution = LegalPageResolution(image.size(), image.dotsPerMeterX() / kInchesPerMeter,
                                        image.dotsPerMeterY() / kInchesPerMeter);
  if (!resolution)
    return MakeError(
        QStringLiteral("The image file '%1' is not an answer sheet page. %2").arg(path, resolution.error().message),
        ErrorKind::BadData);
  QImage page = ResampleTo100Dpi(image, *resolution);
  if (page.isNull()) return MakeError(QStringLiteral("Not enough memory to resample '%1'.").arg(path));
  return page;
}

// A 24-bit BMP read without a colour copy of the whole page: its resolution when it is a
// legal page, else nothing (the general decoding then says what is wrong).
struct BmpPage {
  Bmp24Header header;
  PageResolution resolution;
  bool at100 = false;
};
std::optional<BmpPage> LegalBmp24Page(const QByteArray& bytes) {
  const auto header = ReadBmp24Header(bytes);
  if (!header) return std::nullopt;
  const QSize size(header->width, header->height);
  const auto resolution =
      LegalPageResolution(size, header->dotsPerMeterX / kInchesPerMeter, header->dotsPerMeterY / kInchesPerMeter);
  if (!resolution) return std::nullopt;
  return BmpPage{*header, *resolution, SizeAt100Dpi(size, *resolution) == size};
}

Result<QImage> ResampledBmp(const QByteArray& bytes, const BmpPage& bmp, const QString& path) {
  QImage page = Resample<BgrPixels>(
      QSize(bmp.header.width, bmp.header.height), [&](int y) { return Bmp24Line(bytes, bmp.header, y); },
      bmp.resolution);
  if (page.isNull()) return MakeError(QStringLiteral("Not enough memory to resample '%1'.").arg(path));
  return page;
}
}  // namespace

Result<QImage> LoadSheetImageFile(const QString& path) {
  auto bytes = WholeImageFile(path);
  if (!bytes) return bytes.error();
  if (const auto bmp = LegalBmp24Page(*bytes); bmp && !bmp->at100) return ResampledBmp(*bytes, *bmp, path);
  return DecodeSheetImage(*bytes, path);
}

Result<QImage> LoadPreparedSheetFile(const QString& path) {
  auto bytes = WholeImageFile(path);
  if (!bytes) return bytes.error();
  if (const auto bmp = LegalBmp24Page(*bytes)) {
    if (!bmp->at100) {
      auto page = ResampledBmp(*bytes, *bmp, path);
      if (!page) return page.error();
      return PrepareScanImage(*page);
    }
    QImage marks = Bmp24ToMarks(*bytes, bmp->header);
    if (marks.isNull()) return MakeError(QStringLiteral("Not enough memory to read '%1'.").arg(path));
    return marks;
  }
  auto page = DecodeSheetImage(*bytes, path);
  if (!page) return page.error();
  return PrepareScanImage(*page);
}

}  // namespace voxa
