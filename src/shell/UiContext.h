#pragma once
// What every window is handed: the shared state and the seams to the outside world.
#include <memory>

#include "scoring/ReportPrinter.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"

struct UiContext {
  AppState& state;
  Dialogs& dialogs;
  // Where printed reports go; the system's default printer unless a test hands in another.
  std::shared_ptr<ReportPrinter> printer = MakeSystemReportPrinter();
};
