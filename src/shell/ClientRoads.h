#pragma once
// The new-client and edit-client roads from the main menu.
#include "clients/ClientInfoEdits.h"
#include "onscreen/frmSelectEntryMethod.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// The client information form in `mode`; true when the details were confirmed (Information OK),
// false when cancelled.
bool RunClientInformation(UiContext& ui, ClientInfoMode mode, QWidget* parent);

// The windows the entry-method window leads to.
NewClientRoads MakeNewClientRoads(UiContext& ui);
// The entry-method window for a new client.
void RunNewClient(UiContext& ui, QWidget* parent);

// The selected client's details in edit mode; true when confirmed.
bool RunEditClientDetails(UiContext& ui, QWidget* parent);

}  // namespace voxa
