#pragma once
// Draws report pages on a paged device (a printer or a PDF file) in "Courier New" 11.5 pt,
// or a metric-compatible monospace font where Courier New is absent. Each report page begins
// a new device page; a report page longer than the device page goes on on the next device
// page, so that no line is cut off at the bottom edge. A profile chart, when given, follows
// the text on a page of its own.
#include <QFont>

#include "base/Result.h"
#include "printing/ProfileChart.h"
#include "printing/ReportPages.h"

class QPagedPaintDevice;

namespace voxa {

QFont ReportFont();

// The margins every report page gets (points), within the device's own limits.
inline constexpr double kReportMarginPoints = 18.0;

// Needs a QGuiApplication (fonts). The device must not be painting yet.
Status PaintReport(QPagedPaintDevice& device, const ReportPages& pages, const ProfileChart* profile = nullptr);

// The report as a PDF file (A4), written through a temporary file so that a failed write
// leaves no half file. A new file is made readable by its owner only (it holds client data).
Status SaveReportPdf(const QString& path, const ReportPages& pages, const ProfileChart* profile = nullptr);

}  // namespace voxa
