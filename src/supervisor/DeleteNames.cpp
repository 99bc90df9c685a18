/*
 * Asks for confirmation, then uses ScrambleClientNames to scramble the names and ID numbers of
 * every client not yet marked. It then reports either completion or, after a failed write, how far
 * the run got.
 */
#include "supervisor/DeleteNames.h"

#include "supervisor/NameScrambling.h"

namespace voxa {

void DeleteNames(UiContext& ui, QWidget* parent) {
  const QString warning = QStringLiteral(
                              "You are about to delete the client names from the "
                              "data disk.  This should not be done until you have "
                              "printed all reports and you are finished with the "
                              "disk and ready to return it.  This procedure is "
                              "provided as an option to protect the confidentiality "
                              "of your clients.  You may choose not to run the "
                              "procedure.  Once done you cannot undo the changes!!!  "
                              "The ID number will be deleted as well.") +
                          "\n\n" + "Do wish to delete all names and ID numbers?";
  // No is the default button, and any answer but Yes aborts with nothing changed.
  if (ui.dialogs.Message(parent, warning, MsgButtons::YesNoDefaultNo, MsgIcon::Critical, "WARNING!") !=
      MsgAnswer::Yes) {
    ui.dialogs.Message(parent, "Delete process ABORTED. Press Enter to continue.");
    return;
  }
  const NameDeletionOutcome outcome = ScrambleClientNames(ui.state);
  // A failed write stops the run. For example, with ten unmarked clients and a failure at slot 4,
  // this reports 3 deleted and 7 still holding names, because the failed record is restored and
  // counted.
  if (!outcome.status) {
    ui.dialogs.Critical(parent,
                        outcome.status.error().message +
                            QStringLiteral("\n\nNames and ID numbers deleted by this run: %1. Clients that "
                                           "still hold them: %2. Run Delete Names again to finish the rest.")
                                .arg(outcome.scrambled)
                                .arg(outcome.remaining),
                        "Delete Names");
    return;
  }
  // Reached only when every unmarked client was written.
  ui.dialogs.Message(parent, "Delete process complete. Press Enter to continue.");
}

}  // namespace voxa
