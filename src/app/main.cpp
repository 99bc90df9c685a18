// The VOXA desktop program.
#include <QApplication>

#include "shell/DesktopProgram.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return voxa::RunDesktopProgram(app);
}
