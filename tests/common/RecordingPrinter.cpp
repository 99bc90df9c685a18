/*
 * Keeps each print job's pages, plus a copy of its profile chart or nothing, and always reports
 * success.
 */
#include "common/RecordingPrinter.h"

namespace voxa {

Status RecordingPrinter::Print(const ReportPages& pages, const ProfileChart* profile) {
  printed.push_back(pages);
  profiles.push_back(profile ? std::optional<ProfileChart>(*profile) : std::nullopt);
  return Status::Ok();
}

}  // namespace voxa
