#pragma once
// The program's own one-line input box, on the menu-button convention: the caller sets the
// caption and the properties, runs exec(), then reads Cancelled() and InputValue().
#include "widgets/MenuWindow.h"

class QLineEdit;

namespace voxa {

class frmMyInputBox : public MenuWindow {
  Q_OBJECT
 public:
  frmMyInputBox(UiContext& ui, QWidget* parent = nullptr);

  bool PasswordInput() const { return passwordInput_; }
  void SetPasswordInput(bool on);  // each typed character shows as "*"
  int InputLength() const { return inputLength_; }
  void SetInputLength(int length);  // the most characters txtInput accepts
  QString HelpMessage() const { return helpMessage_; }
  void SetHelpMessage(const QString& text);

  const QString& InputValue() const { return inputValue_; }
  bool Cancelled() const { return cancelled_; }

  void Activate() override;

 public slots:
  // Escape and the window's close box count as Cancel Input.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MenuChoice(int index) override;

  QLineEdit* txtInput_ = nullptr;
  QLabel* lblHelpMsg_ = nullptr;
  bool passwordInput_ = false;
  int inputLength_ = 32767;
  QString helpMessage_;
  QString inputValue_;
  bool cancelled_ = false;
};

}  // namespace voxa
