/*
 * Runs the onscreen test window. The constructor loads the instruction texts and the question
 * bank. On failure the message is kept in loadError_, and exec reports it and abandons the client
 * without showing the window. Otherwise a PresentationModel drives the test: GetNextQuestion asks
 * it what comes next, ShowItem fills the question and answer rows, MenuChoice records a choice and
 * moves on, and StoreAnswers writes the answers once the model reports completion. An
 * application-wide event filter handles F10 and the keys and focus changes of the instructions,
 * question box and answer rows. closing_ decides whether a close request is let through.
 */
#include "onscreen/frmPresentQA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ProgramDb.h"
#include "onscreen/AudioPlayer.h"
#include "onscreen/PresentationTexts.h"
#include "onscreen/SoundPaths.h"
#include "onscreen/StoreFinishedTest.h"
#include "onscreen/TestInstructions.h"
#include "onscreen/VoiceFiles.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
const QColor kAnswerGrey{192, 192, 192};

// Every text box of the window is a read-only plain text edit with no undo history and no context
// menu, shown at the given point size.
QPlainTextEdit* ReadOnlyText(const QString& name, QWidget* parent, int pointSize) {
  auto* text = new QPlainTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  text->setUndoRedoEnabled(false);
  text->setContextMenuPolicy(Qt::NoContextMenu);
  QFont f = text->font();
  f.setPointSize(pointSize);
  text->setFont(f);
  return text;
}

void SetTextColors(QPlainTextEdit* text, const QColor& back, const QColor& fore) {
  QPalette p = text->palette();
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::Text, fore);
  text->setPalette(p);
}

// Opens the database only for this one read of the bank table.
Result<std::vector<QuestionItem>> ReadBank(const QString& databasePath, const QString& table) {
  auto db = ProgramDb::Open(databasePath);
  if (!db) return db.error();
  return LoadQuestionBank(**db, table);
}
}  // namespace

frmPresentQA::frmPresentQA(UiContext& ui, const QString& language, QWidget* parent)
    : MenuWindow(ui, parent), language_(language), audio_(std::make_unique<AudioPlayer>(ui.dialogs, this)) {
  setObjectName("frmPresentQA");
  setWindowTitle(QStringLiteral("Question Presentation"));
  ActivateWhenShown();
  BuildLayout();
  soundFolder_ = ResolveSoundFolder(state().SoundFolder, state().ProgramFolder);

  // Everything the client will meet is read and checked before the window shows.
  auto texts = LoadInstructionTexts(state().ProgramFolder, language_);
  // When both loads fail, the bank error is the one kept; only one message is ever reported.
  auto bank = ReadBank(state().DatabasePath, language_);
  if (!bank)
    loadError_ = bank.error().message;
  else if (!texts)
    loadError_ = texts.error().message;
  // After a load error model_ stays null, no filter is installed and no item is fetched. Activate,
  // closeEvent and reject all test model_ for this case.
  if (!loadError_.isEmpty()) return;
  instructionTexts_ = *texts;
  model_ = std::make_unique<PresentationModel>(std::move(*bank), state().ItemSectionEnds, state().ItemSectionCount);

  // The window sees every key before the focused control.
  qApp->installEventFilter(this);
  // The first item is fetched now, so the question box already holds it when the instructions are
  // left.
  GetNextQuestion();  // item 1, behind the instructions
  fraInstructions_->setVisible(true);
  fraInstructions_->raise();
}

// The filter was installed on the whole application, so it is removed before this window goes
// away.
frmPresentQA::~frmPresentQA() {
  qApp->removeEventFilter(this);
  StopSound();
}

