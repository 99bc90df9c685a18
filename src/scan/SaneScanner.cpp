/*
 * Reads one page from a SANE device. Acquire holds the scanner's mutex, initialises the library
 * once and opens the named device into a Device that closes it on every return. It then sets
 * colour mode, 8-bit depth, resolution, the sheet area and the caller's extra options in that
 * order, and reads back the resolution the device took. After sane_start, ReadPage gathers each
 * frame's bytes and StoreFrame paints them into one RGB32 image. A stop callback cancels a running
 * scan. Failures become ScanError values that carry the SANE status number.
 */
#include "scan/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <optional>

namespace voxa {
namespace {

// SaneError casts SANE status numbers straight into ScanStatus, so these values must match; a
// mismatch fails to compile.
static_assert(static_cast<int>(ScanStatus::Cancelled) == SANE_STATUS_CANCELLED);
static_assert(static_cast<int>(ScanStatus::Jammed) == SANE_STATUS_JAMMED);
static_assert(static_cast<int>(ScanStatus::NoDocs) == SANE_STATUS_NO_DOCS);
static_assert(static_cast<int>(ScanStatus::NoMem) == SANE_STATUS_NO_MEM);
static_assert(static_cast<int>(ScanStatus::AccessDenied) == SANE_STATUS_ACCESS_DENIED);

constexpr double kMmPerInch = 25.4;
// A bed this much shorter or narrower than the sheet still takes it whole.
constexpr double kFitToleranceMm = 1.0;

// The status number becomes the error code and the library's own words become its message.
Error SaneError(SANE_Status status) {
  return ScanError(static_cast<ScanStatus>(status), QString::fromUtf8(sane_strstatus(status)));
}

// One open device, closed on every way out.
class Device {
 public:
  explicit Device(SANE_Handle h) : h_(h) {}
  ~Device() { sane_close(h_); }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  SANE_Handle handle() const { return h_; }

  // The active option of this name, or -1.
  int Find(const char* name) const {
    // In SANE, option 0 holds the option count, so the search starts at 1 and stops at the first
    // index with no descriptor. Inactive or non-settable options are passed over, so callers treat
    // them as absent.
    for (int i = 1;; ++i) {
      const SANE_Option_Descriptor* d = sane_get_option_descriptor(h_, i);
      if (!d) return -1;
      if (d->name && qstrcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap))
        return i;
    }
  }
  const SANE_Option_Descriptor* Descriptor(int option) const { return sane_get_option_descriptor(h_, option); }

