#pragma once
// What every window is handed: the shared state and the seams to the outside world.
#include <functional>
#include <memory>

#include "base/AppState.h"
#include "printing/ReportPrinter.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

class Scanner;

struct UiContext {
  AppState& state;
  Dialogs& dialogs;
  // Where printed reports go; the system's default printer unless a test hands in another.
  std::shared_ptr<ReportPrinter> printer = MakeSystemReportPrinter();
  // Where answer sheets are scanned; the system's scanners (opened at the first scan) unless a
  // test hands in another.
  std::shared_ptr<Scanner> scanner = nullptr;
  // The refusal beep of entry fields; tests count it.
  std::function<void()> beep = [] { Beep(); };
};

}  // namespace voxa
