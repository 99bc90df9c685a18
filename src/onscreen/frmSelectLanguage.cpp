/*
 * A menu window with up to two language buttons and Cancel Presentation. SetLanguages fills and
 * shows the buttons and must run before the window is activated, so that Activate can pick its
 * focus from the count. A language choice closes the window Accepted with the button's text.
 * Cancel goes through reject, which blanks the client record and makes slot 1 current.
 */
#include "onscreen/frmSelectLanguage.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace voxa {

namespace {
// These are menu indices: the three language slots are added first as 0 to 2, so Cancel, added
// after them, is index 3.
enum { kThirdLanguage = 2, kCancel = 3 };
}  // namespace

frmSelectLanguage::frmSelectLanguage(UiContext& ui, QWidget* parent) : MenuWindow(ui, parent) {
  setObjectName("frmSelectLanguage");
  setWindowTitle("Select Presentation Language");
  ActivateWhenShown();
  auto* outer = new QVBoxLayout(this);

  auto* frame = new QGroupBox("Select Language to Present");
  frame->setObjectName("fraSelectMethod");
  auto* buttons = new QVBoxLayout(frame);
  // Two language slots and a third that stays hidden: only two table names are languages.
  for (int i = 0; i <= kThirdLanguage; ++i) {
    QFrame* panel = menu().Add(QStringLiteral("Language"), QString());
    buttons->addWidget(panel);
    panel->hide();
    menu().Button(i)->setEnabled(i != kThirdLanguage);
  }
  buttons->addWidget(menu().Add("Cancel Presentation", "Cancel presentation"));

  area_ = new CenteringArea(frame, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());
  resize(480, 360);
}

int frmSelectLanguage::SetLanguages(const QStringList& languages) {
  count_ = 0;
  for (const QString& name : languages) {
    // Only two names are taken. Given three, the return is 2, and the third button stays hidden
    // and disabled.
    if (count_ >= kThirdLanguage) break;
    menu().SetCaption(count_, name);
    menu().SetHelp(count_, "Present in " + name);
    menu().Panel(count_)->show();
    ++count_;
  }
  return count_;
}

void frmSelectLanguage::Activate() {
  area_->Recenter();
  // Focus is set only on the first activation; later activations only recenter the content.
  if (activated_) return;
  activated_ = true;
  menu().ClearMenuHighlight();
  // With no language shown, Cancel is the only visible button, so it gets the focus.
  menu().Button(count_ > 0 ? 0 : kCancel)->setFocus(Qt::OtherFocusReason);
}

void frmSelectLanguage::MenuChoice(int index) {
  if (index == kCancel) {
    reject();
    return;
  }
  // The chosen language is read back from the pressed button's text.
  language_ = menu().Button(index)->text();
  accept();
}

void frmSelectLanguage::reject() {
  // The new client is abandoned: nothing of it was written.
  state().clients.ClearClientRecord();
  state().clients.CurrentClient = 1;
  language_.clear();
  MenuWindow::reject();
}

}  // namespace voxa
