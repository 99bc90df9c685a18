/*
 * A dialog that shows, checks and stores one client's seven details, applying the decisions of
 * ClientInfoChecks, ClientInfoKeys and ClientInfoEdits to Qt widgets. An event filter on every
 * field sends key presses to TextKey or ListKey, Enter and Tab to EnterKey, and focus changes to
 * FieldFocusIn and FieldFocusOut; leaving a field normalises its text and, in Edit mode, counts
 * the change against the edit limit. Load runs on the first show and records opening_, which
 * reject compares before discarding; Activate shows the deleted-name or limit message once.
 * Information OK checks the fields in order, then hands the values to voxa::InformationOk and
 * closes only on success.
 */
#include "clients/frmClientInfo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include "clients/ClientInfoChecks.h"
#include "clients/ClientInfoKeys.h"
#include "clients/ListKeys.h"
#include "widgets/Accessible.h"
#include "widgets/DiscardQuestion.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// Positions of the two menu buttons, in the order they are added below.
enum { kOk = 0, kCancel = 1 };

const char* kOkHelp = "If information is correct press Enter or press Tab to change an entry.";
const char* kOkHelpLimit =
    "Exceeded limits of editing. No further editing is permitted. Press Enter to continue or select Cancel to return "
    "to the main menu.";
const char* kOkHelpDeleted =
    "Client name has been deleted. Editing is not permitted. Press Enter to continue or select Cancel to return to "
    "the main menu.";
const char* kCancelHelp = "Cancel information input and return to Main Menu.";

// Label captions and their lblInfo numbers, by InfoField.
struct InfoLabel {
  const char* caption;
  int index;
};
// Indexed by InfoField, so the captions follow the enum's order, not the lblInfo numbers.
constexpr std::array<InfoLabel, 7> kLabels = {{{"Name:", 0},
                                               {"ID#:", 1},
                                               {"Age:", 2},
                                               {"Sex:", 3},
                                               {"Date of Birth:", 6},
                                               {"Ethnicity (Race):", 4},
                                               {"Education (Highest Grade Completed):", 5}}};

// Any field that is not sex or race maps to education, so callers pass only list fields.
InfoList ListOf(InfoField field) {
  if (field == InfoField::Gender) return InfoList::Gender;
  if (field == InfoField::Race) return InfoList::Race;
  return InfoList::Education;
}

bool IsList(InfoField field) {
  return field == InfoField::Gender || field == InfoField::Race || field == InfoField::Education;
}

// Any way text reaches the name or ID (typing, pasting, an input method) must fit the client file.
class ClientFileValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // A whole text that does not fit is Invalid, so the line edit refuses the change that would
  // produce it.
  State validate(QString& input, int&) const override { return FitsClientFile(input) ? Acceptable : Invalid; }
};

// Focus that a message box or an opening drop-down takes for a moment, and gives back, is not the user
// leaving or entering a field.
bool PassingFocus(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}  // namespace

