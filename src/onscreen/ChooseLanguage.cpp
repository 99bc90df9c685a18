/*
 * Reads the question database's language tables and returns the one to present. A read failure or
 * an empty list goes through Abandon, which reports it and drops the new client. A single language
 * is taken without asking, and otherwise frmSelectLanguage asks.
 */
#include "onscreen/ChooseLanguage.h"

#include "onscreen/Languages.h"
#include "onscreen/frmSelectLanguage.h"

namespace voxa {

namespace {
std::nullopt_t Abandon(UiContext& ui, QWidget* parent, const QString& message) {
  ui.dialogs.Critical(parent, message, kQuestionDbTitle);
  // The language step belongs to a new client's road: the new client is abandoned.
  ui.state.clients.ClearClientRecord();
  ui.state.clients.CurrentClient = 1;
  return std::nullopt;
}
}  // namespace

std::optional<QString> ChooseLanguage(UiContext& ui, QWidget* parent) {
  const Result<QStringList> languages = ReadLanguageTables(ui.state.DatabasePath);
  if (!languages) return Abandon(ui, parent, languages.error().message + ". The new client was not entered.");
  if (languages->isEmpty()) return Abandon(ui, parent, NoLanguageMessage(ui.state.DatabasePath));
  // Here a size below 2 means exactly one, since the empty list returned above.
  if (languages->size() < 2) return languages->front();

  frmSelectLanguage window(ui, parent);
  window.SetLanguages(*languages);
  // Cancelling gives nullopt without Abandon: no message is shown and the client record is left as
  // it is.
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Language();
}

}  // namespace voxa
