#pragma once
// The scanner seam: the devices that can acquire a page, and one page from one of them with
// the answer sheet's settings. Both calls block (a network backend takes seconds to answer,
// a scan longer), so windows run them off their own thread; a stop request ends a running
// acquisition with the cancelled status.
#include <QImage>
#include <QString>
#include <stop_token>
#include <vector>

#include "base/Result.h"

namespace voxa {

// Outcomes of a scanner call, numbered as the SANE standard numbers them; a failed call's
// Error carries one in `code` and the scanner's own words for it in `message`.
enum class ScanStatus {
  Good = 0,
  Unsupported = 1,
  Cancelled = 2,
  DeviceBusy = 3,
  Invalid = 4,
  Eof = 5,
  Jammed = 6,
  NoDocs = 7,
  CoverOpen = 8,
  IoError = 9,
  NoMem = 10,
  AccessDenied = 11,
  NoDevice = 1000,  // the chosen device is no longer there
};

inline Error ScanError(ScanStatus status, QString message) {
  return MakeError(std::move(message), ErrorKind::Other, static_cast<int>(status));
}

struct ScannerDevice {
  QString name;  // what the device is opened by
  QString vendor;
  QString model;
  bool local = true;
};

// The sheet's settings: colour, 8 bits a sample, a legal page (8.5 by 14 inches) from the top
// left corner of the bed, 100 dots per inch.
struct ScanSheetSettings {
  static constexpr double kWidthInches = 8.5;
  static constexpr double kHeightInches = 14.0;
  static constexpr int kDpi = 100;
};

struct ScannedPage {
  QImage image;       // as the device delivered it
  double dpiX = 100;  // the resolution it was scanned at
  double dpiY = 100;
  bool sheetFits = true;  // false when the bed is shorter or narrower than the sheet
};

class Scanner {
 public:
  virtual ~Scanner() = default;
  // Every device, the local ones first.
  virtual Result<std::vector<ScannerDevice>> Devices(std::stop_token stop) = 0;
  // One page from `device`. A stop request ends it with ScanStatus::Cancelled.
  virtual Result<ScannedPage> Acquire(const QString& device, std::stop_token stop) = 0;
};

}  // namespace voxa
