#pragma once
// The items of the printed sheet in the sections of the answer-entry grid: a sheet keyed top
// to bottom, column by column, lands on the grid's items in order.
#include <vector>

#include "base/Result.h"
#include "entry/AnswerGrids.h"
#include "scan/SheetLayout.h"

namespace voxa {

class ProgramDb;

// The item number of each item record of the layout, in reading order ("Item 12" is item 12).
std::vector<int> SheetItemOrder(const std::vector<ScanLocation>& layout);

// The grid's sections from the question bank of `db`, refused (an error saying where they part)
// unless their items, one section after the other, run in the layout's reading order.
Result<std::vector<AnswerGrid>> SheetSections(ProgramDb& db, const std::vector<ScanLocation>& layout);

// Sections read off the layout alone, for drawing without a question bank: runs of item rows
// with the same number of bubbles, captioned by the answer numbers.
std::vector<AnswerGrid> SectionsFromLayout(const std::vector<ScanLocation>& layout);

}  // namespace voxa
