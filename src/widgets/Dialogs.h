#pragma once
// Message boxes go through this seam so tests can read their texts and answer them.
#include <QString>
#include <QStringList>

class QWidget;

namespace voxa {

enum class MsgIcon { None, Information, Critical, Question, Exclamation };
enum class MsgButtons {
  Ok,
  OkCancel,
  YesNo,
  YesNoDefaultNo,  // Yes and No with No as the default: before anything that cannot be undone
};
enum class MsgAnswer { Ok, Cancel, Yes, No };

inline constexpr const char* kAppTitle = "VOXA";

// The answer Enter gives: the first button, or No where No is the default.
constexpr MsgAnswer DefaultAnswer(MsgButtons buttons) {
  return buttons == MsgButtons::YesNoDefaultNo ? MsgAnswer::No
         : buttons == MsgButtons::YesNo        ? MsgAnswer::Yes
                                               : MsgAnswer::Ok;
}

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box; an empty title shows the application title.
  virtual MsgAnswer Message(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                            MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;

  // A modal message box with buttons of the caller's captions: the index of the button chosen;
  // Escape chooses `escapeIndex`.
  virtual int Choose(QWidget* parent, const QString& text, const QStringList& captions, int escapeIndex,
                     MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;

  // A folder chosen by the user, or empty when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
  // An existing file chosen by the user (`filter` as "Images (*.png *.bmp)"), or empty when cancelled.
  virtual QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& start,
                                 const QString& filter) = 0;
  // A file name to save to (filter as "PDF files (*.pdf)"), or empty when cancelled.
  virtual QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                                 const QString& filter) = 0;

  // The usual shapes, named after what they are for.
  void Info(QWidget* parent, const QString& text, const QString& title = {}) {
    Message(parent, text, MsgButtons::Ok, MsgIcon::Information, title);
  }
  void Critical(QWidget* parent, const QString& text, const QString& title = {}) {
    Message(parent, text, MsgButtons::Ok, MsgIcon::Critical, title);
  }
};

// QMessageBox, as the user meets it.
class QtDialogs : public Dialogs {
 public:
  MsgAnswer Message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                    const QString& title) override;
  int Choose(QWidget* parent, const QString& text, const QStringList& captions, int escapeIndex, MsgIcon icon,
             const QString& title) override;
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter) override;
  QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter) override;
};

}  // namespace voxa
