/*
 * Picks the language tables out of the database's table names and builds the message shown when
 * there is none.
 */
#include "onscreen/Languages.h"

#include <QDir>

#include "base/ProgramDb.h"

namespace voxa {

QStringList LanguageTables(const QStringList& tableNames) {
  QStringList found;
  for (const QString& name : tableNames)
    if ((name == QStringLiteral("English") || name == QStringLiteral("Spanish")) && found.size() < kMaxLanguages)
      found << name;
  return found;
}

Result<QStringList> ReadLanguageTables(const QString& databasePath) {
  auto db = ProgramDb::Open(databasePath);
  if (!db) return db.error();
  return LanguageTables((*db)->TableNames());
}

QString NoLanguageMessage(const QString& databasePath) {
  return QStringLiteral(
             "The question database %1 holds no question table named \"English\" or \"Spanish\", so the test "
             "cannot be presented. The new client was not entered.")
      .arg(QDir::toNativeSeparators(databasePath));
}

}  // namespace voxa
