// The data-file reader over any bytes as the scoring table file (voxab.txt).
#include "FuzzSupport.h"
#include "scoring/ScoringTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)voxa::ReadScoringTables(voxa::fuzz::WriteInput(QStringLiteral("voxab.txt"), data, size));
  return 0;
}