  // Numbers in the option's own unit, whether it is an integer or a fixed-point option.
  static SANE_Word ToWord(const SANE_Option_Descriptor* d, double v) {
    // For example, 300.0 becomes 300 shifted left 16 bits for a fixed option and 300 for an
    // integer one.
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v));
  }
  static double FromWord(const SANE_Option_Descriptor* d, SANE_Word w) {
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : static_cast<double>(w);
  }

  Status SetNumber(int option, double value) {
    const SANE_Option_Descriptor* d = Descriptor(option);
    // Strings, buttons and other types are left unchanged and report success.
    if (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED && d->type != SANE_TYPE_BOOL) return {};
    SANE_Word w = d->type == SANE_TYPE_BOOL ? (value != 0 ? SANE_TRUE : SANE_FALSE) : ToWord(d, value);
    return Set(option, &w);
  }
  std::optional<double> GetNumber(int option) const {
    const SANE_Option_Descriptor* d = Descriptor(option);
    // Only single-word numbers are read. An array option gives nothing, because w holds one word.
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word)) return {};
    SANE_Word w = 0;
    if (sane_control_option(h_, option, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD) return {};
    return FromWord(d, w);
  }
  Status SetString(int option, const QByteArray& value) {
    const SANE_Option_Descriptor* d = Descriptor(option);
    // The text is cut to leave room for a terminator within the option's size, then zero-padded to
    // at least that size. For size 8 and "Color", the buffer is the five letters plus three zeros.
    QByteArray buffer = value.left(std::max(0, d->size - 1));
    buffer.resize(std::max<qsizetype>(d->size, buffer.size() + 1), '\0');
    return Set(option, buffer.data());
  }
  // An option set from text, as its type reads it.
  Status SetFromText(int option, const QString& text) {
    const SANE_Option_Descriptor* d = Descriptor(option);
    switch (d->type) {
      case SANE_TYPE_STRING:
        return SetString(option, text.toUtf8());
      case SANE_TYPE_BOOL: {
        // Only "yes", "true" or "1" (any case, surrounding spaces ignored) sets the option; any
        // other text clears it.
        const QString t = text.trimmed().toLower();
        return SetNumber(option, (t == "yes" || t == "true" || t == "1") ? 1 : 0);
      }
      case SANE_TYPE_INT:
      case SANE_TYPE_FIXED:
        // Text that is not a number sets 0.
        return SetNumber(option, text.toDouble());
      case SANE_TYPE_BUTTON:
        // A button is pressed by setting it with no value.
        return Set(option, nullptr);
      default:
        return {};
    }
  }

 private:
  Status Set(int option, void* value) {
    // The info flags are not requested, so a value the backend rounded is only seen by reading it
    // back.
    const SANE_Status s = sane_control_option(h_, option, SANE_ACTION_SET_VALUE, value, nullptr);
    if (s != SANE_STATUS_GOOD) return SaneError(s);
    return {};
  }
  SANE_Handle h_;
};

void SetColourMode(Device& dev) {
  const int mode = dev.Find(SANE_NAME_SCAN_MODE);
  if (mode < 0) return;
  const SANE_Option_Descriptor* d = dev.Descriptor(mode);
  // Only a string option limited to a list is changed, and it is set to the device's own spelling
  // of colour, matched without case.
  if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
  for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
    if (QString::fromUtf8(*s).compare(SANE_VALUE_SCAN_MODE_COLOR, Qt::CaseInsensitive) == 0) {
      (void)dev.SetString(mode, *s);  // a device that refuses colour scans in what it has
      return;
    }
}

void SetDepth(Device& dev) {
  const int depth = dev.Find(SANE_NAME_BIT_DEPTH);
  if (depth >= 0) (void)dev.SetNumber(depth, 8);  // a device without 8 bits sends what it has
}

// Gives what an option accepts in the shape ChooseResolution takes: single values, or {min, max,
// step} with *isRange set.
std::vector<double> Offered(const SANE_Option_Descriptor* d, bool* isRange) {
  std::vector<double> values;
  *isRange = false;
  // A word list stores its length in element 0, so its values start at index 1.
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    for (int i = 1; i <= d->constraint.word_list[0]; ++i)
      values.push_back(Device::FromWord(d, d->constraint.word_list[i]));
  } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
    *isRange = true;
    const SANE_Range* r = d->constraint.range;
    values = {Device::FromWord(d, r->min), Device::FromWord(d, r->max), Device::FromWord(d, r->quant)};
  } else {
    *isRange = true;
    // An unconstrained option counts as a range from 1 to 1e6 with step 0, so any value is
    // allowed.
    values = {1, 1e6, 0};
  }
  return values;
}

// The resolution the device is set to (100 when it has no such option).
double ReadResolution(const Device& dev) {
  const int option = dev.Find(SANE_NAME_SCAN_RESOLUTION);
  const std::optional<double> taken = option < 0 ? std::nullopt : dev.GetNumber(option);
  // A resolution that cannot be read, or reads as zero or less, falls back to the sheet's dpi.
  return taken && *taken > 0 ? *taken : ScanSheetSettings::kDpi;
}