void frmPresentQA::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  // Rows shown and hidden per item must not resize the window.
  outer->setSizeConstraint(QLayout::SetNoConstraint);

  auto* stack = new QWidget;
  auto* stackLayout = new QGridLayout(stack);
  stackLayout->setContentsMargins(0, 0, 0, 0);

  fraInstructions_ = new QGroupBox(QStringLiteral("Instructions"), stack);
  fraInstructions_->setObjectName("fraInstructions");
  fraInstructions_->setAutoFillBackground(true);
  auto* instructionsLayout = new QVBoxLayout(fraInstructions_);
  txtInstructions_ = ReadOnlyText("txtInstructions", fraInstructions_, 12);
  txtInstructions_->setFocusPolicy(Qt::StrongFocus);
  txtInstructions_->setMinimumSize(760, 500);  // the longest introduction whole, without scrolling
  instructionsLayout->addWidget(txtInstructions_);

  frQandA_ = new QFrame(stack);
  frQandA_->setObjectName("frQandA");
  auto* qaLayout = new QVBoxLayout(frQandA_);
  qaLayout->setContentsMargins(0, 0, 0, 0);
  fraQuestions_ = new QGroupBox(QStringLiteral("Question"), frQandA_);
  fraQuestions_->setObjectName("fraQuestions");
  auto* questionLayout = new QVBoxLayout(fraQuestions_);
  txtQuestion_ = ReadOnlyText("txtQuestion", fraQuestions_, 14);
  txtQuestion_->setFocusPolicy(Qt::StrongFocus);
  txtQuestion_->setMinimumHeight(110);
  txtQuestion_->setMinimumWidth(740);
  SetTextColors(txtQuestion_, kPanelBlue, Qt::white);
  questionLayout->addWidget(txtQuestion_);
  qaLayout->addWidget(fraQuestions_);

  fraAnswer_ = new QGroupBox(QStringLiteral("Choose Answer"), frQandA_);
  fraAnswer_->setObjectName("fraAnswer");
  auto* answerLayout = new QVBoxLayout(fraAnswer_);
  // Each answer row is a menu panel whose button holds a read-only text box, so a long answer
  // wraps inside the button.
  for (int i = 0; i < kMaxAnswers; ++i) {
    QFrame* panel = menu().Add(QString(), QString());
    panel->setFixedHeight(56);  // a hidden row's panel keeps its place
    answerLayout->addWidget(panel);
    QPushButton* button = menu().Button(i);
    button->setMinimumHeight(44);
    auto* inside = new QVBoxLayout(button);
    inside->setContentsMargins(5, 5, 5, 5);
    QPlainTextEdit* text = ReadOnlyText(QStringLiteral("txtButtonText_%1").arg(i), button, 12);
    text->setFocusPolicy(Qt::NoFocus);  // the buttons carry the focus; the text only shows
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTextColors(text, kAnswerGrey, Qt::black);
    // Clicks land on the text's viewport, not on the button. The filter turns a press there into a
    // choice of the row.
    text->viewport()->installEventFilter(this);
    inside->addWidget(text);
    txtButtonText_[i] = text;
    button->installEventFilter(this);  // after the menu convention's filter, so it runs first
  }
  qaLayout->addWidget(fraAnswer_);

  // Both frames share cell 0,0. The instructions are added last and raised whenever they are
  // shown, so they cover the question frame.
  stackLayout->addWidget(frQandA_, 0, 0);
  stackLayout->addWidget(fraInstructions_, 0, 0);
  area_ = new CenteringArea(stack, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());
  // Help lines of one line and of two (the Spanish ones) follow each other at every key: the
  // panel keeps room for two, so the frames above it do not move with them.
  QLabel twoLines(QStringLiteral("X\nX"));
  twoLines.setFont(msgPanel()->font());
  twoLines.setFrameStyle(msgPanel()->frameStyle());
  twoLines.setMargin(msgPanel()->margin());
  msgPanel()->setMinimumHeight(std::max(msgPanel()->minimumHeight(), twoLines.sizeHint().height()));

  txtInstructions_->installEventFilter(this);
  txtQuestion_->installEventFilter(this);
  setTabOrder(txtInstructions_, txtQuestion_);
  setTabOrder(txtQuestion_, menu().Button(0));
  for (int i = 0; i + 1 < kMaxAnswers; ++i) setTabOrder(menu().Button(i), menu().Button(i + 1));

  // Focus reaching an answer row bolds its text and plays its audio.
  connect(&menu(), &MenuButtons::Focused, this, &frmPresentQA::AnswerFocusIn);
  resize(940, 740);
}

