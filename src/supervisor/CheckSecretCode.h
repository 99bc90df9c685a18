#pragma once
// Asks for the secret code until it is given (true) or the prompt is cancelled (false).
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

bool CheckSecretCode(UiContext& ui, QWidget* parent);

}  // namespace voxa