// Sets the resolution and returns the one the device took.
double SetResolution(Device& dev) {
  const int option = dev.Find(SANE_NAME_SCAN_RESOLUTION);
  if (option < 0) return ScanSheetSettings::kDpi;
  bool isRange = false;
  const std::vector<double> offered = Offered(dev.Descriptor(option), &isRange);
  (void)dev.SetNumber(option, SaneScanner::ChooseResolution(offered, isRange));
  // The device may round or refuse the value asked for, so the value it took is read back.
  return ReadResolution(dev);
}

// Sets the scan area to the sheet from the top left corner of the bed; false when the bed is
// smaller than the sheet (the area is then as much of the sheet as the bed holds).
bool SetSheetArea(Device& dev, double dpi) {
  // The tolerance is scaled to pixels when the option counts pixels. Only range-constrained
  // options can mark the sheet as not fitting. For example, a 14-inch height is 355.6 mm, so a bed
  // ending at 355 mm still fits but one ending at 350 mm does not.
  bool fits = true;
  const auto set = [&](const char* name, double mm) {
    const int option = dev.Find(name);
    if (option < 0) return;
    const SANE_Option_Descriptor* d = dev.Descriptor(option);
    const double scale = d->unit == SANE_UNIT_PIXEL ? dpi / kMmPerInch : 1.0;
    double value = mm * scale;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
      const double lo = Device::FromWord(d, d->constraint.range->min);
      const double hi = Device::FromWord(d, d->constraint.range->max);
      if (value > hi + kFitToleranceMm * scale) fits = false;
      value = std::clamp(value, lo, hi);
    }
    (void)dev.SetNumber(option, value);
  };
  set(SANE_NAME_SCAN_TL_X, 0);
  set(SANE_NAME_SCAN_TL_Y, 0);
  set(SANE_NAME_SCAN_BR_X, ScanSheetSettings::kWidthInches * kMmPerInch);
  set(SANE_NAME_SCAN_BR_Y, ScanSheetSettings::kHeightInches * kMmPerInch);
  return fits;
}

// The samples of one frame, turned into pixels of `image` (created on the first frame).
Status StoreFrame(const SANE_Parameters& p, const QByteArray& data, QImage& image) {
  if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0) return SaneError(SANE_STATUS_INVAL);
  if (p.depth != 1 && p.depth != 8 && p.depth != 16) return SaneError(SANE_STATUS_UNSUPPORTED);
  // Lines are counted from the bytes received, not p.lines, which is -1 when the length is
  // unknown. A partial last line is dropped by the integer division.
  const int lines = static_cast<int>(data.size() / p.bytes_per_line);
  if (lines <= 0) return SaneError(SANE_STATUS_IO_ERROR);
  // The first frame fixes the size, and later frames are clipped to it. Rows a later frame does
  // not reach keep the channels they already had, which are white where nothing came.
  if (image.isNull()) {
    image = QImage(p.pixels_per_line, lines, QImage::Format_RGB32);
    if (image.isNull()) return SaneError(SANE_STATUS_NO_MEM);
    image.fill(Qt::white);
  }
  const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
  const int width = std::min(p.pixels_per_line, image.width());
  // A 16-bit sample keeps its high byte, read in host byte order. A 1-bit sample is taken from the
  // most significant end of its byte, so index 10 is bit 5 of byte 1.
  const auto sample = [&](const uchar* line, int index) -> int {
    if (p.depth == 8) return line[index];
    if (p.depth == 16) return reinterpret_cast<const quint16*>(line)[index] >> 8;
    return (line[index / 8] >> (7 - index % 8)) & 1 ? 0 : 255;  // one bit: 1 is black
  };
  for (int y = 0; y < std::min(lines, image.height()); ++y) {
    const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The old pixel is read first so that a single-colour frame keeps the other channels set by
      // earlier frames.
      const QRgb px = out[x];
      switch (p.format) {
        case SANE_FRAME_GRAY: {
          const int v = sample(line, x);
          out[x] = qRgb(v, v, v);
          break;
        }
        case SANE_FRAME_RGB:
          out[x] = qRgb(sample(line, x * channels), sample(line, x * channels + 1), sample(line, x * channels + 2));
          break;
        case SANE_FRAME_RED:
          out[x] = qRgb(sample(line, x), qGreen(px), qBlue(px));
          break;
        case SANE_FRAME_GREEN:
          out[x] = qRgb(qRed(px), sample(line, x), qBlue(px));
          break;
        case SANE_FRAME_BLUE:
          out[x] = qRgb(qRed(px), qGreen(px), sample(line, x));
          break;
        default:
          return SaneError(SANE_STATUS_UNSUPPORTED);
      }
    }
  }
  return {};
}

