#pragma once
// Test double of the printer seam: keeps every printed report instead of printing it, and
// hands out a prepared path when asked where to save a PDF.
#include <QString>
#include <optional>
#include <vector>

#include "printing/ReportPrinter.h"

namespace voxa {

class RecordingPrinter : public ReportPrinter {
 public:
  QString DefaultPrinterName() override { return name; }
  Status Print(const ReportPages& pages, const ProfileChart* profile) override;

  QString name = "RECORDER";         // empty: no printer set up
  std::vector<ReportPages> printed;  // one entry per print job, in order
  // The profile chart printed after each job's text, or nothing (same order as `printed`).
  std::vector<std::optional<ProfileChart>> profiles;
};

}  // namespace voxa
