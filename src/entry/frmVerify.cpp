/*
 * Runs a Verification model behind a small dialog. The event filter intercepts every key typed in
 * the one-character box, so the box never keeps text. TypedKey hands each key to the model and, by
 * the outcome, updates the current and previous question frames, starts the correction pass, or
 * completes. Complete writes the entered answers to the client's Responses field, restores the
 * record if the write fails, and closes the dialog either way. reject asks before discarding once
 * any key has been taken.
 */
#include "entry/frmVerify.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/DiscardQuestion.h"
#include "widgets/MenuButtons.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
const char* kEntryHelp = "Enter response data from answer sheet. Press Backspace for previous question.";
const char* kCancelHelp = "Press Enter to Cancel Data Verification and return to Main Menu";

QString QuestionCaption(int item) { return "Question #" + QString::number(item); }
}  // namespace

frmVerify::frmVerify(UiContext& ui, QWidget* parent)
    : VoxaDialog(ui, parent),
      model_(std::make_unique<Verification>(ui.state.clients.Current().Responses(), ui.state.ItemSectionEnds)) {
  setObjectName("frmVerify");
  setWindowTitle("Test Data Input Verification");
  auto* outer = new QVBoxLayout(this);

  auto* frAll = new QGroupBox("Data Verification");
  frAll->setObjectName("frAll");
  auto* all = new QVBoxLayout(frAll);

  auto* Frame2 = new QGroupBox("Current Question", frAll);
  Frame2->setObjectName("Frame2");
  auto* current = new QVBoxLayout(Frame2);
  lblCurQuestion_ = new QLabel(QuestionCaption(1), Frame2);
  lblCurQuestion_->setObjectName("lblCurQuestion");
  txtCurQuestion_ = new QLineEdit(Frame2);
  txtCurQuestion_->setObjectName("txtCurQuestion");
  txtCurQuestion_->setMaxLength(1);
  txtCurQuestion_->setFixedWidth(48);
  QPalette white = txtCurQuestion_->palette();
  white.setColor(QPalette::Base, Qt::white);
  txtCurQuestion_->setPalette(white);
  txtCurQuestion_->installEventFilter(this);
  lblCurQuestion_->setBuddy(txtCurQuestion_);  // the box is read by the question's caption
  current->addWidget(lblCurQuestion_);
  current->addWidget(txtCurQuestion_);

  Frame1_ = new QGroupBox("Previous Question", frAll);
  Frame1_->setObjectName("Frame1");
  auto* previous = new QVBoxLayout(Frame1_);
  lblPrevQuestion_ = new QLabel(Frame1_);
  lblPrevQuestion_->setObjectName("lblPrevQuestion");
  txtPrevQuestion_ = new QLineEdit(Frame1_);
  txtPrevQuestion_->setObjectName("txtPrevQuestion");
  txtPrevQuestion_->setReadOnly(true);
  txtPrevQuestion_->setFocusPolicy(Qt::NoFocus);
  txtPrevQuestion_->setFixedWidth(48);
  QPalette blue = txtPrevQuestion_->palette();
  blue.setColor(QPalette::Base, QColor(0, 0, 255));
  blue.setColor(QPalette::Text, Qt::white);
  txtPrevQuestion_->setPalette(blue);
  previous->addWidget(lblPrevQuestion_);
  // Room for the longest caption from the start, so the frames keep their width.
  for (QLabel* label : {lblCurQuestion_, lblPrevQuestion_})
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QuestionCaption(kItemCount)) + 8);
  previous->addWidget(txtPrevQuestion_);
  // The previous frame stays hidden until a second position is reached; ShowPosition shows and
  // hides it from then on.
  Frame1_->hide();

  auto* questions = new QHBoxLayout;
  questions->addWidget(Frame1_);
  questions->addWidget(Frame2);
  all->addLayout(questions);
  cmdCancel_ = new QPushButton("Cancel", frAll);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->installEventFilter(this);
  all->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
  // Cancel goes through reject, so the discard question covers the button as well.
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  area_ = new CenteringArea(frAll, 1000, this);
  outer->addWidget(area_, 1);
  pnlMessage_ = new MsgPanel(this);
  pnlMessage_->setObjectName("pnlMessage");
  pnlMessage_->setText(kEntryHelp);
  outer->addWidget(pnlMessage_);
  setTabOrder(txtCurQuestion_, cmdCancel_);
  txtCurQuestion_->setFocus();
  resize(560, 360);
}

frmVerify::~frmVerify() = default;

void frmVerify::Activate() { area_->Recenter(); }

void frmVerify::showEvent(QShowEvent* e) {
  // Cover the window it was opened from, so none of that window's lines show beside it.
  if (QWidget* beneath = parentWidget() ? parentWidget()->window() : nullptr)
    resize(size().expandedTo(beneath->size()));
  VoxaDialog::showEvent(e);
  area_->Recenter();
}

