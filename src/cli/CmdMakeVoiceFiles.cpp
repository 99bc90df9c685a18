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
#include "onscreen/SoundPaths.h"
#include "onscreen/VoiceFiles.h"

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
      std::fprintf(stderr, "\rMaking voice files: %s, %d of %d", qPrintable(p.language), p.languageDone,
                   p.languageTotal);
    else if (p.language != lastLanguage && p.done < p.total)
      std::fprintf(stderr, "Making voice files: %s, %d of %d\n", qPrintable(p.language), p.languageDone,
                   p.languageTotal);
    lastLanguage = p.language;
    return true;
  });
  if (tty) std::fprintf(stderr, "\n");
  if (!run) return Cli::Error(run.error().message);
  Cli::Out(QStringLiteral("%1 voice files (%2) made in %3\n")
               .arg(run->written)
               .arg(languages.join(", "))
               .arg(QDir(soundFolder).filePath("VOXA/sound")));
  // The others were made; the ones left out are named and the run reports a failure.
  for (const QString& line : run->skipped) std::fprintf(stderr, "%s\n", qPrintable(line));
  return run->skipped.isEmpty() ? Cli::kOk : Cli::kFailed;
}
Cli::Register reg("make-voice-files", "make-voice-files [--program-dir P] [--sound-dir S] [--language English|Spanish]",
                  {"Speaks the instructions, statements and answers of the onscreen test into voice files.",
                   {{"--program-dir P", "the program folder whose question bank and settings are used; default: the one the program uses"},
                    {"--sound-dir S",
                     "the folder to put VOXA/sound/<language>/ in; default: the settings' sound "
                     "folder"},
                    {"--language L", "only English or only Spanish; default: every language of the question bank"}}},
                  Run);
}  // namespace

}  // namespace voxa
