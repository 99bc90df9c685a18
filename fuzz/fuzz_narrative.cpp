// The narrative reader over any bytes as a scale's narrative file and as the invalid-test text.
#include "FuzzSupport.h"
#include "scoring/NarrativeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace voxa;
  const QString path = fuzz::WriteInput(QStringLiteral("VOXAVA.TXT"), data, size);
  for (const char* section : {"LOW RISK", "MEDIUM-LOW", "MEDIUM-HIGH", "PROBLEM RISK", "MAXIMUM-LOW", "MAXIMUM-HIGH"})
    (void)ReadNarrativeSection(path, QString::fromLatin1(section));
  (void)ReadInvalidTestText(path);
  return 0;
}
