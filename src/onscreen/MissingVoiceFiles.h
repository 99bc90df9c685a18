#pragma once
// Whether the onscreen test of a language will be heard: the voice files its question bank
// and instructions name, looked for in the sound folder.
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace voxa {

// The voice files of `language` (its question bank in the database at `databasePath`, its
// instruction texts in `programFolder`) missing from <soundFolder>/VOXA/sound/<language>/, in
// the order the test plays them; empty when all are there.
Result<QStringList> MissingVoiceFiles(const QString& databasePath, const QString& programFolder,
                                      const QString& soundFolder, const QString& language);

}  // namespace voxa
