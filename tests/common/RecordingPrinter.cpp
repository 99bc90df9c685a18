#include "common/RecordingPrinter.h"

namespace voxa {

Status RecordingPrinter::Print(const ReportPages& pages) {
  printed.push_back(pages);
  return Status::Ok();
}

}  // namespace voxa