int frmPresentQA::exec() {
  if (loadError_.isEmpty()) return MenuWindow::exec();
  // With a load error the window is never shown. The message is shown over the parent, then the
  // client record is cleared and the dialog result is Rejected.
  dialogs().Critical(parentWidget(), loadError_);
  EmergencyExit();
  return QDialog::Rejected;
}

void frmPresentQA::Activate() {
  // Runs once, and only after a successful load while the window is visible.
  if (activated_ || !model_ || !isVisible()) return;
  activated_ = true;
  area_->Recenter();
  if (IsSpanish(language_)) setWindowTitle(TextsFor(language_).caption);
  audio_->InitAudio();
  // The answer help line depends on whether audio could be started, so it is set only after
  // InitAudio.
  for (int i = 0; i < kMaxAnswers; ++i) menu().SetHelp(i, AnswerHelpLine(language_, audio_->AudioOn()));
  // Section 0 is the introduction. showingIntroduction_ makes the first exit from the instructions
  // show section 1 instead of the question.
  showingIntroduction_ = true;
  TestInstructions(0);
  PlaySound(kInstructionAudioFiles[0]);
  menu().ClearMenuHighlight();
}

bool frmPresentQA::InstructionsShowing() const { return fraInstructions_->isVisible(); }

void frmPresentQA::TestInstructions(int section) {
  txtInstructions_->selectAll();
  txtInstructions_->clear();
  fraInstructions_->setVisible(true);
  fraInstructions_->raise();
  // The area may have been laid out while only the question showed (a help line that took a
  // second line): the instructions need their whole width again.
  area_->Recenter();
  msgPanel()->setText(InstructionHelpLine(language_, section));
  // at() throws for a section outside 0 to 2.
  txtInstructions_->setPlainText(instructionTexts_.at(section));
  txtInstructions_->setFocus(Qt::OtherFocusReason);
}

void frmPresentQA::LeaveInstructions() {
  fraInstructions_->setVisible(false);
  if (showingIntroduction_) {
    showingIntroduction_ = false;
    TestInstructions(1);
    // processEvents lets the section 1 text be drawn before its sound starts.
    QCoreApplication::processEvents();
    PlaySound(kInstructionAudioFiles[1]);
    return;
  }
  msgPanel()->setText(TextsFor(language_).afterInstructions);
  // Hiding the instructions may already have handed the focus to the question box, which then
  // gets no new focus-in: its handling (help line with F10, colours, statement read) runs here.
  if (txtQuestion_->hasFocus())
    QuestionFocusIn();
  else
    txtQuestion_->setFocus(Qt::OtherFocusReason);
}

void frmPresentQA::GetNextQuestion() {
  const PresentationModel::Next next = model_->GetNextQuestion();
  // On completion no item is shown: the answers are stored and the window closes from
  // StoreAnswers.
  if (next.complete) {
    StoreAnswers();
    return;
  }
  // Section 2's instructions cover the first item of the second section, which ShowItem fills
  // behind them.
  if (next.sectionInstructions) {
    TestInstructions(2);
    QCoreApplication::processEvents();
    PlaySound(kInstructionAudioFiles[2]);
  }
  ShowItem();
}

void frmPresentQA::ShowItem() {
  const QuestionItem& item = model_->Current();
  // Item 12, for example, shows "12. " followed by its statement.
  txtQuestion_->setPlainText(QString::number(item.ID) + QStringLiteral(". ") + item.TestQuestion);
  questionAudioFile_ = item.QuestionAudio + QStringLiteral(".wav");
  for (int i = 0; i < kMaxAnswers; ++i) {
    // Rows 0 and 1 always show; a later row only when the item has that answer.
    const bool present = i < 2 || !item.Answers[i].isEmpty();
    if (present) {
      txtButtonText_[i]->setPlainText(item.Answers[i]);
      menu().SetSpokenCaption(i, item.Answers[i]);
      // A hidden row keeps the previous item's text and audio name, but its hidden button cannot
      // take the focus.
      choiceAudioFile_[i] = item.ChoiceAudio[i] + QStringLiteral(".wav");
    }
    menu().Button(i)->setVisible(present);
  }
  txtQuestion_->moveCursor(QTextCursor::Start);
}

