#pragma once
// Where the spoken-audio files live: <sound folder>/VOXA/sound/<language>/<base name>.wav.
#include <QString>
#include <optional>

namespace voxa {

// The sound folder from the SndPath setting. A missing setting, or one that names only a
// drive ("c:", the old default), means the program folder: a drive letter names no folder
// here and would otherwise resolve against whatever directory the program started in.
QString ResolveSoundFolder(const QString& sndPath, const QString& programFolder);

// The folder of one language's sound files, ending in a separator.
QString SoundDir(const QString& soundFolder, const QString& language);

// A base name read from the question bank may name only a file inside the language folder.
bool IsSafeSoundName(const QString& fileName);

// The path of a sound file in `soundDir`, blanks around the name removed; none for an empty
// or unsafe name.
std::optional<QString> SoundFilePath(const QString& soundDir, const QString& fileName);

}  // namespace voxa
