#include "base/Settings.h"

#include <QDir>

namespace voxa {

Settings::Settings(const QString& programFolder) : ini_(QDir(programFolder).filePath("VOXA.ini")) {}

// Paths are read whole: the old 49-character limit came from a fixed buffer, and
// Linux paths are routinely longer.
QString Settings::GetINIFilePath() const { return ini_.Read("Path", "FilePath", "a:").trimmed(); }

bool Settings::HasINIFilePath() const { return !ini_.Read("Path", "FilePath", "").trimmed().isEmpty(); }

QString Settings::GetINISndPath() const { return ini_.Read("Path", "SndPath", "c:").trimmed(); }

bool Settings::ReadNumLockSetting() const {
  // Case-sensitive on the first three characters, as the setting has always been read.
  return ini_.Read("Settings", "NumLock", "True").left(9).startsWith("Tru");
}

Status Settings::SaveNumLockSetting(bool value) const {
  return ini_.Write("Settings", "NumLock", value ? "True" : "False");
}

bool Settings::ReadPrintProfileSetting() const {
  return ini_.Read("Settings", "PrintProfileChart", "False").startsWith("Tru");
}

Status Settings::SavePrintProfileSetting(bool value) const {
  return ini_.Write("Settings", "PrintProfileChart", value ? "True" : "False");
}

Status Settings::SaveINIFilePath(const QString& path) const { return ini_.Write("Path", "FilePath", path); }

Status Settings::WriteSystemDB(const QString& programFolder) const {
  return ini_.Write("Options", "SystemDB", QDir(programFolder).filePath("wexnar.mda"));
}

}  // namespace voxa
