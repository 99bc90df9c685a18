#pragma once
// Writing the answers of a finished onscreen test when the data folder refuses them: the
// answers stay in memory until they are written, to the data folder (Retry) or to a copy of
// the client file in another folder, and are given up only when the user says so twice.
#include <QString>

#include "base/Result.h"

class QWidget;

namespace voxa {

class ClientStore;
struct UiContext;

enum class StoreOutcome {
  Written,      // in the data folder's client file
  CopyWritten,  // in a copy of the client file in another folder; not in the data folder
  Discarded,    // given up, twice confirmed
};

// Writes the current client's record; on failure asks until one of the outcomes is reached.
StoreOutcome StoreFinishedTest(UiContext& ui, QWidget* parent);

// A client file in `folder` holding the clients of `clients` up to the current one. A folder
// that already holds a client file is refused, so no other clients are overwritten.
Status WriteClientFileCopy(const ClientStore& clients, const QString& folder);

}  // namespace voxa
