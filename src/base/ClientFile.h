#pragma once
// DATA401.VOX: a headerless run of 168-byte client records; record N is slot N.
#include <QString>
#include <vector>

#include "base/ClientRecord.h"
#include "base/Result.h"

namespace voxa {

struct ClientFileContent {
  std::vector<ClientRecord> records;  // the first `capacity` whole records
  qint64 fileLength = 0;
  qint64 wholeRecords = 0;  // whole records in the file, shown or not
  bool Damaged() const { return fileLength % ClientRecord::kSize != 0; }
  bool TooMany() const { return wholeRecords > static_cast<qint64>(records.size()); }
};

namespace ClientFile {
inline constexpr const char* kFileName = "DATA401.VOX";
QString PathIn(const QString& dataFolder);
// Where a damaged file is copied before the first write changes it.
QString DamagedCopyPath(const QString& dataFolder);

// Reads the file, creating it empty when it does not exist yet.
Result<ClientFileContent> Load(const QString& dataFolder, int capacity);

// Puts one record at its place, extending the file when needed. The new file is written
// beside the old one, synced and renamed over it: a crash or a pulled stick leaves either
// the old file or the new one, never a torn record, and other records keep their bytes.
// A damaged file (length not a multiple of 168) is first copied to DamagedCopyPath.
Status WriteRecord(const QString& dataFolder, int slot, const ClientRecord& record);
}  // namespace ClientFile

}  // namespace voxa