frmClientInfo::frmClientInfo(UiContext& ui, ClientInfoMode mode, QWidget* parent)
    : MenuWindow(ui, parent), mode_(mode) {
  setObjectName("frmClientInfo");
  setWindowTitle("Client Information");
  ActivateWhenShown();
  auto* outer = new QVBoxLayout(this);
  // The long help lines of a locked form wrap rather than widen the window.
  msgPanel()->setWordWrap(true);

  auto* frClient = new QGroupBox;
  frClient->setObjectName("frClient");
  auto* grid = new QGridLayout;

  auto text = [&](const char* name, int maxLength, int widthChars) {
    auto* e = new QLineEdit(frClient);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(widthChars, QChar('W'))) / 2 + 24);
    return e;
  };
  auto list = [&](const char* name, InfoList items) {
    auto* c = new QComboBox(frClient);
    c->setObjectName(name);
    // The list is editable, so typed text shows in it. NoInsert keeps typed text from becoming an
    // item, and with no completer only SelectByTypedText chooses an item.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(ListItems(items));
    // Each list starts with nothing selected, which FirstInvalidField refuses until the user
    // chooses.
    c->setCurrentIndex(-1);
    c->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    // The drop-down's view gets the same filter, so keys typed while it is open reach ListKey.
    c->view()->installEventFilter(this);
    return c;
  };
  txtName_ = text("txtName", 25, 25);
  txtSSN_ = text("txtSSN", 11, 11);
  txtAge_ = text("txtAge", 2, 4);
  // Only the name and ID carry this validator; the age's keys go through TextKey and the date's
  // through the input mask.
  for (QLineEdit* e : {txtName_, txtSSN_}) e->setValidator(new ClientFileValidator(e));
  cmbGender_ = list("cmbGender", InfoList::Gender);
  mskDOB_ = new QLineEdit(frClient);
  mskDOB_->setObjectName("mskDOB");
  // First position a letter or digit in capitals (N for not available), then the date's digits.
  mskDOB_->setInputMask(">N9/99/9999;_");
  mskDOB_->setMinimumWidth(mskDOB_->fontMetrics().horizontalAdvance("00/00/00000") + 16);
  cmbRace_ = list("cmbRace", InfoList::Race);
  cmbEducation_ = list("cmbEducation", InfoList::Education);
  // fields_ is in InfoField order. EnterKey takes fields_[Index(field) + 1] as the next field, so
  // this order is the Enter order as well as the tab order.
  fields_ = {txtName_, txtSSN_, txtAge_, cmbGender_, mskDOB_, cmbRace_, cmbEducation_};

  for (InfoField f : kInfoFields) {
    auto* label = new QLabel(kLabels[Index(f)].caption, frClient);
    label->setObjectName(QStringLiteral("lblInfo_%1").arg(kLabels[Index(f)].index));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(Field(f));
    if (IsList(f)) SetSpokenText(List(f)->lineEdit(), label->text());  // the list's own text box
    // Room for the caption in bold, so it never clips when its field has the focus.
    ReserveBoldWidth(label);
    labels_[Index(f)] = label;
    grid->addWidget(label, Index(f), 0);
    grid->addWidget(Field(f), Index(f), 1, Qt::AlignLeft);
    // Every field's keys and focus changes pass through eventFilter.
    Field(f)->installEventFilter(this);
  }

  auto* frameLayout = new QVBoxLayout(frClient);
  frameLayout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(menu().Add("Information OK", kOkHelp));
  buttons->addWidget(menu().Add("Cancel Input", kCancelHelp));
  frameLayout->addLayout(buttons);
  // OK's help line depends on whether the form is locked, so it is chosen each time the button is
  // highlighted.
  connect(&menu(), &MenuButtons::Focused, this, [this](int index) {
    if (index == kOk) msgPanel()->setText(OkHelp());
  });
  // Text that reaches a list other than by a typed key (a middle-button paste) selects as typed text does.
  for (InfoField f : {InfoField::Gender, InfoField::Race, InfoField::Education})
    connect(List(f)->lineEdit(), &QLineEdit::textEdited, this,
            [this, f](const QString& typed) { SelectByTypedText(f, typed, false); });

  for (size_t i = 0; i + 1 < fields_.size(); ++i) setTabOrder(fields_[i], fields_[i + 1]);
  setTabOrder(cmbEducation_, menu().Button(kOk));
  setTabOrder(menu().Button(kOk), menu().Button(kCancel));

  area_ = new CenteringArea(frClient, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());
  txtName_->setFocus();
  resize(720, 480);
}

QComboBox* frmClientInfo::List(InfoField field) const { return qobject_cast<QComboBox*>(Field(field)); }

int frmClientInfo::FieldOf(QObject* watched) const {
  for (InfoField f : kInfoFields)
    if (Field(f) == watched) return Index(f);
  return -1;
}

void frmClientInfo::showEvent(QShowEvent* event) {
  // Load runs only on the first show, so showing the window again keeps what the user typed.
  if (!loaded_) {
    loaded_ = true;
    Load();
  }
  MenuWindow::showEvent(event);
}

void frmClientInfo::Load() {
  baselines_.Clear();
  if (mode_ == ClientInfoMode::Edit) {
    // Edit mode reads the selected client and may lock the fields; a new or scanned form starts
    // with no changes counted and nothing locked.
    RecordToScreen();
  } else {
    editCount_ = 0;
    nameDeleted_ = false;
  }
  if (mode_ != ClientInfoMode::New)
    menu().Button(kOk)->setFocus();
  else
    txtName_->setFocus();
  // The values at load time, which reject compares against to decide whether to ask before
  // discarding.
  opening_ = Values();
}

