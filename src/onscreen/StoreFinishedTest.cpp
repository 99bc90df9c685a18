/*
 * Saves the finished test's record. When the data folder write fails, it loops on a three-way
 * choice until a write succeeds or the user confirms discarding. Save Copy writes a full client
 * file into a chosen folder through WriteClientFileCopy. That function creates the file privately,
 * writes every slot up to the larger of ClientCount and CurrentClient, and deletes a partial copy.
 */
#include "onscreen/StoreFinishedTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "base/ClientStore.h"
#include "base/FileIO.h"
#include "widgets/Dialogs.h"
#include "widgets/UiContext.h"

namespace voxa {

namespace {
const char* kTitle = "Data Disk Error";
// Indices of the buttons passed to Choose, in the order they are listed.
enum { kRetry = 0, kCopy = 1, kDiscard = 2 };
}  // namespace

Status WriteClientFileCopy(const ClientStore& clients, const QString& folder) {
  const QString path = ClientFile::PathIn(folder);
  if (!QFileInfo(folder).isDir()) return MakeError(QStringLiteral("The folder '%1' does not exist.").arg(folder));
  // Made here, only where none exists, private to the user: the writes below keep its mode.
  if (Status created = CreatePrivateFile(path, QStringLiteral("the client file"), ExistingFile::Refuse); !created) {
    const int err = created.error().code;
    // EEXIST under ExistingFile::Refuse means a client file is already there, and it is left
    // untouched.
    if (err == EEXIST)
      return MakeError(
          QStringLiteral("The folder '%1' already holds a client file. Choose a folder without one.").arg(folder));
    return MakeError(QStringLiteral("Cannot create '%1': %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
  }
  // Taking the larger includes the current client's slot even when it lies past ClientCount:
  // ClientCount 4 and CurrentClient 5 write slots 1 to 5.
  const int last = std::max<int>(clients.ClientCount, clients.CurrentClient);
  Status written;
  // The loop stops at the first failed write, and that Status becomes the result.
  for (int slot = 1; written && slot <= last; ++slot)
    written = ClientFile::WriteRecord(folder, slot, clients.Slot(slot));
  // A copy that did not get every record is not left behind.
  if (!written) QFile::remove(path);
  return written;
}

StoreOutcome StoreFinishedTest(UiContext& ui, QWidget* parent) {
  ClientStore& clients = ui.state.clients;
  for (;;) {
    const Status written = clients.WriteClientRecord(clients.CurrentClient);
    if (written) return StoreOutcome::Written;
    // Escape tries again: the answers are never lost by a single key.
    const int choice = ui.dialogs.Choose(
        parent,
        QStringLiteral("The answers could not be saved.\n\n%1\n\nThe answers are kept until they are saved. Choose "
                       "Retry to try the data folder again, Save Copy to save a copy of the client file with these "
                       "answers in another folder, or Discard to give up this test.")
            .arg(written.error().message),
        {"Retry", "Save Copy...", "Discard"}, kRetry, MsgIcon::Critical, kTitle);
    if (choice == kCopy) {
      const QString folder = ui.dialogs.ChooseFolder(parent, "Folder for a Copy of the Client File", QDir::homePath());
      // An empty folder name goes back to the three-way choice.
      if (folder.isEmpty()) continue;
      if (Status copied = WriteClientFileCopy(clients, folder); !copied) {
        ui.dialogs.Critical(parent, copied.error().message + "\n\nThe answers are still kept.", kTitle);
        continue;
      }
      ui.dialogs.Info(parent,
                      QStringLiteral("The answers were saved in a copy of the client file:\n%1\n\nThey are not in "
                                     "the data folder. Choose the copy's folder as the data folder to see this "
                                     "client.")
                          .arg(QDir::toNativeSeparators(ClientFile::PathIn(folder))),
                      kTitle);
      return StoreOutcome::CopyWritten;
    }
    // Discard needs a second Yes, with No as the default. A No, and any other choice, returns to
    // the top and tries the data folder write again.
    if (choice == kDiscard &&
        ui.dialogs.Message(parent,
                           "Discard this client's answers? They are saved nowhere, and the test would have to be "
                           "taken again.",
                           MsgButtons::YesNoDefaultNo, MsgIcon::Question, kTitle) == MsgAnswer::Yes)
      return StoreOutcome::Discarded;
  }
}

}  // namespace voxa
