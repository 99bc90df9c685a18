#include "scoring/NarrativeFiles.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"

namespace voxa {

namespace {
Result<QStringList> ReadLines(const QString& path) {
  auto bytes = ReadWholeFile(path, QStringLiteral("the report text file"));
  if (!bytes) return bytes.error();
  QString text = Cp1252::Decode(*bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\r', '\n');
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line end
  return lines;
}

QString WithoutTrailingBlanks(const QString& line) {
  qsizetype n = line.size();
  while (n > 0 && line[n - 1] == ' ') --n;
  return line.left(n);
}
}  // namespace

Result<QStringList> ReadNarrativeSection(const QString& path, const QString& section, NarrativeFileCache* files) {
  auto lines = files ? files->Lines(path) : ReadLines(path);
  if (!lines) return lines.error();
  // A section that is not there, or never ends, means a damaged file: the report would
  // otherwise go out without the text its reader relies on.
  // Text after the last END belongs to no section: a line added or a section cut short.
  for (qsizetype i = lines->size() - 1; i >= 0; --i) {
    const QString line = WithoutTrailingBlanks(lines->at(i));
    if (line == "END") break;
    if (!line.isEmpty())
      return MakeError(
          QStringLiteral("The report text file '%1': line %2 is after the last line END.").arg(path).arg(i + 1),
          ErrorKind::BadData);
  }
  const qsizetype heading = lines->indexOf(section);
  if (heading < 0)
    return MakeError(QStringLiteral("The report text file '%1' has no section \"%2\".").arg(path, section),
                     ErrorKind::BadData);
  QStringList out;
  for (qsizetype i = heading + 1; i < lines->size(); ++i) {
    const QString line = WithoutTrailingBlanks(lines->at(i));
    if (line == "END") return out;
    out << line;
  }
  return MakeError(QStringLiteral("The report text file '%1': section \"%2\" has no line END.").arg(path, section),
                   ErrorKind::BadData);
}

Result<QStringList> ReadInvalidTestText(const QString& path, NarrativeFileCache* files) {
  auto lines = files ? files->Lines(path) : ReadLines(path);
  if (!lines) return lines.error();
  QStringList out;
  for (const QString& line : *lines) {
    if (WithoutTrailingBlanks(line) == "END") break;
    out << line;
  }
  return out;
}

Result<QStringList> NarrativeFileCache::Lines(const QString& path) {
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(path, ReadLines(path)).first;
  return it->second;
}

}  // namespace voxa
