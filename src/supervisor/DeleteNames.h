#pragma once
// The supervisor's Delete Names: the warning, the scrambling of every client's name and ID
// number, and the closing message.
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

void DeleteNames(UiContext& ui, QWidget* parent);

}  // namespace voxa
