#pragma once
// The language step of the onscreen road: the question database's languages are counted;
// with one, it is taken; with two, the language window asks. A database that cannot be read,
// or holds no language, is reported and the new client abandoned.
#include <QString>
#include <optional>

#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// The chosen language, or nullopt when there is none to present or the window was cancelled.
std::optional<QString> ChooseLanguage(UiContext& ui, QWidget* parent);

}  // namespace voxa
