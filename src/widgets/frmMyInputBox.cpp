/*
 * A modal one-line prompt on MenuWindow: a wrapped help label, a line edit and two menu buttons.
 * Enter in the field only moves focus to OK; choosing OK with an empty field shows a message and
 * returns to the field, otherwise the text goes to inputValue_ and the dialog accepts. Cancel
 * Input and every reject() set cancelled_ before closing, so after exec() the caller reads either
 * Cancelled() or InputValue().
 */
#include "widgets/frmMyInputBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace voxa {

namespace {
// The two buttons are added in this order, and these values pick them both in Button() and in
// MenuChoice().
enum { kOk = 0, kCancel = 1 };

// Masked entry shows asterisks, whatever character the platform style prefers.
class AsteriskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // The character travels as the int result of styleHint; every other hint goes to the base
    // style.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};
}  // namespace

frmMyInputBox::frmMyInputBox(UiContext& ui, QWidget* parent) : MenuWindow(ui, parent, HelpLine::None) {
  setObjectName("frmMyInputBox");
  setWindowTitle("MyInputBox");
  auto* layout = new QVBoxLayout(this);

  lblHelpMsg_ = new QLabel(this);
  lblHelpMsg_->setObjectName("lblHelpMsg");
  lblHelpMsg_->setWordWrap(true);
  lblHelpMsg_->setMinimumWidth(360);
  layout->addWidget(lblHelpMsg_);

  txtInput_ = new QLineEdit(this);
  txtInput_->setObjectName("txtInput");
  // Parented to the dialog so that it is deleted with it, since setStyle does not take ownership
  // of the style.
  auto* style = new AsteriskStyle;
  style->setParent(this);
  txtInput_->setStyle(style);
  // Lets eventFilter see Enter before the line edit does.
  txtInput_->installEventFilter(this);
  lblHelpMsg_->setBuddy(txtInput_);  // the box is read by the help message above it
  layout->addWidget(txtInput_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(menu().Add("Information OK", QString()));
  buttons->addWidget(menu().Add("Cancel Input", QString()));
  layout->addLayout(buttons);
  // Tab goes from the field to OK, then to Cancel.
  setTabOrder(txtInput_, menu().Button(kOk));
  setTabOrder(menu().Button(kOk), menu().Button(kCancel));

  txtInput_->setFocus();
}

void frmMyInputBox::SetPasswordInput(bool on) {
  passwordInput_ = on;
  txtInput_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void frmMyInputBox::SetInputLength(int length) {
  inputLength_ = length;
  // The default 32767 is also QLineEdit's own maximum length; a shorter limit cuts text already in
  // the box.
  txtInput_->setMaxLength(length);
}

void frmMyInputBox::SetHelpMessage(const QString& text) {
  helpMessage_ = text;
  lblHelpMsg_->setText(text);
}

void frmMyInputBox::Activate() { menu().ClearMenuHighlightUnlessFocused(); }

bool frmMyInputBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtInput_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter does not submit: focus moves to OK, and returning true keeps the key from the line
      // edit and from any default button.
      menu().Button(kOk)->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return MenuWindow::eventFilter(watched, event);
}

void frmMyInputBox::MenuChoice(int index) {
  if (index == kCancel) {
    reject();
    return;
  }
  // An empty entry is refused; the message says password or data by passwordInput_, and the dialog
  // stays open with focus back in the field.
  if (txtInput_->text().isEmpty()) {
    dialogs().Message(this, passwordInput_ ? "Please enter the required password." : "Please enter the required data.",
                      MsgButtons::Ok, MsgIcon::Question, "Input required");
    txtInput_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The only place inputValue_ is set, just before accept(), so after a cancel it is still empty
  // for a new box.
  inputValue_ = txtInput_->text();
  accept();
}

void frmMyInputBox::reject() {
  // Set before the base reject so that the flag is already true when exec() returns.
  cancelled_ = true;
  MenuWindow::reject();
}

}  // namespace voxa
