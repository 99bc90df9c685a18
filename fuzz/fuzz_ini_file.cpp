// The INI reader over any bytes as VOXA.ini; a write of one key must leave the file readable
// and give back the value written.
#include <cstdlib>

#include "FuzzSupport.h"
#include "base/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace voxa;
  const IniFile ini(fuzz::WriteInput(QStringLiteral("VOXA.ini"), data, size));
  (void)ini.Read("Path", "SndPath", "c:");
  (void)ini.Read("Settings", "NumLock");
  (void)ini.Read("Options", "SystemDB");
  const QString value = QStringLiteral("/media/Jos\u00e9/data");
  if (Status s = ini.Write("Path", "FilePath", value); s) {
    if (ini.Read("Path", "FilePath") != value) std::abort();
  }
  return 0;
}
