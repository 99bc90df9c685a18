#pragma once
// The one question asked before a window throws keyed work away.
class QWidget;

namespace voxa {

class Dialogs;

inline constexpr const char* kDiscardQuestion = "Discard the answers you keyed for this client?";

// Asks kDiscardQuestion with No as the default; true only when the user answers Yes.
bool ConfirmDiscard(Dialogs& dialogs, QWidget* parent);

}  // namespace voxa
