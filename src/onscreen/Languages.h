#pragma once
// The languages of the onscreen test: the question tables named exactly "English" or
// "Spanish" (letter case counts), in the order the program database lists its tables.
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace voxa {

inline constexpr int kMaxLanguages = 2;

// The language tables among `tableNames`, in their order.
QStringList LanguageTables(const QStringList& tableNames);

// Opens the program database and returns its language tables (LanguageCount is their number).
// A database that cannot be opened is an error naming the file.
Result<QStringList> ReadLanguageTables(const QString& databasePath);

// The message for a database without a language table, naming the file.
QString NoLanguageMessage(const QString& databasePath);
inline constexpr const char* kQuestionDbTitle = "Question Database";

}  // namespace voxa
