#include "base/NewDataFolder.h"

#include <sys/stat.h>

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

}  // namespace

QString SuggestedDataFolder() { return QDir::homePath() + QStringLiteral("/VOXA-data"); }

QString SuggestedDemoFolder() { return QDir::homePath() + QStringLiteral("/VOXA-demo"); }

QString ShippedDemoFolder(const QString& shippedDir) { return QDir(shippedDir).filePath(QStringLiteral("demo")); }

Status MakeDataFolder(const QString& path) {
  if (Status s = MakeFolder(path); !s) return s;
  return CreatePrivateFile(ClientFile::PathIn(path), QStringLiteral("the client file"));
}

Status CopyDemoClients(const QString& shippedDemoFolder, const QString& path) {
  if (Status s = MakeFolder(path); !s) return s;
  const QString target = ClientFile::PathIn(path);
  if (QFileInfo::exists(target)) return {};
  auto demo = ReadWholeFile(ClientFile::PathIn(shippedDemoFolder), QStringLiteral("the demo client file"));
  if (!demo) return demo.error();
  // A new file is private (FileIO's default mode for a file that is new).
  return WriteFileAtomically(target, *demo, QStringLiteral("the client file"));
}

}  // namespace voxa
