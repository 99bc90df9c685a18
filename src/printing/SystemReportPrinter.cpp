// The real printer seam: the system's default printer through Qt PrintSupport (CUPS).
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/ReportPainter.h"
#include "printing/ReportPrinter.h"

namespace voxa {

namespace {
// Looks up the system's default printer afresh on each call; nothing is kept between calls.
class SystemReportPrinter : public ReportPrinter {
 public:
  QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinter().printerName(); }

  Status Print(const ReportPages& pages, const ProfileChart* profile) override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means no default printer, reported as NotFound rather than as a failed
    // job.
    if (info.isNull()) return MakeError("No printer is set up.", ErrorKind::NotFound);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName("VOXA report");
    printer.setCreator("VOXA");
    printer.setPageMargins(
        QMarginsF(kReportMarginPoints, kReportMarginPoints, kReportMarginPoints, kReportMarginPoints),
        QPageLayout::Point);
    // Failures from painting are prefixed with the printer's name.
    if (Status s = PaintReport(printer, pages, profile); !s)
      return MakeError(QStringLiteral("Printer '%1': %2").arg(info.printerName(), s.error().message));
    // Painting can finish while the printer has already refused or cancelled the job, so its state
    // is checked afterwards.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
      return MakeError(QStringLiteral("Printer '%1' did not accept the report.").arg(info.printerName()));
    return Status::Ok();
  }
};
}  // namespace

std::shared_ptr<ReportPrinter> MakeSystemReportPrinter() { return std::make_shared<SystemReportPrinter>(); }

}  // namespace voxa
