#pragma once
// Making the spoken-audio files of the test: the three instruction texts and every statement
// and answer of a language's question bank, spoken by espeak-ng into the sound folder under
// the names the bank gives them.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "base/Result.h"

namespace voxa {

class ProgramDb;

// The instruction sound files, introduction first.
inline const QStringList kInstructionAudioFiles{"Inst0.wav", "Inst1.wav", "Inst2.wav"};

struct VoiceText {
  QString fileName;  // base name + ".wav"
  QString text;
};

// What one language needs spoken, one entry per file name (the first text named wins).
Result<std::vector<VoiceText>> VoiceTexts(ProgramDb& db, const QString& programFolder, const QString& language);
// The question-bank languages of the database, in its own order.
QStringList VoiceLanguages(const ProgramDb& db);

struct VoiceProgress {
  QString language;
  int done = 0;  // files finished so far, all languages counted
  int total = 0;
  int languageDone = 0;  // the same for `language` alone, as the user is told
  int languageTotal = 0;
};
// Called before each file and once at the end; returning false stops the run.
using VoiceProgressFn = std::function<bool(const VoiceProgress&)>;

struct VoiceRun {
  int written = 0;
  bool cancelled = false;
  QStringList skipped;  // one line for each file that was not made, naming it and why
};

// Speaks every file of `languages` into <soundFolder>/VOXA/sound/<language>/. Each file is
// written beside its name and renamed into place, so a stopped run leaves only whole files.
// A file whose name cannot be a file name, or whose text is longer than the speech engine is
// given, is skipped and listed in `skipped`; the run goes on. A database with no question
// bank, or no language asked for, is an error.
Result<VoiceRun> MakeVoiceFiles(const QString& programFolder, const QString& soundFolder, const QStringList& languages,
                                const VoiceProgressFn& progress = {});

}  // namespace voxa
