#include "printing/ReportPainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "base/FileIO.h"
#include "printing/ProfilePainter.h"

namespace voxa {

QFont ReportFont() {
  QFont font("Courier New");
  font.setPointSizeF(11.5);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  return font;
}

Status PaintReport(QPagedPaintDevice& device, const ReportPages& pages, const ProfileChart* profile) {
  QPainter painter;
  if (!painter.begin(&device)) return MakeError("The print job could not be started.");
  const QFont font(ReportFont(), &device);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &device);
  const double pageHeight = device.height();  // the printable area, in device pixels
  // The font's own line spacing, tightened (down to one em, where the glyphs still stand
  // clear of each other) for a report page with more lines than the sheet holds at full
  // spacing; a page longer still goes on on the next sheet.
  const double naturalPitch = metrics.lineSpacing();
  const double lineHeight = metrics.ascent() + metrics.descent();
  const double minimumPitch = std::min(naturalPitch, font.pointSizeF() * device.logicalDpiY() / 72.0);
  bool firstDevicePage = true;
  for (const QStringList& page : pages) {
    if (!firstDevicePage && !device.newPage()) return MakeError("The printer could not start a new page.");
    firstDevicePage = false;
    double pitch = naturalPitch;
    const qsizetype lines = page.size();
    if (lines > 1 && (lines - 1) * pitch + lineHeight > pageHeight)
      pitch = std::max(minimumPitch, (pageHeight - lineHeight) / (lines - 1));
    double top = 0;  // of the next line
    for (const QString& line : page) {
      if (top > 0 && top + lineHeight > pageHeight + 0.5) {
        if (!device.newPage()) return MakeError("The printer could not start a new page.");
        top = 0;
      }
      painter.drawText(QPointF(0, top + metrics.ascent()), line);
      top += pitch;
    }
  }
  if (profile) {
    if (!device.newPage()) return MakeError("The printer could not start a new page.");
    PaintProfile(painter, QRectF(0, 0, device.width(), device.height()), *profile);
  }
  if (!painter.end()) return MakeError("The print job could not be finished.");
  return Status::Ok();
}

Status SaveReportPdf(const QString& path, const ReportPages& pages, const ProfileChart* profile) {
  // Painted in memory, then written through the checked file helper.
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&file);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator("VOXA");
    writer.setResolution(1200);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kReportMarginPoints, kReportMarginPoints, kReportMarginPoints, kReportMarginPoints),
                    QPageLayout::Point));
    if (Status s = PaintReport(writer, pages, profile); !s) return s;
  }
  return WriteFileAtomically(path, file.data(), QStringLiteral("the PDF file"));
}

}  // namespace voxa
