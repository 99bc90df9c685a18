#include "common/RecordingPrinter.h"

namespace voxa {

Status RecordingPrinter::Print(const ReportPages& pages) {
  printed.push_back(pages);
  return Status::Ok();
}

QString RecordingPrinter::ChoosePdfPath(QWidget*, const QString& suggestedPath) {
  suggestedPdfPath = suggestedPath;
  return pdfPath;
}

}  // namespace voxa
