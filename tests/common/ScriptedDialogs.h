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
  QStringList captions = {};  // the buttons of Choose
};

class ScriptedDialogs : public Dialogs {
 public:
  MsgAnswer Message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                    const QString& title) override;
  int Choose(QWidget* parent, const QString& text, const QStringList& captions, int escapeIndex, MsgIcon icon,
             const QString& title) override;
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter) override;
  QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter) override;

  // Answers given in order; with none left the default button is taken (as by Enter).
  std::deque<MsgAnswer> answers;
  // Buttons chosen in Choose boxes, by index, in order; with none left the first is taken.
  std::deque<int> choices;
  // Folders handed out by ChooseFolder, in order; empty means cancelled.
  std::deque<QString> folders;
  // Files handed out by ChooseOpenFile, in order; empty means cancelled. The captions asked with.
  std::deque<QString> files;
  QStringList fileCaptions;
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
