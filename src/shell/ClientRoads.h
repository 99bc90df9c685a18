#pragma once
// The new-client and edit-client roads from the main menu.
#include "testing/frmSelectEntryMethod.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// The client information form with the shared flags as they stand; returns ProceedFlag.
bool RunClientInformation(UiContext& ui, QWidget* parent);

// The windows the entry-method window leads to.
NewClientRoads MakeNewClientRoads(UiContext& ui);
// The entry-method window for a new client.
void RunNewClient(UiContext& ui, QWidget* parent);

// The selected client's details in edit mode; returns ProceedFlag.
bool RunEditClientDetails(UiContext& ui, QWidget* parent);

}  // namespace voxa
