#pragma once
// Data folders the program makes for the user at the first start: an empty one of their own,
// or a copy of the shipped demo clients. Both hold minors' answers, so both are private.
#include <QString>

#include "base/Result.h"

namespace voxa {

// The data folder offered at the first start: ~/VOXA-data.
QString SuggestedDataFolder();
// Where the demo clients are copied: ~/VOXA-demo.
QString SuggestedDemoFolder();
// The shipped demo client file's folder within the shipped program files.
QString ShippedDemoFolder(const QString& shippedDir);

// Creates `path` (and missing parents) with mode 0700 whatever the umask, and an empty client
// file (0600) unless one is there. A folder that exists keeps its mode.
Status MakeDataFolder(const QString& path);
// MakeDataFolder, with the shipped demo client file copied in (0600) unless the folder has
// a client file already: a second choice of the demo opens the user's copy as it is now.
Status CopyDemoClients(const QString& shippedDemoFolder, const QString& path);

}  // namespace voxa
