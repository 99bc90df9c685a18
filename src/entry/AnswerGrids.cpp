/*
 * Reads the question bank into rows and sorts its items into answer grids, one grid per answer
 * type. Every other function here works from the grid's type. ReadQuestionRows feeds
 * BuildAnswerGrids, which classifies each row with AnswerTypeOf. The column count from
 * AnswerColumns then fixes the keys a grid accepts, its headers and its width.
 */
#include "entry/AnswerGrids.h"

#include "base/Inventory.h"
#include "base/ProgramDb.h"
#include "onscreen/QuestionBank.h"

namespace voxa {

AnswerType AnswerTypeOf(const QString& answer2) {
  // Exact, case-sensitive comparisons in this order; any other text is a plain four-answer item.
  const QString left = answer2.left(5);
  if (left == "False") return AnswerType::TrueFalse;
  if (left == "Somet") return AnswerType::Frequency4;
  if (left == "Mostl") return AnswerType::Agreement5;
  if (left == "Often") return AnswerType::Frequency5;
  // left(5) equals "No" only when the whole text is "No", so "No answer" ("No an") or "Not at all"
  // fall through to FourChoice.
  if (left == "No") return AnswerType::YesNo;
  return AnswerType::FourChoice;
}

int AnswerColumns(AnswerType type) {
  switch (type) {
    case AnswerType::TrueFalse:
    case AnswerType::YesNo:
      return 2;
    case AnswerType::FourChoice:
    case AnswerType::Frequency4:
      return 4;
    case AnswerType::Agreement5:
    case AnswerType::Frequency5:
      return 5;
  }
  // Reached only for a value outside the six enum cases, which gets the two-column size.
  return 2;
}

bool AcceptsAnswer(AnswerType type, QChar key) {
  // Accepts "0" up to the column count: an Agreement5 grid takes "0" to "5", a TrueFalse grid "0"
  // to "2", and letters or higher digits are refused.
  return key >= QChar('0') && key.unicode() <= '0' + AnswerColumns(type);
}

QString AnswerLegend(AnswerType type) {
  switch (type) {
    case AnswerType::TrueFalse:
      return "0=No answer, 1=True, 2=False, Tab=Next grid";
    case AnswerType::YesNo:
      return "0=No answer, 1=Yes, 2=No, Tab=Next grid";
    case AnswerType::FourChoice:
      return "0=No answer, 1=1, 2=2,  3=3, 4=4, Tab=Next grid";
    case AnswerType::Frequency4:
      return "0=No answer, 1=Rare/Never, 2=Sometimes, 3=Often, 4=Very Often, Tab=Next grid";
    case AnswerType::Agreement5:
      return "0=No answer, 1=True, 2=Mostly True, 3=Can't Decide, 4=Mostly False, 5=False, Tab=Next grid";
    case AnswerType::Frequency5:
      return "0=No answer, 1=Very Often, 2=Often, 3=Can't Decide, 4=Often, 5=Very Often, Tab=Next grid";
  }
  return {};
}

QStringList AnswerHeaders(AnswerType type) {
  QStringList headers{"Num"};
  // For a four-column type this gives "Num", "1", "2", "3", "4".
  for (int column = 1; column <= AnswerColumns(type); ++column) headers << QString::number(column);
  return headers;
}

int GridWidthTwips(AnswerType type) {
  // Two columns give 1120 twips and four give 1550; five fall to the default of 1750.
  switch (AnswerColumns(type)) {
    case 2:
      return 1120;
    case 4:
      return 1550;
    default:
      return 1750;
  }
}

QString SectionCaption(int index, const AnswerGrid& grid) {
  QString caption = QStringLiteral("Section %1").arg(index + 1);
  if (grid.items.empty()) return caption;
  const int first = grid.items.front();
  const int last = grid.items.back();
  if (grid.items.size() == 1) return caption + QStringLiteral(" (item %1)").arg(first);
  bool consecutive = true;
  // One gap clears the flag for good: items 3, 4, 9 in the first grid give "Section 1 (3 items, 3
  // to 9)".
  for (size_t i = 1; i < grid.items.size(); ++i) consecutive = consecutive && grid.items[i] == grid.items[i - 1] + 1;
  // Items scattered over the bank cannot be named as one range: say how many and where.
  if (!consecutive)
    return caption + QStringLiteral(" (%1 items, %2 to %3)").arg(grid.items.size()).arg(first).arg(last);
  return caption + QStringLiteral(" (items %1-%2)").arg(first).arg(last);
}

std::vector<AnswerGrid> BuildAnswerGrids(const std::vector<QuestionRow>& questions) {
  std::vector<AnswerGrid> grids;
  for (const QuestionRow& question : questions) {
    // Keeping only 1 to kItemCount also keeps the item-1 indexing into the padded answer string of
    // ResponseEntry in range.
    if (question.id < 1 || question.id > kItemCount) continue;
    const AnswerType type = AnswerTypeOf(question.answer2);
    // Linear search by type, so grids come out in the order their types first appear, and later
    // items of a type join that grid.
    auto grid = std::find_if(grids.begin(), grids.end(), [type](const AnswerGrid& g) { return g.type == type; });
    if (grid == grids.end())
      grid = grids.insert(grids.end(), AnswerGrid{type, {}, question.answers.mid(0, AnswerColumns(type))});
    grid->items.push_back(question.id);
  }
  return grids;
}

Result<std::vector<QuestionRow>> ReadQuestionRows(ProgramDb& db) {
  // The bank check of the onscreen test: a bank it refuses would be keyed into wrong grids.
  auto bank = LoadQuestionBank(db, QStringLiteral("English"));
  // A refused bank passes its error on unchanged.
  if (!bank) return bank.error();
  std::vector<QuestionRow> questions;
  questions.reserve(kItemCount);
  for (int i = 0; i < kItemCount; ++i) {
    const QuestionItem& item = (*bank)[i];
    // Answers are trimmed and trailing empty ones dropped, so a row with only two filled answers
    // yields a two-entry list.
    QStringList answers;
    for (const QString& answer : item.Answers) answers << answer.trimmed();
    while (!answers.isEmpty() && answers.last().isEmpty()) answers.removeLast();
    // answer2 takes the untrimmed second answer, so AnswerTypeOf compares the text as stored.
    questions.push_back({item.ID, item.Answers[1], answers});
  }
  return questions;
}

}  // namespace voxa
