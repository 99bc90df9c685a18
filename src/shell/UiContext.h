#pragma once
// What every window is handed: the shared state and the seams to the outside world.
#include <functional>

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/WindowRoutines.h"

struct UiContext {
  AppState& state;
  Dialogs& dialogs;
  // The refusal beep of entry fields; tests count it.
  std::function<void()> beep = [] { Beep(); };
};
