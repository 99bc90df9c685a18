#include "shell/SelectDataFolder.h"

#include <QListWidget>
#include <functional>
#include <optional>

#include "base/DataFolder.h"
#include "base/NewDataFolder.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmFirstStart.h"
#include "shell/frmMainMenu.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {

// The next folder to try, or nothing when the user gave up choosing.
using AskFolder = std::function<std::optional<QString>()>;

std::optional<QString> AskInFolderWindow(UiContext& ui, frmMainMenu* mainMenu) {
  frmDriveSelect drives(ui, mainMenu);
  if (drives.exec() != QDialog::Accepted) return std::nullopt;
  return drives.SelectedDrive;
}

// Tries `first` (when given), then whatever `ask` gives, until a folder opens or the user
// gives up. At start-up, giving up ends the program: there is no folder to go on with.
FolderOutcome TryFolders(UiContext& ui, frmMainMenu* mainMenu, std::optional<QString> first, bool atStartUp,
                         const AskFolder& ask) {
  AppState& state = ui.state;
  std::optional<QString> next = std::move(first);
  for (;;) {
    if (!next) next = ask();
    // Escape or closing the window: from the menu the current data folder stays.
    if (!next) return atStartUp ? FolderOutcome::EndProgram : FolderOutcome::Left;
    const QString candidate = *next;
    next.reset();

    for (;;) {  // retries of a write-protected medium come back here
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
          break;  // ask for another folder
        return FolderOutcome::EndProgram;
      }
      if (error.kind == ErrorKind::PermissionDenied) {
        const MsgAnswer a = ui.dialogs.Message(
            mainMenu,
            "Data disk write protected!\n\nMake the data folder writable (or the disk that holds it), then try again.",
            MsgButtons::OkCancel, MsgIcon::Critical, "Data Disk Error");
        if (a == MsgAnswer::Ok) continue;
        if (atStartUp) break;
        return FolderOutcome::Left;
      }
      ui.dialogs.Message(mainMenu, QStringLiteral("Error %1:%2").arg(QString::number(error.code), error.message));
      if (atStartUp) break;
      return FolderOutcome::Left;
    }
  }
}

}  // namespace

QString NoTestInformationMessage(const QString& candidate) {
  // The path as typed: on Linux a path in capitals is another path.
  return "No test information found in the folder " + candidate + ", would you like to try another folder?";
}

FolderOutcome SelectDataFolder(UiContext& ui, frmMainMenu* mainMenu, bool atStartUp) {
  std::optional<QString> first;
  if (atStartUp) first = ui.state.settings.GetINIFilePath();
  return TryFolders(ui, mainMenu, first, atStartUp, [&] { return AskInFolderWindow(ui, mainMenu); });
}

FolderOutcome FirstStartDataFolder(UiContext& ui, frmMainMenu* mainMenu, const QString& shippedDir) {
  const QString own = SuggestedDataFolder();
  const QString demo = SuggestedDemoFolder();
  return TryFolders(ui, mainMenu, std::nullopt, true, [&]() -> std::optional<QString> {
    for (;;) {
      frmFirstStart welcome(ui, own, demo, mainMenu);
      if (welcome.exec() != QDialog::Accepted) return std::nullopt;
      Status made;
      switch (welcome.Chosen) {
        case frmFirstStart::OwnFolder:
          made = MakeDataFolder(own);
          if (made) return own;
          break;
        case frmFirstStart::DemoClients:
          made = CopyDemoClients(ShippedDemoFolder(shippedDir), demo);
          if (made) return demo;
          break;
        case frmFirstStart::AnotherFolder:
          // Escape in the folder window comes back here.
          if (auto chosen = AskInFolderWindow(ui, mainMenu)) return chosen;
          continue;
        case frmFirstStart::None:
          return std::nullopt;
      }
      ui.dialogs.Critical(mainMenu, made.error().message);
    }
  });
}

}  // namespace voxa
