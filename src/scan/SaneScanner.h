#pragma once
// The scanner seam on the SANE library: the system's scanners as its configuration finds them.
#include <QString>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "scan/Scanner.h"

namespace voxa {

class SaneScanner : public Scanner {
 public:
  // Device options by name and value, set in this order after the sheet's settings before each
  // scan (for example the file a file-reading device delivers); a name the device lacks, or
  // whose option is not active, is skipped.
  using Options = std::vector<std::pair<QString, QString>>;
  explicit SaneScanner(Options extraOptions = {});
  ~SaneScanner() override;
  SaneScanner(const SaneScanner&) = delete;
  SaneScanner& operator=(const SaneScanner&) = delete;

  Result<std::vector<ScannerDevice>> Devices(std::stop_token stop) override;
  Result<ScannedPage> Acquire(const QString& device, std::stop_token stop) override;

  // The resolution chosen from what a device offers: 100 when offered, else the nearest
  // offered above 100, else the highest offered. `offered` lists single values; a range is
  // given as {min, max, step} with `isRange` (step 0: any value).
  static double ChooseResolution(const std::vector<double>& offered, bool isRange);

 private:
  Status EnsureInitialised();

  const Options extraOptions_;
  std::mutex mutex_;  // one SANE conversation at a time
  bool initialised_ = false;
};

// The system's scanners, opened when first used.
std::shared_ptr<Scanner> MakeSystemScanner();

}  // namespace voxa
