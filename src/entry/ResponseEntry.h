#pragma once
// The rules of keying a paper answer sheet into the answer grids: which keys each grid takes,
// where the cursor goes after each key, and the 105-character answer string being built.
// The window only shows what this holds; every key is applied here, in order, so fast typing
// never lands on the wrong item.
#include <QString>
#include <vector>

#include "entry/AnswerGrids.h"

namespace voxa {

// The stored answers as the entry starts. In scan mode a field that ends in blanks (the
// reader stopped early) is filled up with "0"; `filledFromScan` says so, for the warning.
struct EntryResponses {
  QString responses;  // 105 characters, one per item, as stored (Latin-1, one per byte)
  bool filledFromScan = false;
};
EntryResponses PrepareResponses(const QString& storedField, bool scanEditMode);

// What the grid is opened for: a new client's answers keyed from paper, the selected client's
// answers, or a new client's answers read from a scanned sheet, for review.
enum class EntryMode { New, Edit, Scan };

// Item numbers as the user reads them: "3, 40-45, 98".
QString ItemList(const std::vector<int>& items);

class ResponseEntry {
 public:
  enum class Outcome {
    Refused,  // not a key this grid takes, or no way to move: beep, nothing changes
    Moved,    // the answer (if any) is stored and the cursor moved
    AtEnd,    // the answer (if any) is stored on the very last row, where the cursor stays: beep
  };

  ResponseEntry(std::vector<AnswerGrid> grids, const QString& responses);

  const std::vector<AnswerGrid>& Grids() const { return grids_; }
  int GridCount() const { return static_cast<int>(grids_.size()); }
  const AnswerGrid& Grid(int grid) const { return grids_.at(grid); }
  int ActiveGrid() const { return active_; }
  // The current row of each grid (0-based): where its highlight is, or was when it was left.
  int Row(int grid) const { return rows_.at(grid); }
  int CurrentItem() const { return grids_.at(active_).items.at(rows_.at(active_)); }

  // The answer column marked on a row: 1 to the grid's columns, or 0 for no answer and for a
  // stored character the grid cannot show.
  int ShownAnswer(int grid, int row) const;
  // Items on some grid whose stored character is neither "0" nor one of the grid's answers.
  const std::vector<int>& UnshownItems() const { return unshown_; }

  // An answer key on the current row: stored, then on to the next item.
  Outcome Key(QChar key);
  Outcome Down();
  Outcome Up();
  // A row chosen by other means (mouse, page keys, focus); clamped to the grid.
  void Select(int grid, int row);

  // The 105 characters to store; items without a row keep what they held.
  const QString& Responses() const { return responses_; }
  // Whether the keyed answers differ from those the entry started with.
  bool Changed() const { return responses_ != original_; }

 private:
  bool LastGrid() const { return active_ + 1 == GridCount(); }
  bool LastRow() const { return rows_[active_] + 1 == grids_[active_].Rows(); }

  std::vector<AnswerGrid> grids_;
  std::vector<int> rows_;
  int active_ = 0;
  QString responses_;
  QString original_;
  std::vector<int> unshown_;
};

}  // namespace voxa
