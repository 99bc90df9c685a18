/*
 * Reads and rewrites a data folder's client file, a run of fixed-size records, using POSIX calls.
 * Load reads the whole file, creating an empty one when it is missing, and turns its whole records
 * into ClientRecords up to a capacity. WriteRecord reads the file, sets one slot's bytes and puts
 * the whole file back through WriteWhole, which writes a temporary file and renames it over the
 * old one. Before that write, a file whose length is not a whole number of records is saved beside
 * it as a damaged copy.
 */
#include "clients/ClientFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// With create set, the file is opened read-write and made when missing. The EROFS/EACCES retry
// passes false, so this recurses at most once.
Result<QByteArray> ReadAll(const QString& path, bool create) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), create ? (O_RDWR | O_CREAT) : O_RDONLY, 0666);
  if (fd < 0) {
    // A read-only medium refuses O_RDWR even when the file exists: read it anyway,
    // the write test that follows will report the medium.
    if (create && (errno == EROFS || errno == EACCES) && QFile::exists(path)) return ReadAll(path, false);
    return ErrnoError("Cannot open the client file", path, errno);
  }
  QByteArray data;
  char buf[8192];
  // Reads until read returns 0 and retries on EINTR; the descriptor is closed on every way out.
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return ErrnoError("Cannot read the client file", path, err);
    }
    if (n == 0) break;
    data.append(buf, n);
  }
  ::close(fd);
  return data;
}

Status WriteWhole(const QString& path, const QByteArray& data) {
  const QString tmp = path + ".tmp";
  const QByteArray nativeTmp = QFile::encodeName(tmp);
  // Writing to path.tmp first means a failed write leaves the old file whole. The rename then
  // swaps the new file in, replacing the target in one step.
  const int fd = ::open(nativeTmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return ErrnoError("Cannot write the client file", path, errno);
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(nativeTmp.constData());
      return ErrnoError("Cannot write the client file", path, err);
    }
    done += n;
  }
  // The fsync before the rename makes the new bytes reach the disk before the name points at them.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(nativeTmp.constData());
    return ErrnoError("Cannot write the client file", path, err);
  }
  if (::rename(nativeTmp.constData(), QFile::encodeName(path).constData()) != 0) {
    const int err = errno;
    ::unlink(nativeTmp.constData());
    return ErrnoError("Cannot replace the client file", path, err);
  }
  // Make the rename itself durable.
  const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  // If the folder cannot be opened, the write still counts as done.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

Status KeepDamagedCopy(const QString& dataFolder, const QByteArray& data) {
  const QString copy = ClientFile::DamagedCopyPath(dataFolder);
  QFile existing(copy);
  // An identical copy is left as it is, so repeated writes to the same damaged file do not rewrite
  // it; different bytes replace the older copy.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data) return {};
  return WriteWhole(copy, data);
}

}  // namespace

namespace ClientFile {

QString PathIn(const QString& dataFolder) { return QDir(dataFolder).filePath(kFileName); }

QString DamagedCopyPath(const QString& dataFolder) { return PathIn(dataFolder) + ".damaged"; }

Result<ClientFileContent> Load(const QString& dataFolder, int capacity) {
  const QString path = PathIn(dataFolder);
  auto data = ReadAll(path, true);
  if (!data) return data.error();
  ClientFileContent content;
  content.fileLength = data->size();
  // Bytes past the last whole record are not loaded: if records were 100 bytes, a 250-byte file
  // would give 2 records.
  content.wholeRecords = content.fileLength / ClientRecord::kSize;
  const qint64 shown = std::min<qint64>(content.wholeRecords, capacity);
  content.records.reserve(shown);
  for (qint64 i = 0; i < shown; ++i)
    content.records.push_back(ClientRecord::FromBytes(data->mid(i * ClientRecord::kSize, ClientRecord::kSize)));
  return content;
}

Status WriteRecord(const QString& dataFolder, int slot, const ClientRecord& record) {
  const QString path = PathIn(dataFolder);
  if (slot < 1) return MakeError(QStringLiteral("Client slot %1 is not a record of '%2'").arg(slot).arg(path));
  QByteArray data;
  if (QFile::exists(path)) {
    auto old = ReadAll(path, false);
    if (!old) return old.error();
    data = *old;
  }
  if (data.size() % ClientRecord::kSize != 0) {
    if (Status s = KeepDamagedCopy(dataFolder, data); !s) return s;
  }
  // Example, if records were 100 bytes: slot 3 in a 250-byte file gives offset 200 and keep 50, so
  // the 50-byte tail is replaced and the file ends at 300 bytes. In a 150-byte file, 50 spaces are
  // appended first, keep is 0 and the record is appended.
  const qsizetype offset = qsizetype(slot - 1) * ClientRecord::kSize;
  if (data.size() < offset) data.append(QByteArray(offset - data.size(), ' '));
  const qsizetype keep = std::min<qsizetype>(ClientRecord::kSize, data.size() - offset);
  data.replace(offset, keep, record.bytes());
  return WriteWhole(path, data);
}

}  // namespace ClientFile
