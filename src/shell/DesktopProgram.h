#pragma once
// The desktop program from its application object to its end: one instance per user, the
// program folder, start-up and the main window's event loop.
#include <functional>

class QApplication;

namespace voxa {

class frmMainMenu;

// `started`, when given, is called once start-up has shown the main window (the start-up
// benchmark ends the program there). Returns the program's exit status.
int RunDesktopProgram(QApplication& app, const std::function<void(frmMainMenu&)>& started = {});

}  // namespace voxa
