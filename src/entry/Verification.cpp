/*
 * Keeps the rules of a two-pass answer check. The first pass walks items 1 to kItemCount. Key then
 * compares the keyed answers with the stored string and, if any differ, starts again over just
 * those items.
 */
#include "entry/Verification.h"

#include "base/ClientRecord.h"

namespace voxa {

Verification::Verification(const QString& storedResponses, const std::array<qint16, 3>& itemSectionEnds)
    : sectionEnds_(itemSectionEnds), entered_(kItemCount, QChar('0')) {
  // Trailing blanks go, so a short answer string lists its missing items; leading blanks stay
  // in place, so each stored answer is compared with the same item.
  stored_ = storedResponses;
  while (!stored_.isEmpty() && stored_.back().isSpace()) stored_.chop(1);
  for (int item = 1; item <= kItemCount; ++item) items_.push_back(item);
}

int Verification::ItemAt(int position) const {
  // Positions count from 1. Any position outside the current list yields item 0, which Accepts
  // refuses, so keys after the last position beep.
  return position >= 1 && position <= VerifyCount() ? items_[position - 1] : 0;
}

bool Verification::Accepts(int item, QChar key) const {
  if (item < 1 || item > sectionEnds_[2]) return false;
  const QChar highest = item <= sectionEnds_[1] ? QChar('2') : QChar('4');
  return key >= QChar('0') && key <= highest;
}

Verification::Outcome Verification::Backspace() {
  if (position_ < 2) return Outcome::Refused;
  --position_;
  return Outcome::Moved;
}

Verification::Outcome Verification::Key(QChar key) {
  const int item = CurrentItem();
  if (!Accepts(item, key)) return Outcome::Refused;
  entered_[item - 1] = key;
  ++position_;
  if (position_ <= VerifyCount()) return Outcome::Moved;
  if (correctionPass_) return Outcome::Completed;
  std::vector<int> differing = DifferingItems();
  if (differing.empty()) return Outcome::NoCorrectionsNeeded;
  items_ = std::move(differing);
  // The correction list starts at its first item, and the end of that pass never compares again.
  position_ = 1;
  correctionPass_ = true;
  return Outcome::CorrectionsNeeded;
}

std::vector<int> Verification::DifferingItems() const {
  std::vector<int> out;
  for (int item = 1; item <= kItemCount; ++item)
    if (item > stored_.size() || stored_[item - 1] != entered_[item - 1]) out.push_back(item);
  return out;
}

}  // namespace voxa
