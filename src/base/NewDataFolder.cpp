#include "base/NewDataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "base/ClientFile.h"
#include "base/FileIO.h"

namespace voxa {

namespace {

Status MakeFolder(const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QString sofar;
  for (const QString& part : clean.split('/', Qt::SkipEmptyParts)) {
    sofar += '/' + part;
    const QByteArray native = QFile::encodeName(sofar);
    if (::mkdir(native.constData(), 0700) == 0) {
      // mkdir honours the umask, which may take more than it should leave.
      if (::chmod(native.constData(), 0700) != 0) return ErrnoError("Cannot create the data folder", path, errno);
      continue;
    }
    if (errno != EEXIST) return ErrnoError("Cannot create the data folder", path, errno);
    if (!QFileInfo(sofar).isDir()) return ErrnoError("Cannot create the data folder", path, ENOTDIR);
  }
  return {};
}

// Creates `path` with `bytes`, readable by the user alone; an existing file is left alone.
Status CreatePrivateFile(const QString& path, const QByteArray& bytes) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return {};
    return ErrnoError("Cannot create the client file", path, errno);
  }
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(native.constData());
      return ErrnoError("Cannot write the client file", path, err);
    }
    done += n;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(native.constData());
    return ErrnoError("Cannot write the client file", path, err);
  }
  return {};
}

}  // namespace

QString SuggestedDataFolder() { return QDir::homePath() + QStringLiteral("/VOXA-data"); }

QString SuggestedDemoFolder() { return QDir::homePath() + QStringLiteral("/VOXA-demo"); }

QString ShippedDemoFolder(const QString& shippedDir) { return QDir(shippedDir).filePath(QStringLiteral("demo")); }

Status MakeDataFolder(const QString& path) {
  if (Status s = MakeFolder(path); !s) return s;
  return CreatePrivateFile(ClientFile::PathIn(path), {});
}

Status CopyDemoClients(const QString& shippedDemoFolder, const QString& path) {
  if (Status s = MakeFolder(path); !s) return s;
  const QString target = ClientFile::PathIn(path);
  if (QFileInfo::exists(target)) return {};
  auto demo = ReadWholeFile(ClientFile::PathIn(shippedDemoFolder), QStringLiteral("the demo client file"));
  if (!demo) return demo.error();
  return CreatePrivateFile(target, *demo);
}

}  // namespace voxa
