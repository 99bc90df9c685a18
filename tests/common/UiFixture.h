#pragma once
// What a window test needs: a program folder with the built data, an empty data folder,
// the shared state and the scripted message boxes.
#include <QTemporaryDir>

#include "common/Fixtures.h"
#include "common/ScriptedDialogs.h"
#include "shell/UiContext.h"

struct UiFixture {
  ProgramFolder program;
  QTemporaryDir dataDir;
  AppState state{program.path()};
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};

  // Writes the clients to the data folder and loads them as the current store.
  void LoadClients(const std::vector<ClientRecord>& clients) {
    if (!clients.empty()) WriteClientFile(dataDir.path(), clients);
    state.clients.SetDataFolder(dataDir.path());
    if (!state.clients.LoadClientFile().ok()) qFatal("fixture client file did not load");
  }
};
