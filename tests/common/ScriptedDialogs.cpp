#include "common/ScriptedDialogs.h"

namespace voxa {

MsgAnswer ScriptedDialogs::Message(QWidget*, const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
  shown.push_back({text, title.isEmpty() ? QString(kAppTitle) : title, buttons, icon});
  if (onMessage) onMessage(shown.back());
  if (!answers.empty()) {
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

QString ScriptedDialogs::ChooseFolder(QWidget*, const QString&, const QString&) {
  if (folders.empty()) return {};
  QString f = folders.front();
  folders.pop_front();
  return f;
}

QString ScriptedDialogs::ChooseSaveFile(QWidget*, const QString&, const QString& suggestedPath, const QString&) {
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