bool frmVerify::eventFilter(QObject* watched, QEvent* event) {
  // Each focus change swaps the help line for the control now focused.
  if (watched == cmdCancel_ && event->type() == QEvent::FocusIn) pnlMessage_->setText(kCancelHelp);
  if (watched == txtCurQuestion_) {
    if (event->type() == QEvent::FocusIn) pnlMessage_->setText(kEntryHelp);
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Tab leaves for Cancel and Escape cancels; every other key is handled here and the box stays empty.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) return false;
      TypedKey(key);
      return true;
    }
  }
  return VoxaDialog::eventFilter(watched, event);
}

void frmVerify::TypedKey(QKeyEvent* key) {
  if (key->key() == Qt::Key_Backspace) {
    // Backspace at position 1 is refused and beeps, since there is no previous item to return to.
    if (model_->Backspace() == Verification::Outcome::Refused) {
      ui_.beep();
      return;
    }
    // Example: Backspace from position 5 goes to 4, and the previous frame shows the item at
    // position 3 with the answer keyed for it. At position 1 the previous frame is emptied
    // instead.
    if (model_->VerifyPosition() < 2) {
      lblPrevQuestion_->clear();
      txtPrevQuestion_->clear();
    } else {
      ShowPrevious(model_->PreviousItem());
    }
    ShowPosition();
    return;
  }
  // Keys that type nothing (arrows, function keys, modifiers) are passed over in silence.
  if (key->text().size() != 1) return;
  // The item is taken before Key because Key advances the position; afterwards CurrentItem names
  // the next item, while the previous box must show the answer just keyed.
  const int item = model_->CurrentItem();
  switch (model_->Key(key->text().at(0))) {
    case Verification::Outcome::Refused:
      ui_.beep();
      return;
    case Verification::Outcome::Moved:
      txtPrevQuestion_->setText(QString(model_->Entered(item)));
      ShowPosition();
      return;
    case Verification::Outcome::NoCorrectionsNeeded:
      FirstPassAgreed();
      return;
    case Verification::Outcome::CorrectionsNeeded:
      // The first pass's last answer is shown as the previous answer before the correction list
      // starts at its first item.
      txtPrevQuestion_->setText(QString(model_->Entered(item)));
      CorrectionsNeeded();
      return;
    case Verification::Outcome::Completed:
      Complete("Data Verification complete.", "Data Verification");
      return;
  }
}

void frmVerify::ShowPrevious(int item) {
  lblPrevQuestion_->setText(QuestionCaption(item));
  txtPrevQuestion_->setText(QString(model_->Entered(item)));
}

void frmVerify::ShowPosition() {
  if (model_->VerifyPosition() < 2) {
    Frame1_->hide();
  } else {
    lblPrevQuestion_->setText(QuestionCaption(model_->PreviousItem()));
    Frame1_->show();
  }
  lblCurQuestion_->setText(QuestionCaption(model_->CurrentItem()));
  // The frame grows when the previous question appears: lay it out again so that no caption
  // or number is cut.
  area_->Recenter();
}

void frmVerify::FirstPassAgreed() {
  Complete("Data Verification complete. No corrections needed.", "Data Verification.");
}

void frmVerify::CorrectionsNeeded() {
  dialogs().Message(this, "Data Correction needed. Please correct the following questions.", MsgButtons::Ok,
                    MsgIcon::None, "Data Corrections");
  ShowPosition();
  // The box is cleared and focused again after the message box, so keys for the first differing
  // item land in it.
  txtCurQuestion_->clear();
  txtCurQuestion_->setFocus(Qt::OtherFocusReason);
}

void frmVerify::Complete(const QString& message, const QString& title) {
  ClientStore& clients = state().clients;
  ClientRecord& record = clients.Current();
  const ClientRecord before = record;
  // When the first pass agreed, the entered answers are the stored ones.
  record.Set(ClientField::Responses, model_->EnteredResponses());
  // Written before the message, so that a failed write is never announced as complete.
  if (Status written = clients.WriteClientRecord(clients.CurrentClient); !written) {
    record = before;
    dialogs().Critical(this, written.error().message + "\n\nThe client's stored answers were not changed.",
                       "Data Verification");
  } else {
    dialogs().Message(this, message, MsgButtons::Ok, MsgIcon::None, title);
  }
  // The dialog closes whether or not the write succeeded; on failure the stored answers stay as
  // they were.
  accept();
}

void frmVerify::reject() {
  // Cancel, Escape and the frame's close: answers keyed for the check go only when the user
  // says so.
  const bool keyed = model_ && (model_->VerifyPosition() > 1 || model_->CorrectionPass());
  // Once Complete has accepted, the result is Accepted and a later reject asks nothing.
  if (keyed && result() != QDialog::Accepted && !ConfirmDiscard(dialogs(), this)) return;
  VoxaDialog::reject();
}

}  // namespace voxa
