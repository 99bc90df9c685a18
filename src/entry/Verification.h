#pragma once
// Double-entry check of keyed answers: the operator keys all 105 answers again, the items
// that differ from the stored answers are listed, and those items are keyed once more.
// Only the rules live here; the window shows the positions and the messages.
#include <QString>
#include <array>
#include <vector>

namespace voxa {

class Verification {
 public:
  enum class Outcome {
    Refused,              // not an accepted key here: beep, nothing changes
    Moved,                // the position changed
    NoCorrectionsNeeded,  // first pass ended, every item agreed
    CorrectionsNeeded,    // first pass ended, the correction pass starts over the differing items
    Completed,            // correction pass ended
  };

  // `storedResponses`: the client's Responses field as stored (blanks included).
  Verification(const QString& storedResponses, const std::array<qint16, 3>& itemSectionEnds);

  Outcome Backspace();
  Outcome Key(QChar key);

  // Whether `key` is an answer code item `item` can take: 0-2 for true/false items, 0-4 for
  // multiple choice ("0" is no answer).
  bool Accepts(int item, QChar key) const;

  bool CorrectionPass() const { return correctionPass_; }
  int VerifyPosition() const { return position_; }  // 1-based
  int VerifyCount() const { return static_cast<int>(items_.size()); }
  int CurrentItem() const { return ItemAt(position_); }
  int PreviousItem() const { return ItemAt(position_ - 1); }  // 0 on the first position
  int ItemAt(int position) const;                             // 0 outside 1..VerifyCount
  const std::vector<int>& VerifyItems() const { return items_; }
  QChar Entered(int item) const { return entered_.at(item - 1); }
  // The answers to store once verification is complete.
  const QString& EnteredResponses() const { return entered_; }

 private:
  std::vector<int> DifferingItems() const;

  std::array<qint16, 3> sectionEnds_;
  QString stored_;
  QString entered_;
  std::vector<int> items_;
  int position_ = 1;
  bool correctionPass_ = false;
};

}  // namespace voxa
