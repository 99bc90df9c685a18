/*
 * The dialog that picks the presentation language. SetLanguages shows up to two language buttons;
 * Cancel is button 3. Choosing a language keeps its caption in language_ and sets ProceedFlag.
 * Cancel or Escape goes through reject(), which, outside edit mode, also drops the new client.
 */
#include "testing/frmSelectLanguage.h"

#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

namespace voxa {

namespace {
// Cancel is index 3 because it is added after the three language slots 0, 1 and 2.
enum { kThirdLanguage = 2, kCancel = 3 };
}  // namespace

frmSelectLanguage::frmSelectLanguage(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmSelectLanguage");
  setWindowTitle("Select Presentation Language");
  auto* outer = new QVBoxLayout(this);
  auto* msgPanel = new MsgPanel(this);
  menu_ = new MenuButtons(this, msgPanel);

  auto* frame = new QGroupBox("Select Language to Present");
  frame->setObjectName("fraSelectMethod");
  auto* buttons = new QVBoxLayout(frame);
  // Two language slots and a third that stays hidden: only two table names are languages.
  for (int i = 0; i <= kThirdLanguage; ++i) {
    QFrame* panel = menu_->Add(QStringLiteral("Language"), QString());
    buttons->addWidget(panel);
    panel->hide();
    menu_->Button(i)->setEnabled(i != kThirdLanguage);
  }
  buttons->addWidget(menu_->Add("Cancel Presentation", "Cancel presentation"));
  connect(menu_, &MenuButtons::Chosen, this, &frmSelectLanguage::MenuChoice);

  area_ = new CenteringArea(frame, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel);
  resize(480, 360);
}

int frmSelectLanguage::SetLanguages(const QStringList& languages) {
  count_ = 0;
  for (const QString& name : languages) {
    // At most two names are used: given three, the first two are shown and 2 is returned.
    if (count_ >= kThirdLanguage) break;
    menu_->Button(count_)->setText(name);
    menu_->SetHelp(count_, "Present in " + name);
    menu_->Panel(count_)->show();
    ++count_;
  }
  return count_;
}

void frmSelectLanguage::showEvent(QShowEvent* event) {
  VoxaDialog::showEvent(event);
  // Some platforms (offscreen, X without a window manager) send no activation.
  QTimer::singleShot(0, this, &frmSelectLanguage::Activate);
}

void frmSelectLanguage::Activate() {
  area_->Recenter();
  // Recentering happens on every show, but the focus is set only on the first activation.
  if (activated_) return;
  activated_ = true;
  menu_->ClearMenuHighlight();
  // With no languages shown, the focus goes to Cancel.
  menu_->Button(count_ > 0 ? 0 : kCancel)->setFocus(Qt::OtherFocusReason);
}

void frmSelectLanguage::MenuChoice(int index) {
  if (index == kCancel) {
    reject();
    return;
  }
  language_ = menu_->Button(index)->text();
  state().ProceedFlag = true;
  accept();
}

void frmSelectLanguage::reject() {
  AppState& s = state();
  if (!s.EditMode) {
    // The new client is abandoned: nothing of it was written.
    s.clients.ClearClientRecord();
    s.clients.CurrentClient = 1;
  }
  // A cancelled dialog leaves no language behind for the caller to read.
  language_.clear();
  s.ProceedFlag = false;
  VoxaDialog::reject();
}

}  // namespace voxa