void frmClientInfo::Activate() {
  area_->Recenter();
  menu().ClearMenuHighlightUnlessFocused();
  // Activate can run on every activation; opened_ limits the focus move and the messages to the
  // first activation after the window is shown.
  if (opened_ || !isVisible()) return;
  opened_ = true;
  if (mode_ != ClientInfoMode::New)
    menu().Button(kOk)->setFocus(Qt::OtherFocusReason);
  else
    txtName_->setFocus(Qt::OtherFocusReason);
  if (nameDeleted_) {
    // Lets pending events run before the modal message opens.
    QCoreApplication::processEvents();
    dialogs().Message(this, "This client's name has been deleted.\rEditting this information is no longer permitted.",
                      MsgButtons::Ok, MsgIcon::Information, "Name Deleted");
  } else if (editCount_ == kEditLimit) {
    QCoreApplication::processEvents();
    // RecordToScreen has already locked the fields in this case; locking again also moves the
    // focus to OK.
    LockClientFields();
    dialogs().Message(this,
                      "This client's information has been changed 3 times.\rNo further editing is permitted. Press "
                      "Enter to continue.",
                      MsgButtons::Ok, MsgIcon::Information, "Edit Limit Reached");
  }
}

void frmClientInfo::SetValues(const ClientInfoValues& v) {
  txtName_->setText(v.name);
  txtSSN_->setText(v.ssn);
  txtAge_->setText(v.age);
  mskDOB_->setText(v.dob);
  // An index of -1 clears the list's selection.
  cmbGender_->setCurrentIndex(v.gender);
  cmbRace_->setCurrentIndex(v.race);
  cmbEducation_->setCurrentIndex(v.education);
}

ClientInfoValues frmClientInfo::Values() const {
  ClientInfoValues v;
  v.name = txtName_->text();
  v.ssn = txtSSN_->text();
  v.age = txtAge_->text();
  // The date is read through DobValue, so an untouched mask gives an empty value and any entry
  // beginning with N gives "N".
  v.dob = DobValue(mskDOB_->displayText());
  v.gender = cmbGender_->currentIndex();
  v.race = cmbRace_->currentIndex();
  v.education = cmbEducation_->currentIndex();
  return v;
}

QString frmClientInfo::CurrentValue(InfoField field) const { return Values().Baseline(field); }

void frmClientInfo::RecordToScreen() {
  const ClientRecord& record = state().clients.Current();
  const ClientInfoValues v = ValuesFromRecord(record);
  SetValues(v);
  // Any NameDeleted other than 1, including text that is not a number, counts as not deleted.
  nameDeleted_ = record.Trimmed(ClientField::NameDeleted).toInt() == 1;
  editCount_ = static_cast<qint16>(record.Trimmed(ClientField::EditCount).toInt());
  if (nameDeleted_ || editCount_ == kEditLimit) LockClientFields();
  // The baselines come from the widgets rather than from v, so they hold exactly what the form
  // reads back, with the date taken through DobValue.
  baselines_.SetAll(Values(), editCount_);
}

void frmClientInfo::RecordToDB() { ValuesToRecord(Values(), state().clients.Current(), state().clock->Today()); }

void frmClientInfo::LockClientFields() {
  for (QWidget* f : fields_) f->setEnabled(false);
  QWidget* focus = QApplication::focusWidget();
  // The focus moves to OK only when it is on a now disabled field, nowhere, or in another window.
  if (!focus || !focus->isEnabled() || focus->window() != this) menu().Button(kOk)->setFocus(Qt::OtherFocusReason);
}

void frmClientInfo::ShowEditLimitMessage() {
  dialogs().Message(this,
                    "This client's information has been edited\r3 times already. Further editing of this\r"
                    "information is no longer permitted.",
                    MsgButtons::Ok, MsgIcon::Information, "Edit Limit Reached");
}

void frmClientInfo::CountFieldEdit(InfoField field) {
  // New and scanned clients have no limit to count against.
  if (mode_ != ClientInfoMode::Edit) return;
  const EditOutcome outcome =
      baselines_.CountFieldEdit(field, CurrentValue(field), Field(field)->isEnabled(), editCount_);
  if (outcome == EditOutcome::LimitReached) {
    LockClientFields();
    // The message waits until the focus has settled: a message box in the middle of a focus
    // change would leave the form without a focused control.
    QTimer::singleShot(0, this, [this] {
      if (!isVisible()) return;
      ShowEditLimitMessage();
      activateWindow();
      menu().Button(kOk)->setFocus(Qt::OtherFocusReason);
    });
  }
}

