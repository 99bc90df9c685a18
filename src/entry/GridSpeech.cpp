/*
 * Turns question-bank answer texts into the words a screen reader says for grids, columns and
 * rows. The texts sit in a map from item number to that item's answers. Every lookup goes through
 * AnswerText, which yields an empty string when a text is missing, and each caller then falls back
 * to the answer's number.
 */
#include "entry/GridSpeech.h"

#include "base/ProgramDb.h"

namespace voxa {

GridSpeech::GridSpeech(const std::vector<QuestionRow>& questions) {
  // emplace keeps the first row when an ID occurs twice.
  for (const QuestionRow& question : questions) answers_.emplace(question.id, question.answers);
}

GridSpeech GridSpeech::Read(const QString& databasePath) {
  auto db = ProgramDb::Open(databasePath);
  // Either failure leaves the map empty, so every column and answer is spoken by its number.
  if (!db) return {};
  auto questions = ReadQuestionRows(**db);
  if (!questions) return {};
  return GridSpeech(*questions);
}

QString GridSpeech::GridName(int section, const AnswerGrid& grid) {
  QString name = "Section " + QString::number(section);
  if (!grid.items.empty())
    name += ", items " + QString::number(grid.items.front()) + " to " + QString::number(grid.items.back());
  return name;
}

QString GridSpeech::AnswerText(int item, int answer) const {
  const auto found = answers_.find(item);
  // answer counts from 1: for item 12 with answers "True" and "False", 2 gives "False", while 0 or
  // 3 give an empty string.
  if (found == answers_.end() || answer < 1 || answer > found->second.size()) return {};
  return found->second.at(answer - 1);
}

QStringList GridSpeech::ColumnNames(const AnswerGrid& grid) const {
  QStringList names{"Item"};
  for (int column = 1; column <= grid.Columns(); ++column) {
    QString shared;
    for (int item : grid.items) {
      const QString text = AnswerText(item, column);
      // A column is named only when every item gives it the same non-empty text; an empty grid
      // never sets shared and so keeps the number.
      if (text.isEmpty() || (!shared.isEmpty() && text != shared)) {
        shared.clear();
        break;
      }
      shared = text;
    }
    names << (shared.isEmpty() ? QString::number(column) : shared);
  }
  return names;
}

QString GridSpeech::RowText(int item, int answer) const {
  QString text = "Item " + QString::number(item) + ", ";
  if (answer == 0) return text + "no answer";
  const QString answerText = AnswerText(item, answer);
  return text + (answerText.isEmpty() ? QString::number(answer) : answerText);
}

}  // namespace voxa
