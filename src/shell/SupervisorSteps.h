#pragma once
// The windows of the supervisor's operations: report viewing and printing, verification.
#include "supervisor/frmSupervisorOptions.h"

namespace voxa {

SupervisorRoads MakeSupervisorRoads(UiContext& ui);

}  // namespace voxa
