#pragma once
// Message boxes go through this seam so tests can read their texts and answer them.
#include <QString>

class QWidget;

namespace voxa {

enum class MsgIcon { None, Information, Critical, Question, Exclamation };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

inline constexpr const char* kAppTitle = "VOXA";

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box; an empty title shows the application title.
  virtual MsgAnswer Message(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                            MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;

  // A folder chosen by the user, or empty when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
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
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter) override;
};

}  // namespace voxa
