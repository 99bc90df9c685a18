/*
 * Resolves the sound folder setting, builds a language's folder path, and refuses file names that
 * could point outside that folder.
 */
#include "onscreen/SoundPaths.h"

#include <QDir>
#include <QRegularExpression>

namespace voxa {

QString ResolveSoundFolder(const QString& sndPath, const QString& programFolder) {
  // Matches a drive letter with an optional trailing slash or backslash, such as "c:" or "D:\".
  static const QRegularExpression driveOnly(QStringLiteral("^[A-Za-z]:[\\\\/]?$"));
  const QString path = sndPath.trimmed();
  if (path.isEmpty() || driveOnly.match(path).hasMatch()) return programFolder;
  return path;
}

QString SoundDir(const QString& soundFolder, const QString& language) {
  return QDir(soundFolder).filePath(QStringLiteral("VOXA/sound/") + language) + QLatin1Char('/');
}

bool IsSafeSoundName(const QString& fileName) {
  const QString name = fileName.trimmed();
  // Refuses separators of either kind, any "..", and NUL, so the name cannot reach another folder.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

std::optional<QString> SoundFilePath(const QString& soundDir, const QString& fileName) {
  if (!IsSafeSoundName(fileName)) return std::nullopt;
  return soundDir + fileName.trimmed();
}

}  // namespace voxa
