// voxa-cli make-voice-files [--program-dir P] [--sound-dir S] [--language English|Spanish] :
// speaks the instructions, statements and answers of the question bank into the sound
// folder (S, or the one VOXA.ini names) as the presentation expects to find them. The program
// folder is found as for every other command.
#include <unistd.h>
#include <QDir>

#include <cstdio>

#include "base/ProgramDb.h"
#include "base/Settings.h"
#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "testing/SoundPaths.h"
#include "testing/VoiceFiles.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "sound-dir", "language"}, {}, &args, &error))
    return Cli::Error(error, Cli::kUsage);
  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  QStringList languages;
  if (args.Has("language")) {
    const QString language = args.Value("language");
    if (language != "English" && language != "Spanish")
      return Cli::Error("unknown language '" + language + "' (English or Spanish)", Cli::kUsage);
    languages << language;
  } else {
    auto db = ProgramDb::Open(QDir(programDir).filePath(ProgramDb::kFileName));
    if (!db) return Cli::Error(db.error().message);
    languages = VoiceLanguages(**db);
  }
  const QString soundFolder = args.Has("sound-dir")
                                  ? args.Value("sound-dir")
                                  : ResolveSoundFolder(Settings(programDir).GetINISndPath(), programDir);
  const bool tty = isatty(fileno(stderr));
  QString lastLanguage;
  auto run = MakeVoiceFiles(programDir, soundFolder, languages, [&](const VoiceProgress& p) {
    // One line rewritten in place on a terminal; a line per language otherwise.
    if (tty)
      std::fprintf(stderr, "\rMaking voice files: %s, %d of %d", qPrintable(p.language), p.done, p.total);
    else if (p.language != lastLanguage && p.done < p.total)
      std::fprintf(stderr, "Making voice files: %s, %d of %d\n", qPrintable(p.language), p.done, p.total);
    lastLanguage = p.language;
    return true;
  });
  if (tty) std::fprintf(stderr, "\n");
  if (!run) return Cli::Error(run.error().message);
  Cli::Out(QStringLiteral("%1 voice files (%2) made in %3\n")
               .arg(run->written)
               .arg(languages.join(", "))
               .arg(QDir(soundFolder).filePath("VOXA/sound")));
  return Cli::kOk;
}
Cli::Register reg("make-voice-files", "make-voice-files [--program-dir P] [--sound-dir S] [--language English|Spanish]",
                  Run);
}  // namespace

}  // namespace voxa
