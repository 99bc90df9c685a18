// The client file loader over any bytes as DATA401.VOX.
#include <QFileInfo>

#include "FuzzSupport.h"
#include "base/ClientFile.h"
#include "base/Inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace voxa;
  const QString path = fuzz::WriteInput(QString::fromLatin1(ClientFile::kFileName), data, size);
  auto content = ClientFile::Load(QFileInfo(path).path(), kMaxClients);
  if (content) {
    // What the lists show is read from every record the loader kept.
    if (content->records.size() > size_t(kMaxClients)) __builtin_trap();
    for (const ClientRecord& record : content->records) (void)record.Name(), (void)record.Responses();
  }
  return 0;
}
