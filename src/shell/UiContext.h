#pragma once
// What every window is handed: the shared state and the seams to the outside world.
#include <functional>
#include <memory>

#include "scoring/ReportPrinter.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/WindowRoutines.h"

struct UiContext {
  AppState& state;
  Dialogs& dialogs;
  // Where printed reports go; the system's default printer unless a test hands in another.
  std::shared_ptr<ReportPrinter> printer = MakeSystemReportPrinter();
  // The refusal beep of entry fields; tests count it.
  std::function<void()> beep = [] { Beep(); };
};
