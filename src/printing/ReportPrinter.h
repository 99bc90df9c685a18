#pragma once
// The printer seam: where printed reports go. The real one is the system's default printer
// (CUPS through Qt PrintSupport); tests of windows that print use a recording double, and
// the real one is tested against a real CUPS queue.
#include <QString>
#include <memory>

#include "base/Result.h"
#include "printing/ProfileChart.h"
#include "printing/ReportPages.h"

class QWidget;

namespace voxa {

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // The name of the printer reports go to, or empty when no printer is set up.
  virtual QString DefaultPrinterName() = 0;
  // Prints one report as one print job: each report page starts a new printer page; the
  // profile chart, when given, follows on one more page.
  virtual Status Print(const ReportPages& pages, const ProfileChart* profile) = 0;
};

// The default printer of the system; Courier New 11.5 pt.
std::shared_ptr<ReportPrinter> MakeSystemReportPrinter();

}  // namespace voxa
