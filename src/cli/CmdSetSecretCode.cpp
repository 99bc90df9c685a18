// voxa-cli set-secret-code [--program-dir P] LETTER : changes the supervisor's secret code.
// Only its salted hash is written to VOXA.ini; the letter itself is never printed.
#include <QDir>

#include "base/Settings.h"
#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "supervisor/SecretCode.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir"}, {}, &args, &error)) return Cli::Error(error, Cli::kUsage);
  if (args.positional.size() != 1 || !SecretCode::IsValidCode(args.positional.first()))
    return Cli::Error(SecretCode::kInvalidCodeMessage, Cli::kUsage);
  QString folder;
  if (!Cli::ProgramFolderFor(args, &folder)) return Cli::kFailed;
  const Settings settings(folder);
  if (Status s = SecretCode::Set(settings, args.positional.first()); !s) return Cli::Error(s.error().message);
  Cli::Out("Secret code changed in " + settings.path() + "\n");
  return Cli::kOk;
}
Cli::Register reg(
    "set-secret-code", "set-secret-code [--program-dir P] LETTER",
    {"Sets the secret code that guards report printing and leaving the program after a test.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"LETTER", "the new code: one letter from A to Z, in upper or lower case"}}},
    Run);
}  // namespace

}  // namespace voxa
