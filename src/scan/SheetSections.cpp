/*
 * Matches the printed sheet's item rows against the sections of the answer-entry grid.
 * SheetItemOrder takes each item record's number from its name. SheetSections builds the grid's
 * sections from the question bank, lays their items end to end, and compares them place by place
 * with that order. SectionsFromLayout builds sections from the layout alone by grouping
 * neighbouring item rows.
 */
#include "scan/SheetSections.h"

#include <QRegularExpression>

#include "base/Inventory.h"
#include "base/ProgramDb.h"

namespace voxa {

namespace L = SheetLayout;

std::vector<int> SheetItemOrder(const std::vector<ScanLocation>& layout) {
  static const QRegularExpression itemName(QStringLiteral("^\\s*Item\\s+(\\d+)\\s*$"));
  std::vector<int> order;
  // Stops after kItemCount items, or earlier at the end of a shorter layout. A name not of the
  // form "Item n" (spaces around it allowed) takes its place instead: the record at k counts as
  // item k + 1. So "  Item 12 " gives 12, and "Q5" at k = 4 gives 5.
  for (int k = 0; k < kItemCount && L::kItemFirstRecord + k < static_cast<int>(layout.size()); ++k) {
    const QRegularExpressionMatch m = itemName.match(layout[L::kItemFirstRecord + k].name);
    order.push_back(m.hasMatch() ? m.captured(1).toInt() : k + 1);
  }
  return order;
}

Result<std::vector<AnswerGrid>> SheetSections(ProgramDb& db, const std::vector<ScanLocation>& layout) {
  auto rows = ReadQuestionRows(db);
  if (!rows) return rows.error();
  std::vector<AnswerGrid> sections = BuildAnswerGrids(*rows);
  std::vector<int> gridOrder;
  for (const AnswerGrid& section : sections)
    gridOrder.insert(gridOrder.end(), section.items.begin(), section.items.end());
  const std::vector<int> sheetOrder = SheetItemOrder(layout);
  // Walks the longer of the two lists. A place past the end of either list reads as 0, shown as
  // "none", so a difference in length fails at the first extra place. For example, grid 1, 2, 3
  // against sheet 1, 3, 2 fails at place 2: item 2 against item 3.
  for (size_t i = 0; i < std::max(gridOrder.size(), sheetOrder.size()); ++i) {
    const int grid = i < gridOrder.size() ? gridOrder[i] : 0;
    const int sheet = i < sheetOrder.size() ? sheetOrder[i] : 0;
    if (grid == sheet) continue;
    return MakeError(QStringLiteral("The answer sheet cannot follow the answer-entry grid in %1: place %2 of the "
                                    "grid holds item %3, but the sheet layout (table \"ScanItem\") has item %4 there. "
                                    "The question bank must list each kind of answer as one run of items.")
                         .arg(db.path())
                         .arg(i + 1)
                         .arg(grid ? QString::number(grid) : QStringLiteral("none"))
                         .arg(sheet ? QString::number(sheet) : QStringLiteral("none")));
  }
  return sections;
}

std::vector<AnswerGrid> SectionsFromLayout(const std::vector<ScanLocation>& layout) {
  std::vector<AnswerGrid> sections;
  const std::vector<int> order = SheetItemOrder(layout);
  for (size_t k = 0; k < order.size(); ++k) {
    const int bubbles = layout[L::kItemFirstRecord + k].dimx;
    // A new section starts whenever a row's bubble count differs from what the last section's
    // Columns() reports. Up to 2 bubbles gives TrueFalse, exactly 4 gives FourChoice, and any
    // other count gives Agreement5. The captions run "1" to the bubble count.
    if (sections.empty() || sections.back().Columns() != bubbles) {
      const AnswerType type = bubbles <= 2   ? AnswerType::TrueFalse
                              : bubbles == 4 ? AnswerType::FourChoice
                                             : AnswerType::Agreement5;
      QStringList captions;
      for (int b = 1; b <= bubbles; ++b) captions << QString::number(b);
      sections.push_back({type, {}, captions});
    }
    sections.back().items.push_back(order[k]);
  }
  return sections;
}

}  // namespace voxa
