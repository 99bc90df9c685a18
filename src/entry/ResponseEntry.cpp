/*
 * Prepares the stored answer string and keeps the answers and cursor of the keyed grids.
 * PrepareResponses shapes the stored field before a ResponseEntry is built from it. The entry
 * holds an active grid plus one remembered row per grid. Key, Down and Up move through them so
 * that the last row of a grid leads to the first row of the next.
 */
#include "entry/ResponseEntry.h"

#include <QStringList>
#include <algorithm>

#include "base/Inventory.h"

namespace voxa {

EntryResponses PrepareResponses(const QString& storedField, bool scanEditMode) {
  EntryResponses out{storedField.left(kItemCount), false};
  if (out.responses.size() < kItemCount) out.responses = out.responses.leftJustified(kItemCount, QChar(' '));
  if (scanEditMode) {
    qsizetype answered = out.responses.size();
    while (answered > 0 && out.responses[answered - 1] == QChar(' ')) --answered;
    // A field of "1210" and 101 blanks becomes "1210" and 101 zeros with the flag set; an
    // all-blank field turns entirely to zeros.
    if (answered < kItemCount) {
      out.responses = out.responses.left(answered).leftJustified(kItemCount, QChar('0'));
      out.filledFromScan = true;
    }
  }
  return out;
}

QString ItemList(const std::vector<int>& items) {
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  // Duplicates go before runs are formed: 45, 3, 40, 41, 42, 43, 44, 98, 3 gives "3, 40-45, 98",
  // and an empty list gives an empty string.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  QStringList parts;
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i;
    while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
    parts << (j > i ? QString("%1-%2").arg(sorted[i]).arg(sorted[j]) : QString::number(sorted[i]));
    i = j + 1;
  }
  return parts.join(", ");
}

ResponseEntry::ResponseEntry(std::vector<AnswerGrid> grids, const QString& responses)
    : grids_(std::move(grids)),
      rows_(grids_.size(), 0),
      responses_(responses.leftJustified(kItemCount, ' ')),
      original_(responses_) {
  // Items whose stored character the grid cannot show, a blank for instance, are listed for a
  // warning and keep that character until keyed.
  for (const AnswerGrid& grid : grids_) {
    for (int item : grid.items) {
      const QChar code = responses_[item - 1];
      if (code != QChar('0') && !(AcceptsAnswer(grid.type, code))) unshown_.push_back(item);
    }
  }
}

int ResponseEntry::ShownAnswer(int grid, int row) const {
  const AnswerGrid& g = grids_.at(grid);
  const QChar code = responses_[g.items.at(row) - 1];
  // Both "0" and any character the grid cannot show display as 0.
  return AcceptsAnswer(g.type, code) ? code.unicode() - '0' : 0;
}

ResponseEntry::Outcome ResponseEntry::Key(QChar key) {
  if (grids_.empty() || !AcceptsAnswer(grids_[active_].type, key)) return Outcome::Refused;
  responses_[CurrentItem() - 1] = key;
  const Outcome moved = Down();
  // Down refuses only on the last row of the last grid, where the answer is already stored, so
  // that case is reported as AtEnd.
  return moved == Outcome::Refused ? Outcome::AtEnd : moved;
}

ResponseEntry::Outcome ResponseEntry::Down() {
  if (grids_.empty()) return Outcome::Refused;
  if (!LastRow()) {
    ++rows_[active_];
  } else if (!LastGrid()) {
    // On from the last item of a section to the first item of the next.
    ++active_;
    rows_[active_] = 0;
  } else {
    return Outcome::Refused;
  }
  return Outcome::Moved;
}

ResponseEntry::Outcome ResponseEntry::Up() {
  if (grids_.empty()) return Outcome::Refused;
  if (rows_[active_] > 0) {
    --rows_[active_];
  } else if (active_ > 0) {
    --active_;
    // Up from the first row of a grid lands on the previous grid's last row.
    rows_[active_] = grids_[active_].Rows() - 1;
  } else {
    return Outcome::Refused;
  }
  return Outcome::Moved;
}

void ResponseEntry::Select(int grid, int row) {
  if (grid < 0 || grid >= GridCount()) return;
  active_ = grid;
  // The chosen grid becomes active and its remembered row is replaced.
  rows_[grid] = std::clamp(row, 0, grids_[grid].Rows() - 1);
}

}  // namespace voxa
