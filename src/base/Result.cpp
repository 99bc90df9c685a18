/*
 * Turns errno values into Error values: a kind used to pick the message box, and text naming the
 * path along with the system's reason.
 */
#include "base/Result.h"

#include <cerrno>
#include <cstring>

namespace voxa {

// Any errno not listed, 0 included, becomes Other; EIO and EBADF count as NotFound.
ErrorKind ErrorKindFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ENXIO:
    case ENODEV:
    case EIO:
    case ENOMEDIUM:
    case EBADF:
      return ErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorKind::PermissionDenied;
    default:
      return ErrorKind::Other;
  }
}

Error ErrnoError(const QString& what, const QString& path, int err) {
  return Error{ErrorKindFromErrno(err),
               QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))), err};
}

}  // namespace voxa
