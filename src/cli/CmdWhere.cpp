// voxa-cli where [--program-dir P] : the program folder this run uses (first line, alone, for
// scripts) and why; setting it up on the way as every start does.
#include "base/ProgramFolder.h"
#include "cli/Cli.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir"}, {}, &args, &error)) return Cli::Error(error, Cli::kUsage);
  if (!args.positional.isEmpty()) return Cli::Error("unexpected argument " + args.positional.first(), Cli::kUsage);
  const ProgramFolderRequest request = ProgramFolderRequestFor(args.Value("program-dir"));
  auto choice = DecideProgramFolder(request);
  if (!choice) return Cli::Error(choice.error().message);
  QString text = choice->path + "\n" + choice->Describe(request) + "\n";
  for (const QString& file : choice->linked) text += "linked " + file + "\n";
  for (const QString& note : choice->notes) text += "note: " + note + "\n";
  const Status writable = CheckProgramFolderWritable(choice->path);
  text += writable ? QStringLiteral("writable\n") : writable.error().message + "\n";
  Cli::Out(text);
  return writable ? Cli::kOk : Cli::kFailed;
}
Cli::Register reg("where", "where [--program-dir P]",
                  {"Names the program folder the program uses, and why.",
                   {{"--program-dir P", "a program folder to name instead of the one found"}}},
                  Run);
}  // namespace

}  // namespace voxa
