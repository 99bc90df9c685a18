#include "base/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "base/FileIO.h"
#include "base/ProgramDb.h"

#ifndef VOXA_INSTALLED_DATA_DIR
#define VOXA_INSTALLED_DATA_DIR "../share/voxa"
#endif

namespace voxa {

namespace {

const QString kEnvironmentName = QStringLiteral("VOXA_PROGRAM_DIR");
const QString kOptionName = QStringLiteral("--program-dir");

bool HoldsProgramFiles(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(ProgramDb::kFileName)).isFile();
}

// Creates `path` and any missing parent, each private to the user as the XDG base
// directory rules ask: the folder will hold reports about clients.
Status MakePrivateFolder(const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QString sofar;
  for (const QString& part : clean.split('/', Qt::SkipEmptyParts)) {
    sofar += '/' + part;
    const QByteArray native = QFile::encodeName(sofar);
    if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) {
      if (!QFileInfo(sofar).isDir())
        return ErrnoError(QStringLiteral("Cannot create the program folder"), path, ENOTDIR);
      continue;
    }
    return ErrnoError(QStringLiteral("Cannot create the program folder"), path, errno);
  }
  return {};
}

// Copies each shipped file the folder lacks, sub-folders included; never replaces a file.
Status CopyMissingFiles(const QString& from, const QString& to, QStringList* copied) {
  const QDir source(from);
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString relative = source.relativeFilePath(file);
    const QString target = QDir(to).filePath(relative);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
    if (Status s = MakePrivateFolder(QFileInfo(target).absolutePath()); !s) return s;
    auto data = ReadWholeFile(file, QStringLiteral("the shipped program file"));
    if (!data) return data.error();
    if (Status s = WriteFileAtomically(target, *data, QStringLiteral("the program file")); !s) return s;
    copied->append(relative);
  }
  return {};
}

QString XdgDataHome() {
  // The XDG rules ignore a relative value.
  const QString set = qEnvironmentVariable("XDG_DATA_HOME");
  if (!set.isEmpty() && QDir::isAbsolutePath(set)) return set;
  return QDir::homePath() + QStringLiteral("/.local/share");
}

Status NotWritable(const QString& folder, const QString& file, int err) {
  const QString reason = QString::fromLocal8Bit(std::strerror(err));
  const QString what = file.isEmpty()
                           ? QStringLiteral("The program folder '%1' cannot be written (%2).").arg(folder, reason)
                           : QStringLiteral("The file '%1' in the program folder '%2' cannot be written (%3).")
                                 .arg(file, folder, reason);
  return MakeError(what + QStringLiteral(" Settings, reports and scanned sheets cannot be saved until it can: make it "
                                         "writable, or start with --program-dir naming a folder that is."),
                   ErrorKindFromErrno(err), err);
}

}  // namespace

QString ProgramFolderChoice::Describe(const ProgramFolderRequest& request) const {
  switch (kind) {
    case ProgramFolderKind::Named:
      return QStringLiteral("named by %1").arg(request.namedBy);
    case ProgramFolderKind::BesideExecutable:
      return QStringLiteral("the folder of the program, which holds the program files");
    case ProgramFolderKind::PerUser:
      return QStringLiteral("the per-user folder, filled from %1").arg(request.installedDir);
  }
  return {};
}

ProgramFolderRequest ProgramFolderRequestFor(const QString& namedOnCommandLine) {
  ProgramFolderRequest r;
  if (!namedOnCommandLine.isEmpty()) {
    r.named = namedOnCommandLine;
    r.namedBy = kOptionName;
  } else if (const QString env = qEnvironmentVariable(qPrintable(kEnvironmentName)); !env.isEmpty()) {
    r.named = env;
    r.namedBy = kEnvironmentName;
  }
  r.executableDir = QCoreApplication::applicationDirPath();
  r.installedDir = QDir::cleanPath(QDir(r.executableDir).filePath(QStringLiteral(VOXA_INSTALLED_DATA_DIR)));
  r.perUserDir = XdgDataHome() + QStringLiteral("/VOXA");
  return r;
}

Result<ProgramFolderChoice> DecideProgramFolder(const ProgramFolderRequest& request) {
  ProgramFolderChoice choice;
  if (!request.named.isEmpty()) {
    if (!QFileInfo(request.named).isDir())
      return MakeError(
          QStringLiteral("The program folder '%1' (%2) was not found.").arg(request.named, request.namedBy),
          ErrorKind::NotFound);
    choice.path = QDir::cleanPath(QDir(request.named).absolutePath());
    choice.kind = ProgramFolderKind::Named;
    return choice;
  }
  if (HoldsProgramFiles(request.executableDir)) {
    choice.path = request.executableDir;
    choice.kind = ProgramFolderKind::BesideExecutable;
    return choice;
  }
  choice.path = request.perUserDir;
  choice.kind = ProgramFolderKind::PerUser;
  if (!HoldsProgramFiles(request.installedDir) && !HoldsProgramFiles(request.perUserDir))
    return MakeError(QStringLiteral("The program files were not found: neither '%1' nor '%2' holds %3.")
                         .arg(request.installedDir, request.perUserDir, QString(ProgramDb::kFileName)),
                     ErrorKind::NotFound);
  if (Status s = MakePrivateFolder(request.perUserDir); !s) return s.error();
  if (QFileInfo(request.installedDir).isDir())
    if (Status s = CopyMissingFiles(request.installedDir, request.perUserDir, &choice.copied); !s) return s.error();
  return choice;
}

Result<QString> ProgramDirArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a.startsWith(kOptionName + '=')) return a.mid(kOptionName.size() + 1);
    if (a == kOptionName) {
      if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
        return MakeError(QStringLiteral("%1 needs the folder to use as program folder.").arg(kOptionName));
      return arguments[i + 1];
    }
  }
  return QString();
}

Status CheckProgramFolderWritable(const QString& folder) {
  // access() sees a read-only file system even for root, for whom permission bits do not count.
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) return NotWritable(folder, {}, errno);
  for (const QString& name :
       {QStringLiteral("VOXA.ini"), QString(ProgramDb::kFileName), QStringLiteral("REPORT.PRN")}) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
      return NotWritable(folder, name, errno);
  }
  return {};
}

}  // namespace voxa
