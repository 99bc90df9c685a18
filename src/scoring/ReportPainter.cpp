/*
 * Draws report pages, each a list of text lines, onto a paged Qt paint device in a fixed-pitch
 * font, and saves them as an A4 PDF. SaveReportPdf opens a QSaveFile, puts a QPdfWriter over it
 * and passes the writer to PaintReport. The file is committed only when painting succeeded, and
 * cancelled otherwise, so a failed job leaves whatever was at the path untouched.
 */
#include "scoring/ReportPainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// Fixed pitch and no kerning give every character the same advance, which the report needs because
// its lines are laid out by column.
QFont ReportFont() {
  QFont font("Courier New");
  font.setPointSizeF(11.5);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  return font;
}

Status PaintReport(QPagedPaintDevice& device, const ReportPages& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return MakeError("The print job could not be started.");
  // Built against the device, so the point size resolves at the device's resolution rather than
  // the screen's.
  const QFont font(ReportFont(), &device);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Metrics taken on the same device, so line spacing and ascent are in the device pixels that
  // drawText uses.
  const QFontMetricsF metrics(font, &device);
  const double lineHeight = metrics.lineSpacing();
  const double pageHeight = device.height();  // the printable area, in device pixels
  bool firstDevicePage = true;
  for (const QStringList& page : pages) {
    // Every report page after the first starts a fresh sheet; the first uses the page the device
    // already opened.
    if (!firstDevicePage && !device.newPage()) return MakeError("The printer could not start a new page.");
    firstDevicePage = false;
    double y = 0;
    for (const QString& line : page) {
      // The `y > 0` test draws a line that is taller than the whole page instead of breaking
      // before it forever. With line height 50 and page height 120, lines go at y 0 and 50, and
      // the third (100 + 50 > 120) starts the next sheet.
      if (y + lineHeight > pageHeight && y > 0) {
        // A report page longer than the paper goes on on the next sheet.
        if (!device.newPage()) return MakeError("The printer could not start a new page.");
        y = 0;
      }
      // drawText places the baseline at the point, so the ascent is added to put the line's top at
      // y.
      painter.drawText(QPointF(0, y + metrics.ascent()), line);
      y += lineHeight;
    }
  }
  if (!painter.end()) return MakeError("The print job could not be finished.");
  return Status::Ok();
}

Status SaveReportPdf(const QString& path, const ReportPages& pages) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return MakeError(QStringLiteral("The PDF file '%1' cannot be written: %2").arg(path, file.errorString()),
                     ErrorKind::PermissionDenied);
  {
    // The writer is scoped to this block, so it is destroyed before the file is committed or
    // cancelled.
    QPdfWriter writer(&file);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator("VOXA");
    // At 1200 dots per inch, these dots are the device pixels in which PaintReport measures lines
    // and pages.
    writer.setResolution(1200);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kReportMarginPoints, kReportMarginPoints, kReportMarginPoints, kReportMarginPoints),
                    QPageLayout::Point));
    // The painting error is returned as it is, after the temporary output is discarded.
    if (Status s = PaintReport(writer, pages); !s) {
      file.cancelWriting();
      return s;
    }
  }
  if (!file.commit())
    return MakeError(QStringLiteral("The PDF file '%1' cannot be written: %2").arg(path, file.errorString()),
                     ErrorKind::PermissionDenied);
  return Status::Ok();
}
