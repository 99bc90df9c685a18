#include "base/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace voxa {

namespace {
Status WriteTest(const QString& folder) {
  const QString path = QDir(folder).filePath(kWriteTestFileName);
  const QByteArray native = QFile::encodeName(path);
  if (::unlink(native.constData()) != 0 && errno != ENOENT)
    return ErrnoError("Cannot remove the write-test file", path, errno);
  // O_EXCL | O_NOFOLLOW: nothing planted at the name between the two calls is written through.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return ErrnoError("Cannot write in the data folder", folder, errno);
  const char line[] = "test\r\n";
  const bool wrote = ::write(fd, line, sizeof line - 1) == ssize_t(sizeof line - 1);
  const int err = errno;
  ::close(fd);
  ::unlink(native.constData());
  if (!wrote) return ErrnoError("Cannot write in the data folder", folder, err);
  return {};
}
}  // namespace

Result<ClientLoadNotes> OpenDataFolder(ClientStore& store, const QString& path) {
  // An empty choice would mean the working directory here: never put a client file there.
  if (path.trimmed().isEmpty()) return MakeError("No data folder was chosen", ErrorKind::NotFound);
  store.SetDataFolder(path);
  auto notes = store.LoadClientFile();
  if (!notes) return notes;
  if (Status s = WriteTest(path); !s) return s.error();
  return notes;
}

}  // namespace voxa