void frmPresentQA::MenuChoice(int row) {
  // Choices are ignored while instructions cover the question and while the answer frame is
  // hidden.
  if (InstructionsShowing() || !fraAnswer_->isVisible()) return;
  const PresentationModel::Choice choice = model_->Choose(row);
  // The chosen row is unbolded and its panel colour reset before the next item replaces its text.
  SetBold(txtButtonText_[row], false);
  SetPanelColors(menu().Panel(row), kPanelBlue);
  const PresentationTexts& texts = TextsFor(language_);
  // sectionEnded gives the section just finished. With two sections, ending section 1 shows the
  // section note and brings the frames back. Ending section 2 leaves them hidden and shows the
  // completion message.
  if (choice.sectionEnded > 0) {
    StopSound();
    fraQuestions_->setVisible(false);
    fraAnswer_->setVisible(false);
    if (choice.sectionEnded < state().ItemSectionCount) {
      SectionCompleteNote();
      fraQuestions_->setVisible(true);
      fraAnswer_->setVisible(true);
    } else {
      msgPanel()->clear();
      dialogs().Message(this, texts.completion, MsgButtons::Ok, MsgIcon::None, texts.noteTitle);
    }
  }
  // The question box takes the focus once this choice has run to its end, so that its
  // colours, help line and spoken statement belong to the item shown next.
  if (!choice.lastItem)
    QMetaObject::invokeMethod(
        this, [this] { txtQuestion_->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
  GetNextQuestion();
}

void frmPresentQA::SectionCompleteNote() {
  // The visibility of both frames is saved and restored, so the note appears over an empty window
  // whatever was showing before.
  const bool instructionsVisible = fraInstructions_->isVisible();
  const bool qaVisible = frQandA_->isVisible();
  fraInstructions_->setVisible(false);
  frQandA_->setVisible(false);
  const PresentationTexts& texts = TextsFor(language_);
  msgPanel()->setText(texts.sectionNotePanel);
  dialogs().Message(this, texts.sectionNote, MsgButtons::Ok, MsgIcon::None, texts.noteTitle);
  fraInstructions_->setVisible(instructionsVisible);
  frQandA_->setVisible(qaVisible);
}

void frmPresentQA::GoBack() {
  // At the first item the model refuses to go back, and the user hears a beep.
  if (!model_->GoBack()) {
    ui_.beep();
    return;
  }
  ShowItem();
  // Through an answer row, so that the question box receives the focus anew and the earlier
  // statement is read again.
  menu().Button(0)->setFocus(Qt::OtherFocusReason);
  txtQuestion_->setFocus(Qt::OtherFocusReason);
}

void frmPresentQA::EmergencyExit() {
  // The unsaved client record is cleared and the current client reset to 1 before the window
  // closes as rejected.
  state().clients.ClearClientRecord();
  state().clients.CurrentClient = 1;
  CloseWindow(QDialog::Rejected);
}

void frmPresentQA::StoreAnswers() {
  ClientStore& clients = state().clients;
  // The model's response string goes into the current record before StoreFinishedTest writes that
  // record.
  clients.Current().Set(ClientField::Responses, model_->ResponseString());
  // The answers are counted only once they are in the data folder's client file.
  if (StoreFinishedTest(ui_, this) != StoreOutcome::Written) {
    EmergencyExit();
    return;
  }
  // Only a record written to the data folder is committed. A copy elsewhere or a discard ends like
  // the emergency exit.
  clients.CommitNewClient();
  CloseWindow(QDialog::Accepted);
}

void frmPresentQA::CloseWindow(int result) {
  StopSound();
  // closing_ is set before done(), so closeEvent lets this close through.
  closing_ = true;
  done(result);
}

void frmPresentQA::closeEvent(QCloseEvent* event) {
  // A test under way ends only at its last item or by the emergency exit.
  if (!closing_ && model_) {
    event->ignore();
    return;
  }
  StopSound();
  MenuWindow::closeEvent(event);
}

void frmPresentQA::reject() {
  // Escape and other rejects do nothing while a loaded test runs. After a load error model_ is
  // null and reject works as usual.
  if (closing_ || !model_) MenuWindow::reject();
}

void frmPresentQA::PlaySound(const QString& fileName) {
  audio_->PlaySound(SoundDir(soundFolder_, language_), fileName);
}

void frmPresentQA::StopSound() {
  if (audio_) audio_->StopSound();
}

void frmPresentQA::QuestionFocusIn() {
  // If the focus reaches the question box while the instructions cover it, the focus is sent back
  // to the instructions.
  if (InstructionsShowing()) {
    txtInstructions_->setFocus(Qt::OtherFocusReason);
    return;
  }
  menu().ClearMenuHighlight();
  SetTextColors(txtQuestion_, kFocusCyan, Qt::black);
  msgPanel()->setText(TextsFor(language_).questionHelp);
  PlaySound(questionAudioFile_);
}

void frmPresentQA::AnswerFocusIn(int row) {
  SetBold(txtButtonText_[row], true);
  PlaySound(choiceAudioFile_[row]);
}

bool frmPresentQA::HandlePreviewKey(QKeyEvent* key) {
  if (key->key() != Qt::Key_F10) return false;
  // Only Shift, Alt and Control are compared. Shift+Alt+F10 is the emergency exit, plain F10 goes
  // back only when no instructions show, and every F10 is consumed whatever its modifiers.
  const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  if (mods == (Qt::ShiftModifier | Qt::AltModifier)) {
    EmergencyExit();
    return true;
  }
  if (mods == Qt::NoModifier && !InstructionsShowing()) GoBack();
  return true;
}

bool frmPresentQA::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter sees the events of every widget in the application. Only key events of this
  // window's widgets are handled here, and none once the window is closing.
  if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this && !closing_) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (type == QEvent::ShortcutOverride) {
        if (key->key() == Qt::Key_F10) event->accept();  // F10 is ours, never a shortcut
      } else if (HandlePreviewKey(key)) {
        return true;
      }
    }
  }
  // Every key pressed in the instructions is swallowed, and only Return, Enter and Tab leave them.
  if (watched == txtInstructions_) {
    if (type == QEvent::FocusIn) {
      for (QPlainTextEdit* text : txtButtonText_) SetBold(text, false);
    } else if (type == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(event)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) LeaveInstructions();
      return true;
    }
    return false;
  }
  // The question box swallows its keys too; Down moves the focus to the first answer row.
  if (watched == txtQuestion_) {
    if (type == QEvent::FocusIn) {
      QuestionFocusIn();
    } else if (type == QEvent::FocusOut) {
      SetTextColors(txtQuestion_, kPanelBlue, Qt::white);
    } else if (type == QEvent::KeyPress) {
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) menu().Button(0)->setFocus(Qt::TabFocusReason);
      return true;
    }
    return false;
  }
  for (int i = 0; i < kMaxAnswers; ++i) {
    if (watched == menu().Button(i)) {
      if (type == QEvent::FocusOut) {
        SetBold(txtButtonText_[i], false);
      } else if (type == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Tab brings the question back, as the help line promises.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
          txtQuestion_->setFocus(Qt::TabFocusReason);
          return true;
        }
      }
      return false;
    }
    // A press on an answer's text chooses that row. The double-click and the release are swallowed
    // as well, so they have no other effect.
    if (watched == txtButtonText_[i]->viewport()) {
      if (type == QEvent::MouseButtonPress) {
        MenuChoice(i);
        return true;
      }
      return type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease;
    }
  }
  return MenuWindow::eventFilter(watched, event);
}

}  // namespace voxa
