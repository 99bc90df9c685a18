#pragma once
// The rules of the onscreen test without its window: which item is on screen, the answers
// chosen so far, moving forward, going back one item, and the response string at the end.
// The rows are a checked question bank (ID equal to the row's position).
#include <QString>
#include <array>
#include <vector>

#include "base/Inventory.h"
#include "onscreen/QuestionBank.h"

namespace voxa {

class PresentationModel {
 public:
  PresentationModel(std::vector<QuestionItem> rows, std::array<qint16, 3> sectionEnds = kItemSectionEnds,
                    qint16 sectionCount = kItemSectionCount);

  struct Next {
    bool complete = false;             // past the last item: store the answers and close
    bool sectionInstructions = false;  // the first item of the last section, reached going forward
  };
  // Moves to the next item (or, while going back, onto the item before the one shown).
  Next GetNextQuestion();

  struct Choice {
    int sectionEnded = 0;  // the section this item ends, 0 when none
    bool lastItem = false;
  };
  // Records the answer on `row` (0-based) for the item on screen.
  Choice Choose(int row);

  // F10: shows the item before the one on screen; false (beep) on the first item.
  bool GoBack();

  const QuestionItem& Current() const;
  int CurrentId() const { return Current().ID; }
  qint16 QuestionNumber() const { return questionNumber_; }
  qint16 ItemAnswer(int item) const { return itemAnswers_.at(item); }
  // One digit per item in item order: the chosen row counted from 1, "0" when unanswered.
  QString ResponseString() const;

 private:
  bool BeforeFirst() const { return pos_ < 0; }
  std::vector<QuestionItem> rows_;
  std::array<qint16, 3> sectionEnds_;
  qint16 sectionCount_;
  std::array<qint16, kItemCount + 1> itemAnswers_{};
  int pos_ = 0;  // row on screen; -1 before the first
  qint16 questionNumber_ = 0;
  bool firstQuestion_ = true;
  bool goingBack_ = false;
};

}  // namespace voxa
