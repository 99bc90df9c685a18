/*
 * Runs the desktop program: hands off to an instance already running, settles the program folder,
 * builds the state, dialogs and main menu, and enters the event loop once start-up succeeds.
 */
#include "shell/DesktopProgram.h"

#include <QApplication>

#include "base/AppState.h"
#include "base/ProgramFolder.h"
#include "shell/SelectDataFolder.h"
#include "shell/SingleInstance.h"
#include "shell/StartUp.h"
#include "shell/frmMainMenu.h"
#include "widgets/Dialogs.h"

namespace voxa {

int RunDesktopProgram(QApplication& app, const std::function<void(frmMainMenu&)>& started) {
  QApplication::setApplicationName(kAppTitle);

  SingleInstance instance;
  // A second start asks the running instance to come forward and ends at once with status 0.
  if (instance.AskRunningInstanceToRaise()) {
    QApplication::setApplicationName("VOXA duplicate instance.");
    return 0;
  }
  instance.Listen();

  QtDialogs dialogs;
  auto named = ProgramDirArgument(QApplication::arguments());
  // An unusable program-folder argument skips the folder decision and is reported as that
  // decision's error.
  auto folder =
      named ? DecideProgramFolder(ProgramFolderRequestFor(*named)) : Result<ProgramFolderChoice>(named.error());
  if (!folder) {
    dialogs.Critical(nullptr, folder.error().message);
    return 1;
  }
  // An older release's copies replaced, a table reset by a new sheet layout: said once.
  for (const QString& note : folder->notes) dialogs.Info(nullptr, note);
  AppState state(folder->path);
  UiContext ui{state, dialogs};
  frmMainMenu mainMenu(ui);
  QObject::connect(&instance, &SingleInstance::RaiseRequested, &mainMenu, [&mainMenu] {
    // Clears only the minimized flag, keeping any maximized state, before the window is shown and
    // raised.
    mainMenu.setWindowState((mainMenu.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    mainMenu.showNormal();
    mainMenu.raise();
    mainMenu.activateWindow();
    qInfo("VOXA: brought to the front by a second start");
  });
  mainMenu.onExit = [] { QApplication::quit(); };
  mainMenu.onSelectDataDrive = [&] {
    if (SelectDataFolder(ui, &mainMenu, false) == FolderOutcome::EndProgram) QApplication::quit();
  };

  const QString installedFiles = folder->kind == ProgramFolderKind::PerUser ? folder->shippedDir : QString();
  // A start-up that does not finish ends with status 0 before the event loop runs.
  if (!StartUp(ui, mainMenu, installedFiles)) return 0;
  if (started) started(mainMenu);
  return app.exec();
}

}  // namespace voxa
