// voxa-cli blank-sheet [--program-dir P] --out FILE : draws the blank answer sheet from the
// layout of the program database, its items in the sections of the answer-entry grid, as a
// PDF at true size or an image at 100 dpi.
#include <QDir>

#include "base/ProgramDb.h"
#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "scan/SheetDrawing.h"
#include "scan/SheetSections.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "out"}, {"out"}, &args, &error)) return Cli::Error(error, Cli::kUsage);
  if (!args.positional.isEmpty()) return Cli::Error("unexpected argument " + args.positional.first(), Cli::kUsage);
  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  auto db = ProgramDb::Open(QDir(programDir).filePath(ProgramDb::kFileName));
  if (!db) return Cli::Error(db.error().message);
  auto layout = LoadScanLayout(**db);
  if (!layout) return Cli::Error(layout.error().message);
  auto sections = SheetSections(**db, *layout);
  if (!sections) return Cli::Error(sections.error().message);
  if (Status s = SheetDrawing::WriteBlankSheet(*layout, *sections, args.Value("out")); !s)
    return Cli::Error(s.error().message);
  return Cli::kOk;
}
Cli::Register reg(
    "blank-sheet", "blank-sheet [--program-dir P] --out FILE.pdf|FILE.png",
    {"Draws the blank answer sheet to print, its items in the sections of the answer-entry grid.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"--out FILE",
       "where to write it: a .pdf at true size on legal paper, or an image (.png, .bmp, "
       ".pnm) at 100 dpi"}}},
    Run, true);
}  // namespace

}  // namespace voxa
