/*
 * Gathers the texts each language needs spoken and turns them into WAV files. VoiceTexts lists the
 * instruction texts and then each bank item's statement and answers, with one entry per file name.
 * MakeVoiceFiles first builds every language's list, so totals are known and any load error stops
 * the run before the speech engine is asked for. It then takes the languages in order. For each
 * one it sets the engine's language, creates the sound folder, and synthesizes, encodes and writes
 * each file, calling the progress function before every file and once at the end.
 */
#include "onscreen/VoiceFiles.h"

#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "base/FileIO.h"
#include "base/Inventory.h"
#include "base/ProgramDb.h"
#include "onscreen/QuestionBank.h"
#include "onscreen/SoundPaths.h"
#include "onscreen/SpeechEngine.h"
#include "onscreen/TestInstructions.h"
#include "onscreen/WavFile.h"

namespace voxa {

namespace {
// Names that IsSafeSoundName rejects and texts that are blank after trimming are dropped. The name
// is trimmed before ".wav" is added, so "Q1 " and "Q1" both become Q1.wav, and only the first text
// kept for it is spoken.
void AddText(std::vector<VoiceText>& texts, QSet<QString>& seen, const QString& baseName, const QString& text) {
  if (!IsSafeSoundName(baseName) || text.trimmed().isEmpty()) return;
  const QString fileName = baseName.trimmed() + QStringLiteral(".wav");
  if (seen.contains(fileName)) return;
  seen.insert(fileName);
  texts.push_back({fileName, text});
}

// Why the file of `voice` cannot be made in `dir`, or nothing when it can.
QString VoiceFileProblem(const QString& dir, const VoiceText& voice) {
  // The temporary name beside it must fit in a folder entry too.
  if (QFile::encodeName(QFileInfo(TemporaryFileFor(dir + voice.fileName)).fileName()).size() > NAME_MAX)
    return QStringLiteral("the name is %1 characters long, too long for a file name").arg(voice.fileName.size());
  // The limit is checked on the length of SpeakableText(voice.text), not on the raw text.
  const qsizetype length = SpeakableText(voice.text).size();
  if (length > kMaxSpokenCharacters)
    return QStringLiteral("its text is %1 characters long; at most %2 are spoken")
        .arg(length)
        .arg(kMaxSpokenCharacters);
  return {};
}
}  // namespace

// Matching is exact and case-sensitive: a table named "english" is not listed.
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
  const QString databasePath = QDir(programFolder).filePath(ProgramDb::kFileName);
  auto db = ProgramDb::Open(databasePath);
  if (!db) return db.error();
  // "0 voice files made" would read as success: nothing to speak is an error.
  if (languages.isEmpty())
    return MakeError(QStringLiteral("The program database '%1' holds no question bank (\"English\" or \"Spanish\").")
                         .arg(databasePath),
                     ErrorKind::BadData);
  // All lists are built before the engine is touched. The total is their sum, so 40 English and 38
  // Spanish files give a total of 78.
  std::vector<std::pair<QString, std::vector<VoiceText>>> work;
  int total = 0;
  for (const QString& language : languages) {
    auto texts = VoiceTexts(**db, programFolder, language);
    if (!texts) return texts.error();
    total += static_cast<int>(texts->size());
    work.emplace_back(language, std::move(*texts));
  }
  auto engine = SpeechEngine::Instance();
  if (!engine) return engine.error();

  VoiceRun run;
  int done = 0;  // made or skipped
  for (const auto& [language, texts] : work) {
    if (Status s = (*engine)->SetLanguage(language); !s) return s.error();
    const QString dir = SoundDir(soundFolder, language);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
      return MakeError(QStringLiteral("Cannot create the sound folder '%1'.").arg(dir), ErrorKind::NotFound);
    const int languageTotal = static_cast<int>(texts.size());
    int languageDone = 0;
    for (const VoiceText& voice : texts) {
      // Progress is offered before every file, skipped ones included. Returning false returns the
      // run so far with cancelled set, and the files already written stay in place.
      if (progress && !progress({language, done, total, languageDone, languageTotal})) {
        run.cancelled = true;
        return run;
      }
      // A skipped file still counts as done, so the progress counts reach their totals.
      if (const QString problem = VoiceFileProblem(dir, voice); !problem.isEmpty()) {
        run.skipped << QStringLiteral("%1 (%2) was not made: %3.").arg(voice.fileName.left(60), language, problem);
        ++done;
        ++languageDone;
        continue;
      }
      auto samples = (*engine)->Synthesize(voice.text);
      if (!samples) return samples.error();
      const QByteArray wav = WavBytes(*samples, (*engine)->SampleRate());
      // In an installed program's folder the name is a link to the shipped file, which is
      // not this user's to replace: the new file takes the link's place.
      if (QFileInfo(dir + voice.fileName).isSymLink()) QFile::remove(dir + voice.fileName);
      // Voice files hold no client data and are read by every user of an installation.
      if (Status s = WriteFileAtomically(dir + voice.fileName, wav, QStringLiteral("the voice file"),
                                         Durability::Rebuildable, kUmaskFileMode);
          !s)
        return s.error();
      ++run.written;
      ++done;
      ++languageDone;
    }
  }
  // Every file, made or skipped, has been counted, so done equals total here. work was built in
  // the order of languages, which cannot be empty at this point, so the last entry of each belongs
  // to the same language.
  const int lastTotal = work.empty() ? 0 : static_cast<int>(work.back().second.size());
  if (progress) progress({languages.last(), done, total, lastTotal, lastTotal});
  return run;
}

}  // namespace voxa
