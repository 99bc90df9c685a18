/*
 * Stands in for the message-box seam by recording each message or choice box as a ShownMessage,
 * calling onMessage before answering, and answering from the front of the scripted deques. When a
 * script runs out, it falls back on the default button, the first choice or an empty path, which
 * means cancelled. File and folder choosers record nothing in `shown`, only the open caption and
 * the suggested save path.
 */
#include "common/ScriptedDialogs.h"

namespace voxa {

MsgAnswer ScriptedDialogs::Message(QWidget*, const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
  // An empty title is recorded as kAppTitle, as the box would show it.
  shown.push_back({text, title.isEmpty() ? QString(kAppTitle) : title, buttons, icon});
  if (onMessage) onMessage(shown.back());
  if (!answers.empty()) {
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  return DefaultAnswer(buttons);
}

int ScriptedDialogs::Choose(QWidget*, const QString& text, const QStringList& captions, int, MsgIcon icon,
                            const QString& title) {
  // A Choose box is recorded with Ok as its buttons and its captions; the escape index is ignored.
  shown.push_back({text, title.isEmpty() ? QString(kAppTitle) : title, MsgButtons::Ok, icon, captions});
  if (onMessage) onMessage(shown.back());
  if (choices.empty()) return 0;
  const int chosen = choices.front();
  choices.pop_front();
  return chosen;
}

QString ScriptedDialogs::ChooseOpenFile(QWidget*, const QString& title, const QString&, const QString&) {
  // The caption is recorded even when no file is left to hand out.
  fileCaptions << title;
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

QString ScriptedDialogs::ChooseFolder(QWidget*, const QString&, const QString&) {
  if (folders.empty()) return {};
  QString f = folders.front();
  folders.pop_front();
  return f;
}

QString ScriptedDialogs::ChooseSaveFile(QWidget*, const QString&, const QString& suggestedPath, const QString&) {
  // The suggested path is kept even when the save is answered as cancelled.
  suggestedSaveFile = suggestedPath;
  if (saveFiles.empty()) return {};
  QString f = saveFiles.front();
  saveFiles.pop_front();
  return f;
}

QStringList ScriptedDialogs::Texts() const {
  QStringList out;
  for (const auto& m : shown) out << m.text;
  return out;
}

}  // namespace voxa
