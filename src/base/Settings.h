#pragma once
// The program's settings in VOXA.ini beside the executable, with the defaults the
// program has always used when a key is missing.
#include <QString>

#include "base/IniFile.h"

namespace voxa {

class Settings {
 public:
  explicit Settings(const QString& programFolder);
  const QString& path() const { return ini_.path(); }

  QString GetINIFilePath() const;   // [Path] FilePath, "a:" when absent
  bool HasINIFilePath() const;      // false until a data folder was first chosen
  QString GetINISndPath() const;    // [Path] SndPath, "c:" when absent
  bool ReadNumLockSetting() const;  // [Settings] NumLock: true when it begins "Tru"
  Status SaveNumLockSetting(bool value) const;
  // [Settings] PrintProfileChart: a profile chart page after each printed report; off unless
  // the value begins "Tru", as NumLock is read.
  bool ReadPrintProfileSetting() const;
  Status SavePrintProfileSetting(bool value) const;
  Status SaveINIFilePath(const QString& path) const;
  // [Options] SystemDB: rewritten at every start with the program folder's workgroup file.
  Status WriteSystemDB(const QString& programFolder) const;

  IniFile& ini() { return ini_; }
  const IniFile& ini() const { return ini_; }

 private:
  IniFile ini_;
};

}  // namespace voxa