// Reads the frames of one page after sane_start.
Result<QImage> ReadPage(Device& dev) {
  // For each frame: parameters, then sane_read into a 64 KiB chunk until EOF, appended to data. A
  // frame that is not the last needs another sane_start before the next parameters.
  QImage image;
  for (;;) {
    SANE_Parameters p;
    if (SANE_Status s = sane_get_parameters(dev.handle(), &p); s != SANE_STATUS_GOOD) return SaneError(s);
    QByteArray data;
    // The reserve is only a size hint, skipped when the device does not know the line count.
    if (p.lines > 0) data.reserve(qsizetype(p.lines) * p.bytes_per_line);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
      SANE_Int length = 0;
      const SANE_Status s = sane_read(dev.handle(), reinterpret_cast<SANE_Byte*>(chunk.data()),
                                      static_cast<SANE_Int>(chunk.size()), &length);
      // EOF ends this frame, not the page.
      if (s == SANE_STATUS_EOF) break;
      if (s != SANE_STATUS_GOOD) return SaneError(s);
      data.append(chunk.constData(), length);
    }
    if (Status s = StoreFrame(p, data, image); !s) return s.error();
    if (p.last_frame) return image;
    if (SANE_Status s = sane_start(dev.handle()); s != SANE_STATUS_GOOD) return SaneError(s);
  }
}

}  // namespace

SaneScanner::SaneScanner(Options extraOptions) : extraOptions_(std::move(extraOptions)) {}

SaneScanner::~SaneScanner() {
  // sane_exit runs only after a successful sane_init, and under the lock, so it cannot overlap a
  // running call.
  std::lock_guard lock(mutex_);
  if (initialised_) sane_exit();
}

// Must be called with mutex_ held. Only success is remembered, so a failed initialisation is tried
// again on the next call.
Status SaneScanner::EnsureInitialised() {
  if (initialised_) return {};
  SANE_Int version = 0;
  if (SANE_Status s = sane_init(&version, nullptr); s != SANE_STATUS_GOOD) return SaneError(s);
  initialised_ = true;
  return {};
}

double SaneScanner::ChooseResolution(const std::vector<double>& offered, bool isRange) {
  const double want = ScanSheetSettings::kDpi;
  if (offered.empty()) return want;
  // Range example: min 75, max 1200, step 50 gives ceil(25 / 50) = 1 step, so 125.
  if (isRange) {
    const double lo = offered[0], hi = offered.size() > 1 ? offered[1] : lo;
    const double step = offered.size() > 2 ? offered[2] : 0;
    if (hi < want) return hi;
    if (lo >= want) return lo;
    if (step <= 0) return want;
    // The 1e-9 keeps an exact multiple from rounding up a step: min 50, step 25 gives exactly 2
    // steps, so 100.
    return lo + std::ceil((want - lo) / step - 1e-9) * step;
  }
  // List example: {75, 150, 300} gives 150, and {50, 75} gives 75.
  std::optional<double> above, highest;
  for (double v : offered) {
    if (v == want) return want;
    if (v > want && (!above || v < *above)) above = v;
    if (!highest || v > *highest) highest = v;
  }
  return above ? *above : *highest;
}

