#include "shell/SelectDataFolder.h"

#include <QListWidget>

#include "base/DataFolder.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmMainMenu.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

QString NoTestInformationMessage(const QString& candidate) {
  return "No test information found on drive " + candidate.toUpper() + ", would you like to try another drive?";
}

FolderOutcome SelectDataFolder(UiContext& ui, frmMainMenu* mainMenu, bool atStartUp) {
  AppState& state = ui.state;
  bool useSetting = atStartUp;
  for (;;) {
    QString candidate;
    if (useSetting) {
      candidate = state.settings.GetINIFilePath();
    } else {
      frmDriveSelect drives(ui, mainMenu);
      // Escape or closing the window: the current data folder stays and nothing is asked.
      if (drives.exec() != QDialog::Accepted) return FolderOutcome::Left;
      candidate = drives.SelectedDrive;
    }
    useSetting = false;

    for (;;) {  // retries of a write-protected disk come back here
      MouseWait();
      auto opened = OpenDataFolder(state.clients, candidate);
      MouseDefault();
      if (opened) {
        if (Status s = state.settings.SaveINIFilePath(candidate); !s) ui.dialogs.Critical(mainMenu, s.error().message);
        for (const QString& note : opened->Messages())
          ui.dialogs.Message(mainMenu, note, MsgButtons::Ok, MsgIcon::Exclamation);
        if (mainMenu) {
          mainMenu->ForgetSelection();
          mainMenu->nameList()->clear();
          mainMenu->RefreshNameDisplay();
          mainMenu->menu().Button(1)->setEnabled(!state.clients.Full());
        }
        return FolderOutcome::Opened;
      }
      const Error& error = opened.error();
      if (error.kind == ErrorKind::NotFound) {
        if (ui.dialogs.Message(mainMenu, NoTestInformationMessage(candidate), MsgButtons::YesNo) == MsgAnswer::Yes)
          break;  // ask for another drive
        return FolderOutcome::EndProgram;
      }
      if (error.kind == ErrorKind::PermissionDenied) {
        const MsgAnswer a = ui.dialogs.Message(
            mainMenu, "Data disk write protected!\n\nSet the data disk to writable and replace in drive.",
            MsgButtons::OkCancel, MsgIcon::Critical, "Data Disk Error");
        if (a == MsgAnswer::Ok) continue;
        return FolderOutcome::Left;
      }
      ui.dialogs.Message(mainMenu, QStringLiteral("Error %1:%2").arg(QString::number(error.code), error.message));
      return FolderOutcome::Left;
    }
  }
}

}  // namespace voxa
