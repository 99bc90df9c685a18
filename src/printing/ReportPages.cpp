#include "printing/ReportPages.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"

namespace voxa {

Result<QString> ReadReportText(const QString& path) {
  auto bytes = ReadWholeFile(path, QStringLiteral("the report file"));
  if (!bytes) return bytes.error();
  bytes->chop(1);
  return Cp1252::Decode(*bytes);
}

ReportPages SplitReportPages(const QString& text) {
  ReportPages pages;
  const QStringList chunks = text.split('\f');
  for (qsizetype i = 0; i < chunks.size(); ++i) {
    QString chunk = chunks[i];
    chunk.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    chunk.replace('\r', '\n');
    // The rest of the form feed's own line belongs to no page; neither does the line end
    // that closes a page's last line.
    if (i > 0 && chunk.startsWith('\n')) chunk.remove(0, 1);
    if (chunk.endsWith('\n')) chunk.chop(1);
    pages << (chunk.isEmpty() && i > 0 ? QStringList{} : chunk.split('\n'));
  }
  return pages;
}

}  // namespace voxa
