#include "scoring/NarrativeFiles.h"

#include <QFile>

#include "base/Cp1252.h"

namespace voxa {

namespace {
Result<QStringList> ReadLines(const QString& path) {
  QFile file(path);
  if (!file.exists())
    return MakeError(QStringLiteral("The report text file '%1' is missing.").arg(path), ErrorKind::NotFound);
  if (!file.open(QIODevice::ReadOnly))
    return MakeError(QStringLiteral("The report text file '%1' cannot be read: %2").arg(path, file.errorString()),
                     ErrorKind::PermissionDenied);
  QString text = Cp1252::Decode(file.readAll());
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

Result<QStringList> ReadNarrativeSection(const QString& path, const QString& section) {
  auto lines = ReadLines(path);
  if (!lines) return lines.error();
  QStringList out;
  const qsizetype heading = lines->indexOf(section);
  if (heading < 0) return out;
  for (qsizetype i = heading + 1; i < lines->size(); ++i) {
    const QString line = WithoutTrailingBlanks(lines->at(i));
    if (line == "END") break;
    out << line;
  }
  return out;
}

Result<QStringList> ReadInvalidTestText(const QString& path) {
  auto lines = ReadLines(path);
  if (!lines) return lines.error();
  QStringList out;
  for (const QString& line : *lines) {
    if (WithoutTrailingBlanks(line) == "END") break;
    out << line;
  }
  return out;
}

}  // namespace voxa