QString frmClientInfo::OkHelp() const {
  // A deleted name takes precedence over the edit limit in the help line.
  if (nameDeleted_) return kOkHelpDeleted;
  if (editCount_ >= kEditLimit) return kOkHelpLimit;
  return kOkHelp;
}

void frmClientInfo::MoveFocusTo(QWidget* target) {
  target->setFocus(Qt::TabFocusReason);
  // Leaving the field may have locked the form (the third change): the focus then rests on OK.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !focus->isEnabled()) menu().Button(kOk)->setFocus(Qt::OtherFocusReason);
}

void frmClientInfo::FieldError(InfoField field) {
  ui_.beep();
  dialogs().Message(this, InfoFieldError(field), MsgButtons::Ok, MsgIcon::Critical);
  // The error returns the focus to the refused field even when the check started from OK.
  if (!Field(field)->hasFocus()) Field(field)->setFocus(Qt::OtherFocusReason);
  // The focus comes back from the message box without a new focus-in of the field, so its
  // text is selected here: what is typed next replaces the refused text.
  SelectFieldText(field);
}

void frmClientInfo::SelectFieldText(InfoField field) {
  if (auto* edit = qobject_cast<QLineEdit*>(Field(field)))
    edit->selectAll();
  else if (QLineEdit* edit = List(field)->lineEdit())
    edit->selectAll();
}

void frmClientInfo::EnterKey(InfoField field) {
  const int next = Index(field) + 1;
  // After education, Enter and Tab go to OK.
  QWidget* nextField = next < static_cast<int>(fields_.size()) ? fields_[next] : menu().Button(kOk);
  auto* edit = qobject_cast<QLineEdit*>(Field(field));
  // The date is checked by its display text, placeholders included; a list has no text here.
  const QString text = field == InfoField::DOB ? mskDOB_->displayText() : edit ? edit->text() : QString();
  const int listIndex = IsList(field) ? List(field)->currentIndex() : -1;
  const EnterCheck check = CheckOnEnter(field, text, listIndex, state().clock->Today());
  // Only a line edit can show the normalised text; CheckOnEnter never gives one for a list.
  if (check.shown && edit) edit->setText(*check.shown);
  // A refused field keeps the focus and shows its error.
  if (!check.accepted) return FieldError(field);
  MoveFocusTo(nextField);
}

void frmClientInfo::SelectByTypedText(InfoField field, const QString& text, bool openList) {
  QComboBox* combo = List(field);
  const int index = voxa::SelectByTypedText(ListOf(field), text);
  if (index >= 0) {
    combo->setCurrentIndex(index);
    combo->lineEdit()->selectAll();
    return;
  }
  // With no match the typed text stays in the box with nothing selected, which Enter and OK
  // refuse.
  combo->setCurrentIndex(-1);
  combo->setEditText(text);
  // Leaving the field passes openList as false, so the drop-down does not open on focus-out.
  if (openList) combo->showPopup();
}

bool frmClientInfo::ListKey(InfoField field, QKeyEvent* key) {
  const ListKeyAction action = ListKeyActionFor(ListOf(field), key->key(), key->text());
  if (action == ListKeyAction::PassOn) return false;
  QComboBox* combo = List(field);
  // An open drop-down is closed first, so both the selection and the reopening after a refusal
  // start from a closed list.
  if (combo->view()->isVisible()) combo->hidePopup();
  if (action == ListKeyAction::Select) {
    SelectByTypedText(field, key->text(), true);
  } else {
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    ui_.beep();
    // The emptied text matches no item, so the list opens for a choice, as after a key
    // that matches nothing.
    combo->showPopup();
  }
  return true;
}

bool frmClientInfo::TextKey(InfoField field, QKeyEvent* key) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(Field(field));
  // The current text matters for the age: N is accepted only in an empty field.
  switch (TextKeyActionFor(field, key->key(), key->text(), key->matches(QKeySequence::Paste), edit->text())) {
    case TextKeyAction::PassOn:
      return false;
    case TextKeyAction::Refuse:
      ui_.beep();
      return true;
    case TextKeyAction::Paste: {
      const QString pasted = QGuiApplication::clipboard()->text();
      const QString kept = PastedText(pasted);
      // A beep tells that characters were dropped; the rest are still inserted at the cursor.
      if (kept.size() != pasted.size()) ui_.beep();
      edit->insert(kept);
      return true;
    }
    case TextKeyAction::EmptyWithBeep:
      edit->clear();
      ui_.beep();
      return true;
    case TextKeyAction::EmptyWithMessage:
      edit->clear();
      // FieldError shows the age's message and selects its now empty text.
      FieldError(field);
      return true;
  }
  return false;
}

