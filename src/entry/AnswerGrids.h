#pragma once
// How the answer-entry window groups the items: one grid per kind of answer, in the order in
// which the kinds first occur in the question bank, each listing its items in bank order.
#include <QString>
#include <QStringList>
#include <vector>

#include "base/Result.h"

namespace voxa {

class ProgramDb;

// The kind of answer an item takes, read from its "Answer2" text. The value is stored as the
// grid's tag, so the numbers are fixed.
enum class AnswerType { TrueFalse = 0, YesNo = 1, FourChoice = 2, Frequency4 = 3, Agreement5 = 4, Frequency5 = 5 };

AnswerType AnswerTypeOf(const QString& answer2);
// The number of answer columns of a grid of this type: 2, 4 or 5.
int AnswerColumns(AnswerType type);
// Whether a key is an answer a grid of this type takes ("0" is no answer).
bool AcceptsAnswer(AnswerType type, QChar key);
// The help line shown while a grid of this type has the focus.
QString AnswerLegend(AnswerType type);
// Header texts of the grid's columns: "Num" then one per answer.
QStringList AnswerHeaders(AnswerType type);
// Widths in twips: the grid as a whole, then its item-number and answer columns.
int GridWidthTwips(AnswerType type);
inline constexpr int kNumberColumnTwips = 415;
inline constexpr int kAnswerColumnTwips = 200;
inline constexpr int kGridHeightTwips = 4395;  // about 17 item rows
inline constexpr int kGridGapTwips = 200;

struct QuestionRow {
  QuestionRow() = default;
  QuestionRow(int id_, QString answer2_, QStringList answers_ = {})
      : id(id_), answer2(std::move(answer2_)), answers(std::move(answers_)) {}
  int id = 0;
  QString answer2;
  QStringList answers;  // ANSWER1 onwards, up to the last one that is not empty
};

struct AnswerGrid {
  AnswerType type;
  std::vector<int> items;  // item numbers, one per row, in bank order
  QStringList captions;    // the answers of the grid's first item, one per column
  int Columns() const { return AnswerColumns(type); }
  int Rows() const { return static_cast<int>(items.size()); }
};

// The label over grid `index` (0-based), naming the items it holds as the user finds them
// on the paper sheet: "Section 1 (items 1-97)".
QString SectionCaption(int index, const AnswerGrid& grid);

// Groups the bank's rows into grids. Rows whose ID is not an item number (1 to 105) have no
// answer to show or store and are left out.
std::vector<AnswerGrid> BuildAnswerGrids(const std::vector<QuestionRow>& questions);

// The ID and "Answer2" of the items of the "English" table, in stored order, once the bank has
// passed the check the onscreen test makes (the same error when it fails).
Result<std::vector<QuestionRow>> ReadQuestionRows(ProgramDb& db);

}  // namespace voxa
