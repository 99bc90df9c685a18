/*
 * Builds the WAV voice files of the question-bank languages. VoiceTexts gathers, per language, the
 * instruction texts and each item's question and non-empty answers, each paired with the file it
 * is spoken into. MakeVoiceFiles first builds every language's list, so a missing bank or
 * instruction text fails before any sound is written. It then sets the shared speech engine's
 * voice for each language and writes each synthesized text into that language's sound folder,
 * reporting progress before each file.
 */
#include "testing/VoiceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "base/FileIO.h"
#include "base/Inventory.h"
#include "base/ProgramDb.h"
#include "testing/QuestionBank.h"
#include "testing/SoundPaths.h"
#include "testing/SpeechEngine.h"
#include "testing/TestInstructions.h"
#include "testing/WavFile.h"

namespace voxa {

namespace {
// Drops a text whose name fails IsSafeSoundName or whose words are blank. The first text for a
// file name wins and later ones are skipped, so one file is never written twice. The name is
// trimmed before ".wav" is added, so " q1 " and "q1" are the same file.
void AddText(std::vector<VoiceText>& texts, QSet<QString>& seen, const QString& baseName, const QString& text) {
  if (!IsSafeSoundName(baseName) || text.trimmed().isEmpty()) return;
  const QString fileName = baseName.trimmed() + QStringLiteral(".wav");
  if (seen.contains(fileName)) return;
  seen.insert(fileName);
  texts.push_back({fileName, text});
}
}  // namespace

// Only tables named exactly English or Spanish count, in the order the database lists them.
QStringList VoiceLanguages(const ProgramDb& db) {
  QStringList languages;
  for (const QString& table : db.TableNames())
    if (table == QLatin1String("English") || table == QLatin1String("Spanish")) languages << table;
  return languages;
}

Result<std::vector<VoiceText>> VoiceTexts(ProgramDb& db, const QString& programFolder, const QString& language) {
  auto instructions = LoadInstructionTexts(programFolder, language);
  if (!instructions) return instructions.error();
  auto bank = LoadQuestionBank(db, language);
  if (!bank) return bank.error();
  std::vector<VoiceText> texts;
  QSet<QString> seen;
  // Instruction texts are added first, so they keep their file when a question uses the same name.
  for (int section = 0; section < kInstructionSections; ++section)
    AddText(texts, seen, QFileInfo(kInstructionAudioFiles[section]).completeBaseName(), (*instructions)[section]);
  for (int i = 0; i < kItemCount; ++i) {
    const QuestionItem& item = (*bank)[i];
    AddText(texts, seen, item.QuestionAudio, item.TestQuestion);
    for (int a = 0; a < kMaxAnswers; ++a)
      if (!item.Answers[a].isEmpty()) AddText(texts, seen, item.ChoiceAudio[a], item.Answers[a]);
  }
  return texts;
}

Result<VoiceRun> MakeVoiceFiles(const QString& programFolder, const QString& soundFolder, const QStringList& languages,
                                const VoiceProgressFn& progress) {
  auto db = ProgramDb::Open(QDir(programFolder).filePath(ProgramDb::kFileName));
  if (!db) return db.error();
  std::vector<std::pair<QString, std::vector<VoiceText>>> work;
  int total = 0;
  for (const QString& language : languages) {
    // Every list is built before the engine starts, so the total for progress is known up front.
    auto texts = VoiceTexts(**db, programFolder, language);
    if (!texts) return texts.error();
    total += static_cast<int>(texts->size());
    work.emplace_back(language, std::move(*texts));
  }
  auto engine = SpeechEngine::Instance();
  if (!engine) return engine.error();

  VoiceRun run;
  for (const auto& [language, texts] : work) {
    // The voice is switched before each language's texts; the engine is shared across languages.
    if (Status s = (*engine)->SetLanguage(language); !s) return s.error();
    const QString dir = SoundDir(soundFolder, language);
    if (!QDir().mkpath(dir))
      return MakeError(QStringLiteral("Cannot create the sound folder '%1'.").arg(dir), ErrorKind::NotFound);
    for (const VoiceText& voice : texts) {
      // A false answer from progress stops the run and returns it marked cancelled, not as an
      // error. Files already written stay on disk, and run.written counts them.
      if (progress && !progress({language, run.written, total})) {
        run.cancelled = true;
        return run;
      }
      auto samples = (*engine)->Synthesize(voice.text);
      if (!samples) return samples.error();
      const QByteArray wav = WavBytes(*samples, (*engine)->SampleRate());
      // In an installed program's folder the name is a link to the shipped file, which is
      // not this user's to replace: the new file takes the link's place.
      if (QFileInfo(dir + voice.fileName).isSymLink()) QFile::remove(dir + voice.fileName);
      if (Status s =
              WriteFileAtomically(dir + voice.fileName, wav, QStringLiteral("the voice file"), Durability::Rebuildable);
          !s)
        return s.error();
      ++run.written;
    }
  }
  // A last call reports written against total, with the last language, or an empty one when none
  // was asked. Its answer is ignored.
  if (progress) progress({languages.isEmpty() ? QString() : languages.last(), run.written, total});
  return run;
}

}  // namespace voxa
