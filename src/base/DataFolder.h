#pragma once
// Opening a data folder: load its client file and prove the folder is writable.
#include "base/ClientStore.h"

namespace voxa {

inline constexpr const char* kWriteTestFileName = "checkWriteTest";

// Makes `path` the store's data folder, loads its clients and runs the write test.
// Errors carry a kind: NotFound (ask for another drive), PermissionDenied (write-protected).
Result<ClientLoadNotes> OpenDataFolder(ClientStore& store, const QString& path);

}  // namespace voxa
