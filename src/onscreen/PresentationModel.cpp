/*
 * Steps through the bank rows, with pos_ as the row shown and questionNumber_ as that row's item
 * ID. Answers are stored by item ID in itemAnswers_, whose index 0 is unused.
 */
#include "onscreen/PresentationModel.h"

namespace voxa {

PresentationModel::PresentationModel(std::vector<QuestionItem> rows, std::array<qint16, 3> sectionEnds,
                                     qint16 sectionCount)
    : rows_(std::move(rows)), sectionEnds_(sectionEnds), sectionCount_(sectionCount) {}

const QuestionItem& PresentationModel::Current() const { return rows_.at(std::max(pos_, 0)); }

PresentationModel::Next PresentationModel::GetNextQuestion() {
  Next next;
  if (firstQuestion_) {
    questionNumber_ = 1;
    firstQuestion_ = false;
  } else {
    ++questionNumber_;
  }
  if (questionNumber_ > kItemCount && !goingBack_) {
    next.complete = true;
    return next;
  }
  // The first call stays on the first row.
  if (questionNumber_ > 1) {
    ++pos_;
    questionNumber_ = static_cast<qint16>(Current().ID);
  }
  // For example, with sectionEnds_[1] equal to 20, moving forward onto item 21 asks for the
  // section instructions.
  next.sectionInstructions = questionNumber_ == sectionEnds_[1] + 1 && !goingBack_;
  return next;
}

PresentationModel::Choice PresentationModel::Choose(int row) {
  const int id = CurrentId();
  itemAnswers_.at(id) = static_cast<qint16>(row + 1);
  Choice choice;
  for (int s = 1; s <= sectionCount_; ++s)
    if (sectionEnds_[s] == id) choice.sectionEnded = s;
  // An ID at or past the last section's end counts as the last item.
  choice.lastItem = id >= sectionEnds_[sectionCount_];
  return choice;
}

bool PresentationModel::GoBack() {
  if (CurrentId() == 1) return false;
  if (BeforeFirst()) {
    pos_ = 0;
    return false;
  }
  --pos_;
  if (BeforeFirst()) {
    pos_ = 0;
    return false;
  }
  // One row further back, so that moving forward lands on the item before the one shown.
  --pos_;
  goingBack_ = true;
  // goingBack_ keeps GetNextQuestion from reporting completion or instructions. Its ++pos_ after
  // the two decrements makes the net move one row back.
  GetNextQuestion();
  goingBack_ = false;
  return true;
}

QString PresentationModel::ResponseString() const {
  QString codes;
  codes.reserve(kItemCount);
  // Each digit is '0' plus the stored row number, so rows 1 to 5 give '1' to '5' and an unanswered
  // 0 gives '0'.
  for (int item = 1; item <= kItemCount; ++item) codes += QChar('0' + itemAnswers_[item]);
  return codes;
}

}  // namespace voxa
