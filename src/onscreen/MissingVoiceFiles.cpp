/*
 * Opens the database and gets the voice texts of the language. It keeps the file name of each text
 * that is not a regular file in the language's sound folder.
 */
#include "onscreen/MissingVoiceFiles.h"

#include <QDir>
#include <QFileInfo>

#include "base/ProgramDb.h"
#include "onscreen/SoundPaths.h"
#include "onscreen/VoiceFiles.h"

namespace voxa {

Result<QStringList> MissingVoiceFiles(const QString& databasePath, const QString& programFolder,
                                      const QString& soundFolder, const QString& language) {
  auto db = ProgramDb::Open(databasePath);
  if (!db) return db.error();
  auto texts = VoiceTexts(**db, programFolder, language);
  if (!texts) return texts.error();
  const QString dir = SoundDir(soundFolder, language);
  QStringList missing;
  for (const VoiceText& voice : *texts)
    if (!QFileInfo(dir + voice.fileName).isFile()) missing << voice.fileName;
  return missing;
}

}  // namespace voxa
