#include "shell/StartUp.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>

#include "base/Inventory.h"
#include "base/ProgramFolder.h"
#include "shell/SelectDataFolder.h"
#include "shell/frmAbout.h"
#include "shell/frmMainMenu.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

bool StartUp(UiContext& ui, frmMainMenu& mainMenu, const QString& installedFilesDir) {
  AppState& state = ui.state;
  MouseWait();
  // Said now rather than at the first report or scan that could not be saved.
  if (Status s = CheckProgramFolderWritable(state.ProgramFolder); !s)
    ui.dialogs.Critical(nullptr, s.error().message);
  else if (Status w = state.settings.WriteSystemDB(state.ProgramFolder); !w)
    ui.dialogs.Critical(nullptr, w.error().message);
  state.SoundFolder = state.settings.GetINISndPath();

  mainMenu.setEnabled(false);
  frmAbout splash(ui);
  splash.Splash = true;
  splash.ShowModeless();
  // Sleep in an event loop until the fade is over: no core spins while it runs.
  if (!splash.FadeDone()) {
    QEventLoop fade;
    QObject::connect(&splash, &frmAbout::FadeFinished, &fade, &QEventLoop::quit);
    fade.exec();
  }

  MouseDefault();
  const bool firstStart = !installedFilesDir.isEmpty() && !state.settings.HasINIFilePath();
  const FolderOutcome outcome =
      firstStart ? FirstStartDataFolder(ui, &mainMenu, installedFilesDir) : SelectDataFolder(ui, &mainMenu, true);
  MouseWait();
  splash.close();
  if (outcome == FolderOutcome::EndProgram) {
    MouseDefault();
    return false;
  }

  mainMenu.setWindowTitle("VOXA");
  mainMenu.setEnabled(true);
  mainMenu.show();
  CenterForm(&mainMenu);
  // The keyboard goes to the main window: without a window manager nobody else gives it,
  // and the first-start window that had it is gone.
  mainMenu.activateWindow();
  mainMenu.Activate();

  state.NumLockAlwaysOn = state.settings.ReadNumLockSetting();
  mainMenu.numLockAction()->setChecked(state.NumLockAlwaysOn);
  state.UnloadOthersOnActivate = true;
  state.ItemSectionEnds = kItemSectionEnds;
  state.ItemSectionCount = 2;
  MouseDefault();
  return true;
}

}  // namespace voxa
