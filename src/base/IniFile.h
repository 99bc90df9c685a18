#pragma once
// A plain INI file kept as the user wrote it: reading finds "key=value" under "[section]"
// (names compared without case, as the profile functions do); writing changes one line,
// or adds it, and leaves every other line, comment and blank as it was.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/Result.h"

namespace voxa {

class IniFile {
 public:
  explicit IniFile(QString path) : path_(std::move(path)) {}
  const QString& path() const { return path_; }

  // The value, or nothing when the file, section or key is absent.
  std::optional<QString> Read(const QString& section, const QString& key) const;
  QString Read(const QString& section, const QString& key, const QString& fallback) const;
  // Writes through a temporary file and a rename, so a crash never leaves half a file.
  Status Write(const QString& section, const QString& key, const QString& value) const;

 private:
  struct RawLines {
    QList<QByteArray> lines;  // without their line ends
    QByteArray eol = "\r\n";
  };
  // The file's lines as bytes; a missing file has none.
  Result<RawLines> ReadRaw() const;
  QStringList Lines() const;
  QString path_;
};

}  // namespace voxa
