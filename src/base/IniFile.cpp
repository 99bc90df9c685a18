#include "base/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "base/Cp1252.h"

namespace voxa {

namespace {
bool IsSection(const QString& line, QString* name) {
  const QString t = line.trimmed();
  if (!t.startsWith('[') || !t.endsWith(']')) return false;
  *name = t.mid(1, t.size() - 2).trimmed();
  return true;
}

// "key = value" -> key and value; comments (';' or '#') and other lines -> false.
bool IsEntry(const QString& line, QString* key, QString* value) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) return false;
  const qsizetype eq = t.indexOf('=');
  if (eq <= 0) return false;
  *key = t.left(eq).trimmed();
  *value = t.mid(eq + 1).trimmed();
  return true;
}
}  // namespace

QStringList IniFile::Lines() const {
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // Files written here are UTF-8; an older hand-edited file may be in the ANSI code page.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = Cp1252::Decode(bytes);
  text.replace("\r\n", "\n");
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const {
  QString current, name, k, v;
  bool inSection = false;
  for (const QString& line : Lines()) {
    if (IsSection(line, &name)) {
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
    } else if (inSection && IsEntry(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
      if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
      return v;
    }
  }
  return std::nullopt;
}

QString IniFile::Read(const QString& section, const QString& key, const QString& fallback) const {
  return Read(section, key).value_or(fallback);
}

Status IniFile::Write(const QString& section, const QString& key, const QString& value) const {
  QStringList lines = Lines();
  const QString entry = key + '=' + value;
  QString name, k, v;
  qsizetype sectionLine = -1, lastInSection = -1;
  bool inSection = false, done = false;
  for (qsizetype i = 0; i < lines.size() && !done; ++i) {
    if (IsSection(lines[i], &name)) {
      if (inSection) break;
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) sectionLine = lastInSection = i;
    } else if (inSection) {
      if (IsEntry(lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
        lines[i] = entry;
        done = true;
      } else if (!lines[i].trimmed().isEmpty()) {
        lastInSection = i;
      }
    }
  }
  if (!done) {
    if (sectionLine < 0) {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
      lines.append('[' + section + ']');
      lines.append(entry);
    } else {
      lines.insert(lastInSection + 1, entry);
    }
  }

  QSaveFile out(path_);
  if (!out.open(QIODevice::WriteOnly))
    return MakeError(QStringLiteral("Cannot write the settings file '%1': %2").arg(path_, out.errorString()));
  out.write((lines.join("\r\n") + "\r\n").toUtf8());
  if (!out.commit())
    return MakeError(QStringLiteral("Cannot write the settings file '%1': %2").arg(path_, out.errorString()));
  return {};
}

}  // namespace voxa
