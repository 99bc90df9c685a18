#pragma once
// What a window test needs: a program folder with the built data, an empty data folder,
// the shared state, the scripted message boxes and a printer that records what is printed
// (so that no window test prints on a real printer).
#include <QTemporaryDir>

#include "common/Fixtures.h"
#include "common/RecordingPrinter.h"
#include "common/ScriptedDialogs.h"
#include "widgets/UiContext.h"

namespace voxa {

struct UiFixture {
  ProgramFolder program;
  QTemporaryDir dataDir;
  AppState state{program.path()};
  ScriptedDialogs dialogs;
  std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
  UiContext ui{state, dialogs};

  UiFixture() { ui.printer = printer; }

  // Writes the clients to the data folder and loads them as the current store.
  void LoadClients(const std::vector<ClientRecord>& clients) {
    if (!clients.empty()) WriteClientFile(dataDir.path(), clients);
    state.clients.SetDataFolder(dataDir.path());
    if (!state.clients.LoadClientFile().ok()) qFatal("fixture client file did not load");
  }
};

}  // namespace voxa
