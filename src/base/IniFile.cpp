#include "base/IniFile.h"

#include <QStringDecoder>

#include "base/Cp1252.h"
#include "base/FileIO.h"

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

namespace {
// One line's text: UTF-8 when it is valid UTF-8, else the ANSI code page of older hand-edited
// files. Each line on its own, so one old comment does not garble the paths around it.
QString DecodeLine(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  return utf8.hasError() ? Cp1252::Decode(bytes) : text;
}
}  // namespace

Result<IniFile::RawLines> IniFile::ReadRaw() const {
  RawLines raw;
  auto bytes = ReadWholeFile(path_, QStringLiteral("the settings file"));
  if (!bytes) {
    if (bytes.error().kind == ErrorKind::NotFound) return raw;
    return bytes.error();
  }
  const QByteArray& data = *bytes;
  // Lines end in CR LF, LF or a lone CR; a rewrite keeps the file's first kind of line end.
  bool eolSeen = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != '\r' && data[i] != '\n') continue;
    const bool crlf = data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n';
    if (!eolSeen) raw.eol = crlf ? QByteArray("\r\n") : QByteArray(1, data[i]), eolSeen = true;
    raw.lines.append(data.mid(start, i - start));
    if (crlf) ++i;
    start = i + 1;
  }
  if (start < data.size()) raw.lines.append(data.mid(start));
  return raw;
}

QStringList IniFile::Lines() const {
  QStringList lines;
  if (auto raw = ReadRaw())
    for (const QByteArray& line : raw->lines) lines.append(DecodeLine(line));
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
  // A file that is there but cannot be read is never replaced by one holding a single line.
  auto raw = ReadRaw();
  if (!raw) return raw.error();
  QList<QByteArray>& lines = raw->lines;
  const QByteArray entry = (key + '=' + value).toUtf8();
  QString name, k, v;
  qsizetype sectionLine = -1, lastInSection = -1;
  bool inSection = false, done = false;
  for (qsizetype i = 0; i < lines.size() && !done; ++i) {
    const QString line = DecodeLine(lines[i]);
    if (IsSection(line, &name)) {
      if (inSection) break;
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) sectionLine = lastInSection = i;
    } else if (inSection) {
      if (IsEntry(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
        // Already so: nothing to write (a read-only program folder is told once, at start-up,
        // not again for every unchanged setting).
        if (lines[i] == entry) return {};
        lines[i] = entry;
        done = true;
      } else if (!line.trimmed().isEmpty()) {
        lastInSection = i;
      }
    }
  }
  if (!done) {
    if (sectionLine < 0) {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QByteArray());
      lines.append('[' + section.toUtf8() + ']');
      lines.append(entry);
    } else {
      lines.insert(lastInSection + 1, entry);
    }
  }
  return WriteFileAtomically(path_, lines.join(raw->eol) + raw->eol, QStringLiteral("the settings file"));
}

}  // namespace voxa
