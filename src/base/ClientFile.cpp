#include "base/ClientFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "base/FileIO.h"

namespace voxa {

namespace {

const QString kWhat = QStringLiteral("the client file");

// Opening a folder creates its (empty, private) client file, as the first load of a new data
// folder always has; a read-only medium is read as it is and reported by the write test.
Result<QByteArray> ReadAll(const QString& path, bool create, qint64 maxBytes = kNoSizeLimit,
                           qint64* fileSize = nullptr) {
  if (create && !QFileInfo::exists(path)) (void)CreatePrivateFile(path, kWhat);
  return ReadWholeFile(path, kWhat, maxBytes, fileSize);
}

Status WriteWhole(const QString& path, const QByteArray& data) { return WriteFileAtomically(path, data, kWhat); }

Status KeepDamagedCopy(const QString& dataFolder, const QByteArray& data) {
  const QString copy = ClientFile::DamagedCopyPath(dataFolder);
  QFile existing(copy);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data) return {};
  // The copy holds the same client data: it gets the client file's mode, never a wider one.
  struct stat clientFile {};
  const int mode = ::stat(QFile::encodeName(ClientFile::PathIn(dataFolder)).constData(), &clientFile) == 0
                       ? int(clientFile.st_mode & 07777)
                       : kPrivateFileMode;
  return WriteFileAtomically(copy, data, kWhat, Durability::Durable, mode);
}

}  // namespace

namespace ClientFile {

QString PathIn(const QString& dataFolder) { return QDir(dataFolder).filePath(kFileName); }

QString DamagedCopyPath(const QString& dataFolder) { return PathIn(dataFolder) + ".damaged"; }

Result<ClientFileContent> Load(const QString& dataFolder, int capacity) {
  const QString path = PathIn(dataFolder);
  // A copy left by a write that was killed holds client data: never read, always removed.
  RemoveLeftOverTemporary(path);
  // No further than the records the table can hold; the length still counts in full.
  qint64 fileLength = 0;
  auto data = ReadAll(path, true, qint64(capacity) * ClientRecord::kSize, &fileLength);
  if (!data) return data.error();
  ClientFileContent content;
  content.fileLength = fileLength;
  content.wholeRecords = content.fileLength / ClientRecord::kSize;
  const qint64 shown = std::min<qint64>(content.wholeRecords, capacity);
  content.records.reserve(shown);
  for (qint64 i = 0; i < shown; ++i)
    content.records.push_back(ClientRecord::FromBytes(data->mid(i * ClientRecord::kSize, ClientRecord::kSize)));
  return content;
}

Status WriteRecord(const QString& dataFolder, int slot, const ClientRecord& record) {
  const QString path = PathIn(dataFolder);
  if (slot < 1)
    return MakeError(QStringLiteral("Client slot %1 is not a record of '%2'").arg(QString::number(slot), path));
  QByteArray data;
  if (QFile::exists(path)) {
    auto old = ReadAll(path, false);
    if (!old) return old.error();
    data = *old;
  }
  if (data.size() % ClientRecord::kSize != 0) {
    if (Status s = KeepDamagedCopy(dataFolder, data); !s) return s;
  }
  const qsizetype offset = qsizetype(slot - 1) * ClientRecord::kSize;
  if (data.size() < offset) data.append(QByteArray(offset - data.size(), ' '));
  const qsizetype keep = std::min<qsizetype>(ClientRecord::kSize, data.size() - offset);
  data.replace(offset, keep, record.bytes());
  return WriteWhole(path, data);
}

}  // namespace ClientFile

}  // namespace voxa
