/*
 * Prompts with a masked box until SecretCode::Matches confirms the entry or Cancel is pressed.
 */
#include "supervisor/CheckSecretCode.h"

#include "supervisor/SecretCode.h"
#include "widgets/frmMyInputBox.h"

namespace voxa {

bool CheckSecretCode(UiContext& ui, QWidget* parent) {
  // No limit on attempts: staff may mistype as often as they like.
  for (;;) {
    QString entry;
    {
      // Scoped to this block so the box is gone before any message box opens.
      frmMyInputBox box(ui, parent);
      box.SetInputLength(8);
      box.SetHelpMessage("Enter the Secret Code to continue.  For security, asterisks (*) will show as you type.");
      box.setWindowTitle("Secret Code");
      box.SetPasswordInput(true);
      box.exec();
      if (box.Cancelled()) return false;
      entry = box.InputValue();
    }
    const Result<bool> match = SecretCode::Matches(ui.state.settings, entry);
    if (!match) {
      ui.dialogs.Critical(parent, match.error().message, "Secret Code");
      // A damaged setting is shown and the prompt repeats, so in that case only Cancel leaves the
      // loop.
      continue;
    }
    if (*match) return true;
    // Wrong entries and entries that are not one letter both land here.
    ui.dialogs.Message(parent, "Incorrect Secret Code.  Please try again.", MsgButtons::Ok, MsgIcon::Critical,
                       "Incorrect Password");
  }
}

}  // namespace voxa
