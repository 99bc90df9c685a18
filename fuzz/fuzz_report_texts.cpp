// The data-file reader over any bytes as the report text file (voxarpt.txt).
#include "FuzzSupport.h"
#include "scoring/ScoringTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)voxa::ReadReportTexts(voxa::fuzz::WriteInput(QStringLiteral("voxarpt.txt"), data, size));
  return 0;
}
