#include "shell/NewClientSteps.h"

namespace voxa {

// Not built yet: each returns at once, leaving the shared flags as they are.
void RunPresentation(UiContext&, QWidget*, const QString&) {}

}  // namespace voxa
