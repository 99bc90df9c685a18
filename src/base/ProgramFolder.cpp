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
#include "base/UserProgramDb.h"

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

// Shipped files that are not program files: the demo clients are copied into a data folder
// of the user's when asked for (shell/FirstStart), never read from the program folder.
bool IsProgramFile(const QString& relative) { return !relative.startsWith(QStringLiteral("demo/")); }

QString LinkTarget(const QString& link) {
  const QFileInfo info(link);
  return info.isSymLink() ? info.symLinkTarget() : QString();
}

// Points `target` at `shipped`, replacing whatever is there (an older release's copy, or a
// link to elsewhere) in one rename, so a reader never finds the name missing.
Status PutLink(const QString& shipped, const QString& target) {
  const QString temporary = target + QStringLiteral(".voxa-link");
  const QByteArray nativeTemporary = QFile::encodeName(temporary);
  ::unlink(nativeTemporary.constData());
  if (::symlink(QFile::encodeName(shipped).constData(), nativeTemporary.constData()) != 0)
    return ErrnoError(QStringLiteral("Cannot link the program file"), target, errno);
  if (::rename(nativeTemporary.constData(), QFile::encodeName(target).constData()) != 0) {
    const int err = errno;
    ::unlink(nativeTemporary.constData());
    return ErrnoError(QStringLiteral("Cannot link the program file"), target, err);
  }
  return {};
}

// Every shipped program file is read where it is installed, through a link of the same name
// in the per-user folder, so that the next release reaches the user at the next start.
Status LinkShippedFiles(const QString& from, const QString& to, QStringList* linked, QStringList* replaced) {
  const QDir source(from);
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = QDir::cleanPath(it.next());
    const QString relative = source.relativeFilePath(file);
    if (!IsProgramFile(relative)) continue;
    const QString target = QDir(to).filePath(relative);
    const QFileInfo present(target);
    if (present.isSymLink() && LinkTarget(target) == file) continue;
    if (present.isDir() && !present.isSymLink())
      return ErrnoError(QStringLiteral("Cannot link the program file"), target, EISDIR);
    if (Status s = MakePrivateFolders(QFileInfo(target).absolutePath(), QStringLiteral("the program folder")); !s)
      return s;
    const bool existed = present.exists() || present.isSymLink();
    if (Status s = PutLink(file, target); !s) return s;
    (existed ? replaced : linked)->append(relative);
  }
  return {};
}

// Links to shipped files that a newer release no longer has.
void RemoveStaleLinks(const QString& from, const QString& to) {
  QDirIterator it(to, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString link = it.next();
    const QString target = LinkTarget(link);
    if (target.startsWith(from + '/') && !QFileInfo::exists(target)) ::unlink(QFile::encodeName(link).constData());
  }
}

Status PreparePerUserFolder(const QString& installed, const QString& perUser, ProgramFolderChoice* choice) {
  if (Status s = MakePrivateFolders(perUser, QStringLiteral("the program folder")); !s) return s;
  const QString shippedDb = QDir(installed).filePath(ProgramDb::kFileName);
  const QString ownDb = QDir(perUser).filePath(ProgramDb::kFileName);
  // A whole database copied by an older release holds the user's sheet positions: they are
  // taken over before the link replaces it.
  const QFileInfo own(ownDb);
  const QString formerCopy = own.isFile() && !own.isSymLink() ? ownDb : QString();
  if (QFileInfo(shippedDb).isFile())
    if (Status s =
            PrepareUserProgramDb(shippedDb, QDir(perUser).filePath(kUserProgramDbFileName), formerCopy, &choice->notes);
        !s)
      return s;
  QStringList replaced;
  if (Status s = LinkShippedFiles(installed, perUser, &choice->linked, &replaced); !s) return s;
  // Said once, when an older release's copies give way; voice files the user made again are
  // replaced by the shipped ones without a word.
  if (!formerCopy.isEmpty() && !replaced.isEmpty())
    choice->notes.append(QStringLiteral("Copies of %1 shipped files were replaced by links to '%2'.")
                             .arg(replaced.size())
                             .arg(installed));
  RemoveStaleLinks(installed, perUser);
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
      return QStringLiteral("the per-user folder, reading the shipped files in %1").arg(request.installedDir);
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
    choice.shippedDir = choice.path;
    choice.kind = ProgramFolderKind::Named;
    return choice;
  }
  if (HoldsProgramFiles(request.executableDir)) {
    choice.path = request.executableDir;
    choice.shippedDir = choice.path;
    choice.kind = ProgramFolderKind::BesideExecutable;
    return choice;
  }
  choice.path = request.perUserDir;
  choice.shippedDir = QDir::cleanPath(request.installedDir);
  choice.kind = ProgramFolderKind::PerUser;
  if (!HoldsProgramFiles(request.installedDir) && !HoldsProgramFiles(request.perUserDir))
    return MakeError(QStringLiteral("The program files were not found: neither '%1' nor '%2' holds %3.")
                         .arg(request.installedDir, request.perUserDir, QString(ProgramDb::kFileName)),
                     ErrorKind::NotFound);
  if (!QFileInfo(choice.shippedDir).isDir()) {
    if (Status s = MakePrivateFolders(request.perUserDir, QStringLiteral("the program folder")); !s) return s.error();
    return choice;
  }
  if (Status s = PreparePerUserFolder(choice.shippedDir, request.perUserDir, &choice); !s) return s.error();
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
  // The sheet positions go to the user's database where there is one, else to the only one.
  const QString database = QFileInfo::exists(QDir(folder).filePath(kUserProgramDbFileName))
                               ? QString(kUserProgramDbFileName)
                               : QString(ProgramDb::kFileName);
  for (const QString& name : {QStringLiteral("VOXA.ini"), database, QStringLiteral("REPORT.PRN")}) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
      return NotWritable(folder, name, errno);
  }
  return {};
}

}  // namespace voxa