Result<std::vector<ScannerDevice>> SaneScanner::Devices(std::stop_token stop) {
  std::lock_guard lock(mutex_);
  if (Status s = EnsureInitialised(); !s) return s.error();
  std::vector<ScannerDevice> devices;
  const auto add = [&](bool localOnly) -> Status {
    const SANE_Device** list = nullptr;
    if (SANE_Status s = sane_get_devices(&list, localOnly ? SANE_TRUE : SANE_FALSE); s != SANE_STATUS_GOOD)
      return SaneError(s);
    for (int i = 0; list && list[i]; ++i) {
      const QString name = QString::fromUtf8(list[i]->name);
      // A name already listed is skipped, so a device found in the local pass appears once, marked
      // local, even if the network pass reports it again.
      if (std::any_of(devices.begin(), devices.end(), [&](const ScannerDevice& d) { return d.name == name; })) continue;
      devices.push_back({name, QString::fromUtf8(list[i]->vendor), QString::fromUtf8(list[i]->model), localOnly});
    }
    return {};
  };
  // The local devices answer at once; the network ones may take seconds.
  if (Status s = add(true); !s) return s.error();
  // A stop requested after the local pass returns the devices found so far rather than an error.
  if (stop.stop_requested()) return devices;
  if (Status s = add(false); !s) return s.error();
  return devices;
}

Result<ScannedPage> SaneScanner::Acquire(const QString& deviceName, std::stop_token stop) {
  std::lock_guard lock(mutex_);
  if (Status s = EnsureInitialised(); !s) return s.error();
  SANE_Handle h = nullptr;
  if (SANE_Status s = sane_open(deviceName.toUtf8().constData(), &h); s != SANE_STATUS_GOOD) {
    // SANE reports an unknown device name as an invalid argument; mapping it to NoDevice shows the
    // no-data-source text.
    if (s == SANE_STATUS_INVAL) return ScanError(ScanStatus::NoDevice, QString::fromUtf8(sane_strstatus(s)));
    return SaneError(s);
  }
  // From here on, every return closes the device through dev's destructor.
  Device dev(h);
  ScannedPage page;
  SetColourMode(dev);
  SetDepth(dev);
  // The resolution is set first because pixel-unit areas are computed from the dpi the device
  // took.
  page.sheetFits = SetSheetArea(dev, SetResolution(dev));
  for (const auto& [name, value] : extraOptions_) {
    const int option = dev.Find(name.toUtf8().constData());
    if (option < 0) continue;
    // A value the device refuses ends the scan with that error, before anything is read.
    if (Status s = dev.SetFromText(option, value); !s) return s.error();
  }
  // Read again because the extra options may have changed the resolution.
  page.dpiX = page.dpiY = ReadResolution(dev);

  // sane_cancel may be called from any thread; the running read then ends as cancelled.
  std::stop_callback onStop(stop, [h] { sane_cancel(h); });
  // The stop callback is registered before sane_start and is destroyed before dev, so the handle
  // it captures stays open. If a stop was already requested, the callback ran on registration and
  // this check returns cancelled without starting.
  if (stop.stop_requested()) return SaneError(SANE_STATUS_CANCELLED);
  if (SANE_Status s = sane_start(h); s != SANE_STATUS_GOOD) {
    sane_cancel(h);
    return SaneError(s);
  }
  auto image = ReadPage(dev);
  sane_cancel(h);  // ends the scan, as the standard asks after the last frame
  if (!image) return image.error();
  // A stop that arrives after the last frame still reports cancelled, and the image is dropped.
  if (stop.stop_requested()) return SaneError(SANE_STATUS_CANCELLED);
  page.image = std::move(*image);
  return page;
}

// Each call gives a new scanner with no extra options; the library is initialised on its first
// use.
std::shared_ptr<Scanner> MakeSystemScanner() { return std::make_shared<SaneScanner>(); }

}  // namespace voxa
