#pragma once
// The question bank of one language: a table of the program database with one row per item,
// read in stored order and checked before any of it reaches a client.
#include <QString>
#include <array>
#include <vector>

#include "base/Result.h"

namespace voxa {

class ProgramDb;

inline constexpr int kMaxAnswers = 5;

struct QuestionItem {
  int ID = 0;
  QString TestQuestion;
  QString QuestionAudio;                         // sound base name, blanks trimmed
  std::array<QString, kMaxAnswers> Answers;      // ANSWER1..5; empty when the item has no such answer
  std::array<QString, kMaxAnswers> ChoiceAudio;  // ChoiceAudio1..5, blanks trimmed
};

// The rows of `table` in stored order. Fails on a missing table and on a bank the
// presentation cannot run on: fewer than kItemCount rows, an ID that is not its row's
// position (rows 1 to kItemCount), a missing or blank statement, or a missing ANSWER1 or
// ANSWER2. The message names the table and the first bad row.
Result<std::vector<QuestionItem>> LoadQuestionBank(ProgramDb& db, const QString& table);

// The same check on rows already read (the loader uses it).
Status ValidateQuestionBank(const std::vector<QuestionItem>& rows, const QString& table);

}  // namespace voxa
