/*
 * Reads a language table row by row into QuestionItem values and checks them before returning.
 * Null text fields read as empty; audio names are trimmed, while statements and answers are kept
 * as stored. Validation reports the first bad row among the first kItemCount rows, and only after
 * that a table that is too short.
 */
#include "onscreen/QuestionBank.h"

#include "base/Inventory.h"
#include "base/ProgramDb.h"

namespace voxa {

namespace {
QString Text(const Recordset& rs, const QString& field) {
  const QVariant v = rs.Value(field);
  return v.isNull() ? QString() : v.toString();
}

Error BankError(const QString& table, const QString& what) {
  return MakeError(QStringLiteral("The question bank \"%1\" cannot be used: %2").arg(table, what), ErrorKind::BadData);
}
}  // namespace

Status ValidateQuestionBank(const std::vector<QuestionItem>& rows, const QString& table) {
  // Rows past kItemCount are not checked; a table of 3 rows has rows 1 to 3 checked before the
  // count error is given.
  const int checked = std::min<int>(static_cast<int>(rows.size()), kItemCount);
  for (int i = 0; i < checked; ++i) {
    const QuestionItem& item = rows[i];
    const int row = i + 1;
    if (item.ID != row) return BankError(table, QStringLiteral("row %1 has the ID %2.").arg(row).arg(item.ID));
    // A statement the client cannot read cannot be answered.
    if (item.TestQuestion.trimmed().isEmpty())
      return BankError(table, QStringLiteral("row %1 has no statement (TestQuestion).").arg(row));
    // Only ANSWER1 and ANSWER2 are required; an empty ANSWER3 to ANSWER5 means the item has fewer
    // choices.
    for (int a = 0; a < 2; ++a) {
      if (item.Answers[a].isEmpty())
        return BankError(table, QStringLiteral("row %1 has no ANSWER%2.").arg(row).arg(a + 1));
    }
  }
  // A table of n rows, n below kItemCount, reports row n+1 as the missing one.
  if (rows.size() < static_cast<size_t>(kItemCount))
    return BankError(table, QStringLiteral("row %1 is missing (the table has %2 rows, %3 are needed).")
                                .arg(rows.size() + 1)
                                .arg(rows.size())
                                .arg(kItemCount));
  return Status::Ok();
}

Result<std::vector<QuestionItem>> LoadQuestionBank(ProgramDb& db, const QString& table) {
  // Checked first, so a missing table gets the bank message rather than whatever error
  // OpenRecordset would give.
  if (!db.TableNames().contains(table)) return BankError(table, QStringLiteral("the table is missing."));
  auto rs = db.OpenRecordset(table);
  if (!rs) return rs.error();
  Recordset& r = **rs;
  std::vector<QuestionItem> rows;
  // RecordCount only sizes the reservation; the loop reads until AfterLast.
  rows.reserve(r.RecordCount());
  for (r.MoveFirst(); !r.AfterLast(); r.MoveNext()) {
    QuestionItem item;
    bool isNumber = false;
    const int id = r.Value("ID").toInt(&isNumber);
    item.ID = isNumber ? id : -1;  // not a number: never equal to a row's position
    item.TestQuestion = Text(r, "TestQuestion");
    item.QuestionAudio = Text(r, "QuestionAudio").trimmed();
    for (int a = 0; a < kMaxAnswers; ++a) {
      item.Answers[a] = Text(r, QStringLiteral("ANSWER%1").arg(a + 1));
      item.ChoiceAudio[a] = Text(r, QStringLiteral("ChoiceAudio%1").arg(a + 1)).trimmed();
    }
    rows.push_back(std::move(item));
  }
  if (Status s = ValidateQuestionBank(rows, table); !s) return s.error();
  return rows;
}

}  // namespace voxa
