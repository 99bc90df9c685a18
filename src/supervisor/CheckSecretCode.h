#pragma once
// Asks for the secret code until it is given (true) or the prompt is cancelled (false).
#include "shell/UiContext.h"

class QWidget;

bool CheckSecretCode(UiContext& ui, QWidget* parent);
