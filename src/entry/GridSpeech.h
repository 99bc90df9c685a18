#pragma once
// What a screen reader says about the answer grids: a grid by its section and the items it
// holds, an answer column by the answer it stands for, an item row by its number and the
// answer recorded for it. The answers are the question bank's own texts.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "entry/AnswerGrids.h"

namespace voxa {

class GridSpeech {
 public:
  // The answer texts of every item of the question bank, as ReadQuestionRows gives them. A bank
  // that cannot be read leaves them out: columns and answers are then read by their numbers.
  static GridSpeech Read(const QString& databasePath);
  GridSpeech() = default;
  explicit GridSpeech(std::map<int, QStringList> answers) : answers_(std::move(answers)) {}
  explicit GridSpeech(const std::vector<QuestionRow>& questions);

  // "Section 1, items 1 to 65": `section` counts from 1; the items are the grid's first and last.
  static QString GridName(int section, const AnswerGrid& grid);
  // One name per column: "Item", then each answer column by the answer all the grid's items
  // give it ("True", "False"), or by its number where they differ.
  QStringList ColumnNames(const AnswerGrid& grid) const;
  // "Item 12, False", or "Item 12, no answer" for the answer code 0.
  QString RowText(int item, int answer) const;

 private:
  QString AnswerText(int item, int answer) const;
  std::map<int, QStringList> answers_;
};

}  // namespace voxa