bool frmClientInfo::eventFilter(QObject* watched, QEvent* event) {
  // A key typed while a list's drop-down is open counts as typed in the list.
  if (event->type() == QEvent::KeyPress) {
    for (InfoField f : {InfoField::Gender, InfoField::Race, InfoField::Education}) {
      if (watched != List(f)->view()) continue;
      auto* key = static_cast<QKeyEvent*>(event);
      // Printable single characters go to ListKey; arrows, Enter and the like keep the drop-down's
      // own handling.
      if (key->text().size() == 1 && key->text().at(0).isPrint()) return ListKey(f, key);
      return false;
    }
  }
  const int index = FieldOf(watched);
  // Once closing_ is set, focus changes during closing no longer normalise fields or count
  // changes.
  if (index < 0 || closing_) return MenuWindow::eventFilter(watched, event);
  const InfoField field = kInfoFields[index];
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
        // A held Enter checks only once, while a held Tab keeps moving through the fields. The key
        // is consumed either way, so the focus moves only through EnterKey.
        if (!key->isAutoRepeat() || key->key() == Qt::Key_Tab) EnterKey(field);
        return true;
      }
      if (key->key() == Qt::Key_Backtab) return false;  // back to the previous field, unchecked
      return IsList(field) ? ListKey(field, key) : TextKey(field, key);
    }
    case QEvent::FocusIn: {
      // Focus that returns to the field it left is not a new entry, so the help line and bold
      // label stay as they were.
      if (PassingFocus(event) && focusedField_ == index) return false;
      focusedField_ = index;
      // The field's own handling first (it places the cursor), then the whole text is selected.
      static_cast<QObject*>(watched)->event(event);
      FieldFocusIn(field);
      return true;
    }
    case QEvent::FocusOut:
      if (PassingFocus(event)) return false;
      focusedField_ = -1;
      // Returning false lets the field still handle its own focus-out.
      FieldFocusOut(field);
      return false;
    default:
      return false;
  }
}

void frmClientInfo::FieldFocusIn(InfoField field) {
  msgPanel()->setText(InfoFieldHelp(field));
  SelectAllText();
  SetBold(labels_[Index(field)], true);
}

void frmClientInfo::FieldFocusOut(InfoField field) {
  SetBold(labels_[Index(field)], false);
  // A list's typed text is matched once more, so text that names an item selects it on leaving.
  if (IsList(field)) {
    SelectByTypedText(field, List(field)->currentText(), false);
  } else {
    auto* edit = qobject_cast<QLineEdit*>(Field(field));
    const QString shown = field == InfoField::DOB ? edit->displayText() : edit->text();
    // The text is normalised before CountFieldEdit, so "n" and "N" count as the same change.
    if (const auto text = TextOnLeaving(field, shown)) edit->setText(*text);
  }
  CountFieldEdit(field);
}

void frmClientInfo::MenuChoice(int index) {
  // Any choice other than Cancel is Information OK.
  if (index == kCancel) {
    reject();
    return;
  }
  InformationOk();
}

void frmClientInfo::InformationOk() {
  AppState& s = state();
  if (const auto invalid = FirstInvalidField(Values(), s.clock->Today())) {
    // A locked field that holds something unacceptable is opened again so it can be put right.
    Field(*invalid)->setEnabled(true);
    Field(*invalid)->setFocus(Qt::OtherFocusReason);
    // EnterKey runs the same check for the field, which shows its message and selects its text.
    EnterKey(*invalid);
    return;
  }
  if (Status saved = voxa::InformationOk(s, mode_, Values(), baselines_.SavedEditCount(), editCount_); !saved) {
    // A failed store leaves the form open with its values, so OK can be tried again.
    dialogs().Critical(this, saved.error().message);
    return;
  }
  // Set before accept, so the focus changes of closing are ignored and reject does not ask about
  // discarding.
  closing_ = true;
  accept();
}

void frmClientInfo::reject() {
  // Escape, Cancel Input and the frame's close all come here: typed details go only when the
  // user says so.
  if (!closing_ && loaded_ && Values() != opening_ && !ConfirmDiscard(dialogs(), this)) return;
  closing_ = true;
  MenuWindow::reject();
}

}  // namespace voxa
