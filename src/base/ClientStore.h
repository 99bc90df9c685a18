#pragma once
// The client table of the current data folder: slots 1 to 51 (slot 0 unused), the count of
// committed clients and the client being worked on, with the four operations on them.
#include <QString>
#include <array>

#include "base/ClientFile.h"
#include "base/Inventory.h"

namespace voxa {

// What a load found beyond the clients themselves, for the window to tell the user once.
struct ClientLoadNotes {
  QString filePath;
  qint64 recordsInFile = 0;
  qint64 fileLength = 0;
  bool tooMany = false;  // more records than the table holds: the rest are kept, not shown
  bool damaged = false;  // length not a multiple of 168: whole records loaded
  QStringList Messages() const;
};

class ClientStore {
 public:
  static constexpr int kCapacity = kMaxClients;

  const QString& DataFolder() const { return dataFolder_; }
  void SetDataFolder(const QString& folder) { dataFolder_ = folder; }

  ClientRecord& Slot(int slot);
  const ClientRecord& Slot(int slot) const;
  ClientRecord& Current() { return Slot(CurrentClient); }

  qint16 ClientCount = 0;
  qint16 CurrentClient = 0;

  // Replaces the table with the client file of the data folder.
  Result<ClientLoadNotes> LoadClientFile();
  Status WriteClientRecord(qint16 slot);
  // Blanks every field of the current slot except DOB; the file is not touched.
  void ClearClientRecord();
  void CommitNewClient() { ++ClientCount; }
  bool Full() const { return ClientCount >= kCapacity; }

 private:
  QString dataFolder_;
  std::array<ClientRecord, kCapacity + 1> table_;
};

}  // namespace voxa
