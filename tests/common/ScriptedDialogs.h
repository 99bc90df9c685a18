#pragma once
// Test double of the message-box seam: records every message and answers from a script.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "widgets/Dialogs.h"

namespace voxa {

struct ShownMessage {
  QString text;
  QString title;  // as shown: the application title when none was given
  MsgButtons buttons;
  MsgIcon icon;
};

class ScriptedDialogs : public Dialogs {
 public:
  MsgAnswer Message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                    const QString& title) override;
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter) override;

  // Answers given in order; with none left the first button is taken (Ok or Yes).
  std::deque<MsgAnswer> answers;
  // Folders handed out by ChooseFolder, in order; empty means cancelled.
  std::deque<QString> folders;
  // File names handed out by ChooseSaveFile, in order; empty (or none left) means cancelled.
  std::deque<QString> saveFiles;
  QString suggestedSaveFile;  // what the window last suggested
  // Runs when a message is shown, before it is answered (to change the world in between).
  std::function<void(const ShownMessage&)> onMessage;
  std::vector<ShownMessage> shown;

  QStringList Texts() const;
  void Clear() { shown.clear(); }
};

}  // namespace voxa
