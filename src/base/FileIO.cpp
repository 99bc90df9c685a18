#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace voxa {

namespace {

QString Reading(const QString& what) { return QStringLiteral("Cannot read %1").arg(what); }
QString Writing(const QString& what) { return QStringLiteral("Cannot write %1").arg(what); }

bool WriteAll(int fd, const QByteArray& data) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += n;
  }
  return true;
}

// The file a write really replaces: the end of a chain of symbolic links.
QString ResolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString target = info.canonicalFilePath();
  return target.isEmpty() ? info.symLinkTarget() : target;
}

}  // namespace

QString TemporaryFileFor(const QString& path) { return ResolvedTarget(path) + QStringLiteral(".tmp"); }

void RemoveLeftOverTemporary(const QString& path) {
  const QByteArray tmp = QFile::encodeName(TemporaryFileFor(path));
  struct stat st {};
  // lstat: a link is removed itself, its target is never touched.
  if (::lstat(tmp.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(tmp.constData());
}

Status CreatePrivateFile(const QString& path, const QString& what, ExistingFile existing) {
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL: an existing file (or a link in its place) is left alone, never truncated or followed.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && existing == ExistingFile::Keep) return {};
  if (fd < 0) return ErrnoError(Writing(what), path, errno);
  // The umask may have taken bits away; the mode is exactly private.
  const bool modeSet = ::fchmod(fd, kPrivateFileMode) == 0;
  const int err = errno;
  ::close(fd);
  if (!modeSet) {
    // Made by this call and still empty: nothing is lost, and no file is left that is not private.
    ::unlink(native.constData());
    return ErrnoError(Writing(what), path, err);
  }
  return {};
}

Status MakePrivateFolders(const QString& path, const QString& what) {
  const QString message = QStringLiteral("Cannot create %1").arg(what);
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QString sofar;
  for (const QString& part : clean.split('/', Qt::SkipEmptyParts)) {
    sofar += '/' + part;
    const QByteArray native = QFile::encodeName(sofar);
    if (::mkdir(native.constData(), 0700) == 0) {
      // mkdir honours the umask, which may take more than it should leave.
      if (::chmod(native.constData(), 0700) != 0) return ErrnoError(message, path, errno);
      continue;
    }
    if (errno != EEXIST) return ErrnoError(message, path, errno);
    if (!QFileInfo(sofar).isDir()) return ErrnoError(message, path, ENOTDIR);
  }
  return {};
}

Result<QByteArray> ReadWholeFile(const QString& path, const QString& what, qint64 maxBytes, qint64* fileSize) {
  const QByteArray native = QFile::encodeName(path);
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check follows.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ErrnoError(Reading(what), path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return ErrnoError(Reading(what), path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    const QString kind =
        S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
    return MakeError(QStringLiteral("%1 '%2': %3").arg(Reading(what), path, kind), ErrorKind::BadData);
  }
  if (fileSize) *fileSize = st.st_size;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  QByteArray data;
  const qint64 limit = maxBytes < 0 ? qint64(st.st_size) : std::min<qint64>(maxBytes, st.st_size);
  data.reserve(qsizetype(std::max<qint64>(limit, 0)));
  char buf[65536];
  for (;;) {
    qint64 want = sizeof buf;
    if (maxBytes >= 0) want = std::min<qint64>(want, maxBytes - data.size());
    if (want <= 0) break;
    const ssize_t n = ::read(fd, buf, size_t(want));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return ErrnoError(Reading(what), path, err);
    }
    if (n == 0) break;
    data.append(buf, n);
  }
  ::close(fd);
  return data;
}

Status WriteFileAtomically(const QString& path, const QByteArray& data, const QString& what, Durability durability,
                           int newFileMode) {
  const QString target = ResolvedTarget(path);
  const QString tmp = TemporaryFileFor(path);
  const QByteArray nativeTarget = QFile::encodeName(target);
  const QByteArray nativeTmp = QFile::encodeName(tmp);

  struct stat old {};
  const bool hadOld = ::stat(nativeTarget.constData(), &old) == 0;
  // Anything at the temporary name was left by a killed write or planted there: opening it
  // would block on a FIFO or write through a link, so it is removed and the name created anew.
  if (::unlink(nativeTmp.constData()) != 0 && errno != ENOENT) return ErrnoError(Writing(what), path, errno);
  const bool shared = !hadOld && newFileMode == kUmaskFileMode;
  // O_EXCL and O_NOFOLLOW: should anything appear at the name in between, the write fails.
  const int fd =
      ::open(nativeTmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, shared ? 0666 : 0600);
  if (fd < 0) return ErrnoError(Writing(what), path, errno);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(nativeTmp.constData());
    return ErrnoError(Writing(what), path, err);
  };
  if (hadOld) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
    // Only root can give a file away; for anyone else the owner is already theirs.
    if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) return fail(errno);
  } else if (!shared && ::fchmod(fd, mode_t(newFileMode) & 07777) != 0) {
    // Exactly the mode asked for, whatever bits the umask took away.
    return fail(errno);
  }
  if (!WriteAll(fd, data)) return fail(errno);
  if (durability == Durability::Durable && ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(nativeTmp.constData());
    return ErrnoError(Writing(what), path, err);
  }
  if (::rename(nativeTmp.constData(), nativeTarget.constData()) != 0) {
    const int err = errno;
    ::unlink(nativeTmp.constData());
    return ErrnoError(QStringLiteral("Cannot replace %1").arg(what), path, err);
  }
  if (durability == Durability::Durable) {
    // Make the rename itself durable.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return {};
}

}  // namespace voxa
