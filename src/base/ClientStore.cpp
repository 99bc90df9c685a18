/*
 * Keeps the in-memory client table in step with the data folder's client file. Loading copies the
 * file's first records into slots starting at 1, WriteClientRecord saves one slot back, and
 * clearing only changes memory. A load also reports what it found beyond the records, and Messages
 * turns that into text for the user.
 */
#include "base/ClientStore.h"

#include <QFileInfo>
#include <QStringList>

namespace voxa {

QStringList ClientLoadNotes::Messages() const {
  QStringList out;
  if (tooMany)
    out << QStringLiteral(
               "The client file %1 holds %2 clients, more than the %3 this program shows. "
               "Only the first %3 are listed; the others are kept unchanged in the file.")
               .arg(filePath)
               .arg(recordsInFile)
               .arg(ClientStore::kCapacity);
  if (damaged)
    out << QStringLiteral(
               "The client file %1 is damaged: its length (%2 bytes) is not a whole number of "
               "client records. The %3 whole records were loaded. Before anything is written, "
               "a copy of the damaged file is kept as %4.")
               .arg(filePath)
               .arg(fileLength)
               .arg(recordsInFile)
               .arg(ClientFile::DamagedCopyPath(QFileInfo(filePath).absolutePath()));
  return out;
}

// at() throws for a slot outside 0 to kCapacity.
ClientRecord& ClientStore::Slot(int slot) { return table_.at(static_cast<size_t>(slot)); }
const ClientRecord& ClientStore::Slot(int slot) const { return table_.at(static_cast<size_t>(slot)); }

Result<ClientLoadNotes> ClientStore::LoadClientFile() {
  auto content = ClientFile::Load(dataFolder_, kCapacity);
  if (!content) return content.error();
  // Slots past the loaded count keep their earlier contents; only ClientCount marks which slots
  // are in use.
  for (size_t i = 0; i < content->records.size(); ++i) table_[i + 1] = content->records[i];
  ClientCount = static_cast<qint16>(content->records.size());
  // An empty file leaves no current client, pointing at the unused slot 0.
  CurrentClient = ClientCount > 0 ? 1 : 0;
  ClientLoadNotes notes;
  notes.filePath = ClientFile::PathIn(dataFolder_);
  notes.recordsInFile = content->wholeRecords;
  notes.fileLength = content->fileLength;
  notes.tooMany = content->TooMany();
  notes.damaged = content->Damaged();
  return notes;
}

Status ClientStore::WriteClientRecord(qint16 slot) {
  // Bad slots are rejected here before Slot's at() would throw for them.
  if (slot < 1 || slot > kCapacity)
    return MakeError(QStringLiteral("Client slot %1 is outside the table (1 to %2)").arg(slot).arg(kCapacity));
  return ClientFile::WriteRecord(dataFolder_, slot, Slot(slot));
}

void ClientStore::ClearClientRecord() {
  ClientRecord& r = Current();
  // DOB is copied as raw bytes, so it comes back byte for byte, with no codec round trip.
  const QByteArray dob = r.RawField(ClientField::DOB);
  r = ClientRecord();
  r.SetRawField(ClientField::DOB, dob);
}

}  // namespace voxa
