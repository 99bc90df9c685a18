#pragma once
// What every window is handed: the shared state and the seams to the outside world.
#include "shell/AppState.h"
#include "shell/Dialogs.h"

struct UiContext {
  AppState& state;
  Dialogs& dialogs;
};
