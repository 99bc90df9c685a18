/*
 * Asks kDiscardQuestion with No as the default, so Enter alone keeps the work.
 */
#include "widgets/DiscardQuestion.h"

#include "widgets/Dialogs.h"

namespace voxa {

bool ConfirmDiscard(Dialogs& dialogs, QWidget* parent) {
  return dialogs.Message(parent, kDiscardQuestion, MsgButtons::YesNoDefaultNo, MsgIcon::Question) == MsgAnswer::Yes;
}

}  // namespace voxa
