#pragma once
// Where the program folder is (settings, program database, data files, report file, scans),
// decided once at start-up by `voxa` and `voxa-cli` alike.
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace voxa {

// What the decision looks at. ProgramFolderRequestFor fills it for the running process;
// tests fill it by hand.
struct ProgramFolderRequest {
  QString named;          // --program-dir, else VOXA_PROGRAM_DIR; empty when neither
  QString namedBy;        // "--program-dir" or "VOXA_PROGRAM_DIR"
  QString executableDir;  // the folder of the running executable
  QString installedDir;   // the shipped program files of an installed program (share/voxa)
  QString perUserDir;     // the per-user folder under the XDG data home
};

enum class ProgramFolderKind { Named, BesideExecutable, PerUser };

struct ProgramFolderChoice {
  QString path;        // where the program writes: settings, report file, scans, sheet positions
  QString shippedDir;  // where the shipped files are (share/voxa for PerUser, else `path`)
  ProgramFolderKind kind = ProgramFolderKind::Named;
  QStringList linked;  // shipped files newly linked into the per-user folder at this start
  QStringList notes;   // what this start changed besides (older copies replaced, tables reset)
  QString Describe(const ProgramFolderRequest& request) const;
};

// The request of this process: `namedOnCommandLine` (the value of --program-dir, may be
// empty), else VOXA_PROGRAM_DIR; the executable's folder; share/voxa beside the installed
// bin folder; $XDG_DATA_HOME/VOXA (~/.local/share/VOXA when unset).
ProgramFolderRequest ProgramFolderRequestFor(const QString& namedOnCommandLine);

// A named folder must exist. Otherwise the executable's folder when it holds the program
// database; otherwise the per-user folder, created (private to the user). There every shipped
// program file is a link to the installed one (a copy left by an older release is replaced,
// a link to a file no longer shipped removed), and the tables the program changes are kept
// in the user's own database (base/UserProgramDb.h). What the program writes (settings and
// the secret code, report files, scans) is never touched.
Result<ProgramFolderChoice> DecideProgramFolder(const ProgramFolderRequest& request);

// The value of "--program-dir DIR" or "--program-dir=DIR" among the arguments of `voxa`
// (empty when absent); an error when the option has no value.
Result<QString> ProgramDirArgument(const QStringList& arguments);

// Fails, naming the folder or file and the reason, when the program could not save its
// settings, reports, sheet positions or scans in `folder`.
Status CheckProgramFolderWritable(const QString& folder);

}  // namespace voxa
