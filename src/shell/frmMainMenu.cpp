/*
 * Builds the main window: four menu buttons beside the client list in a centred frame, a message
 * panel below and an Options menu bar. Every window activation runs Activate, which rebuilds the
 * list from the client store, sets Add and Edit and may close stray dialogs. Menu choices run
 * through RunModalStep, which hides the frame and freezes the list while the step's windows run,
 * then reactivates and returns the focus. keepSelection_, listFrozen_ and UnloadOthersOnActivate
 * carry a choice's decisions into the activations that follow it.
 */
#include "shell/frmMainMenu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/MainMenuSteps.h"
#include "shell/NumLockControl.h"
#include "shell/frmAbout.h"
#include "widgets/Accessible.h"
#include "widgets/MonoFont.h"
#include "widgets/VoxaDialog.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// Indexes follow the order the buttons are added to menu_, so Button(kEdit) is the first one
// added.
enum { kEdit = 0, kAdd = 1, kSupervisor = 2, kExit = 3 };
constexpr int kLastMenuIndex = 3;
const char* kListHelp = "Use up or down arrow keys or mouse to select client.";
}  // namespace

frmMainMenu::frmMainMenu(UiContext& ui, QWidget* parent)
    : QMainWindow(parent), ui_(ui), state_(ui.state), mhsNumLock_(new NumLockControl) {
  setObjectName("frmMainMenu");
  setWindowTitle(kAppTitle);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  msgPanel_ = new MsgPanel(central);
  menu_ = new MenuButtons(this, msgPanel_);

  frMainMenu_ = new QWidget;
  frMainMenu_->setObjectName("frMainMenu");
  auto* frameLayout = new QHBoxLayout(frMainMenu_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(menu_->Add("Edit Current Client", "Edit client's information."));
  buttons->addWidget(
      menu_->Add("Add New Client", "Enter a new client. Test client on computer or enter data from answer sheet."));
  buttons->addWidget(
      menu_->Add("Supervisor Options", "Print client report, verify data entry or delete client names."));
  buttons->addWidget(menu_->Add("Exit Application", "Quit the program."));
  buttons->addStretch();
  for (int i = 0; i <= kLastMenuIndex; ++i) menu_->Button(i)->setMinimumWidth(220);
  frameLayout->addLayout(buttons);

  fraClient_ = new QGroupBox("Client List");
  fraClient_->setObjectName("fraClient");
  auto* listLayout = new QVBoxLayout(fraClient_);
  lbNameDisplay_ = new QListWidget(fraClient_);
  lbNameDisplay_->setObjectName("lbNameDisplay");
  lbNameDisplay_->setFont(MonoFont());
  lbNameDisplay_->setMinimumSize(300, 260);
  SetSpokenText(lbNameDisplay_, fraClient_->title(), kListHelp);
  listLayout->addWidget(lbNameDisplay_);
  frameLayout->addWidget(fraClient_);
  SetPanelColors(fraClient_, kPanelBlue, Qt::white);

  area_ = new CenteringArea(frMainMenu_, 1000, central);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel_);
  setCentralWidget(central);

  // Tab order follows the button indexes, then the list.
  for (int i = 0; i < kLastMenuIndex; ++i) setTabOrder(menu_->Button(i), menu_->Button(i + 1));
  setTabOrder(menu_->Button(kLastMenuIndex), lbNameDisplay_);
  // Edit stays off until a client is selected in the list; see UpdateEditButton.
  menu_->Button(kEdit)->setEnabled(false);

  connect(menu_, &MenuButtons::Chosen, this, &frmMainMenu::MenuChoice);
  lbNameDisplay_->installEventFilter(this);
  // Rows read "slot-name" as RefreshNameDisplay writes them, so the number before the first '-' is
  // the slot: "3-Name" makes client 3 current. Rebuilds block this signal, so only moves made by
  // the user change CurrentClient.
  connect(lbNameDisplay_, &QListWidget::currentRowChanged, this, [this] {
    UpdateEditButton();
    if (auto* item = lbNameDisplay_->currentItem())
      state_.clients.CurrentClient = static_cast<qint16>(item->text().section('-', 0, 0).toInt());
  });

  // Menu bar.
  QAction* mnuExit = menuBar()->addAction("E&xit!");
  mnuExit->setObjectName("mnuExit");
  connect(mnuExit, &QAction::triggered, this, [this] { MenuChoice(kExit); });
  QMenu* optionsMenu = menuBar()->addMenu("&Options");
  optionsMenu->setObjectName("mnuAudio");
  QAction* mnuDrive = optionsMenu->addAction("Select Data Folder");
  mnuDrive->setObjectName("mnuDrive");
  // The handler is a hook set from outside; with none set, the action only reactivates the window.
  connect(mnuDrive, &QAction::triggered, this, [this] {
    RunMenuBarStep([this] {
      if (onSelectDataDrive) onSelectDataDrive();
    });
  });
  QAction* mnuOptionsInstallVoice = optionsMenu->addAction("&Install Voice Files...");
  mnuOptionsInstallVoice->setObjectName("mnuOptionsInstallVoice");
  connect(mnuOptionsInstallVoice, &QAction::triggered, this,
          [this] { RunMenuBarStep([this] { MainMenuSteps::InstallVoiceFiles(ui_, this); }); });
  optionsMenu->addSeparator()->setObjectName("mnuSep");
  mnuOptionsNumLock_ = optionsMenu->addAction("&Num Lock Always On");
  mnuOptionsNumLock_->setObjectName("mnuOptionsNumLock");
  mnuOptionsNumLock_->setCheckable(true);
  connect(mnuOptionsNumLock_, &QAction::triggered, this, &frmMainMenu::ToggleNumLock);
  mnuOptionsPrintProfile_ = optionsMenu->addAction("&Print profile chart with reports");
  mnuOptionsPrintProfile_->setObjectName("mnuOptionsPrintProfile");
  mnuOptionsPrintProfile_->setCheckable(true);
  mnuOptionsPrintProfile_->setChecked(state_.settings.ReadPrintProfileSetting());
  mnuOptionsPrintProfile_->setStatusTip("Print a page with the profile chart after each printed report.");
  connect(mnuOptionsPrintProfile_, &QAction::triggered, this, &frmMainMenu::TogglePrintProfile);
  QAction* mnuHelpAbout = menuBar()->addAction("&About...");
  mnuHelpAbout->setObjectName("mnuHelpAbout");
  connect(mnuHelpAbout, &QAction::triggered, this, [this] { RunMenuBarStep([this] { ShowAbout(); }); });

  timNumLock_ = new QTimer(this);
  timNumLock_->setObjectName("timNumLock");
  timNumLock_->setInterval(1000);
  // Each second NumLockControl is handed the current NumLockAlwaysOn, so a change from the menu
  // takes effect on the next tick.
  connect(timNumLock_, &QTimer::timeout, this, [this] { mhsNumLock_->SetState(state_.NumLockAlwaysOn); });
  timNumLock_->start();

  resize(800, 600);
}

frmMainMenu::~frmMainMenu() { delete mhsNumLock_; }

bool frmMainMenu::event(QEvent* e) {
  // The base class handles the event first, and its result is returned unchanged; activation then
  // refreshes the list and the buttons.
  const bool handled = QMainWindow::event(e);
  if (e->type() == QEvent::WindowActivate) Activate();
  return handled;
}

void frmMainMenu::Activate() {
  area_->Recenter();
  menu_->ClearMenuHighlight();
  UpdateEditButton();
  RefreshNameDisplay();
  // Add is off once the store is full.
  menu_->Button(kAdd)->setEnabled(!state_.clients.Full());
  // A rebuilt list has no selection, so Edit is off; where the list kept the current client
  // selected (after Edit and Supervisor Options) Edit stays usable for the client it shows.
  UpdateEditButton();
  if (state_.UnloadOthersOnActivate) {
    // Other visible dialogs are closed on activation, except while Edit Current Client runs: that
    // step clears the flag, so its own windows survive the activations between them.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible() && qobject_cast<QDialog*>(w) && w->objectName() != "frmMainMenu") w->close();
  }
}

void frmMainMenu::RefreshNameDisplay() {
  const ClientStore& clients = state_.clients;
  // With no clients, or while a step has the list frozen, the list is left as it stands.
  if (clients.ClientCount <= 0 || listFrozen_) return;
  // Blocking signals keeps clear and setCurrentRow from changing CurrentClient through
  // currentRowChanged.
  QSignalBlocker block(lbNameDisplay_);
  lbNameDisplay_->clear();
  for (int slot = 1; slot <= clients.ClientCount; ++slot)
    lbNameDisplay_->addItem(QString::number(slot) + '-' + clients.Slot(slot).Name());
  // The kept row is CurrentClient - 1: client 3 of 5 selects row 2. A client out of range, or
  // keepSelection_ false after Add, leaves no row selected.
  SpeakItemsUnpadded(lbNameDisplay_);
  // After Edit Current Client and Supervisor Options the selection stays with the current
  // client, even when the window system's activation comes after the list is unfrozen.
  if (keepSelection_ && clients.CurrentClient >= 1 && clients.CurrentClient <= clients.ClientCount)
    lbNameDisplay_->setCurrentRow(clients.CurrentClient - 1);
  else
    lbNameDisplay_->setCurrentRow(-1);
}

void frmMainMenu::UpdateEditButton() {
  // A current row alone, as the list marks on focus, does not count: Edit needs that row to be
  // selected too.
  menu_->Button(kEdit)->setEnabled(lbNameDisplay_->currentItem() != nullptr &&
                                   lbNameDisplay_->currentItem()->isSelected());
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lbNameDisplay_) {
    if (e->type() == QEvent::FocusIn)
      ClientListFocusIn();
    else if (e->type() == QEvent::FocusOut)
      ClientListFocusOut();
    else if (e->type() == QEvent::KeyPress) {
      // With nothing selected the first move (Down, Up, Home) selects the first client, not
      // the one after the row the list marks as current on focus.
      const int key = static_cast<QKeyEvent*>(e)->key();
      const bool moves = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp;
      if (moves && lbNameDisplay_->selectedItems().isEmpty() && lbNameDisplay_->count() > 0) {
        lbNameDisplay_->setCurrentRow(0);
        lbNameDisplay_->item(0)->setSelected(true);
        UpdateEditButton();
        // The key is consumed, so the list does not move on past the first row.
        return true;
      }
      // Other keys reach the list first; Edit is updated on the next turn of the event loop, once
      // the list has moved its selection.
      QTimer::singleShot(0, this, &frmMainMenu::UpdateEditButton);
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void frmMainMenu::ClientListFocusIn() {
  // An empty list cannot take the keyboard, so the focus goes on to Add New Client.
  if (state_.clients.ClientCount < 1) {
    menu_->Button(kAdd)->setFocus(Qt::TabFocusReason);
    return;
  }
  SetPanelColors(fraClient_, kFocusCyan, Qt::black);
  SetBold(fraClient_, true);
  msgPanel_->setText(kListHelp);
  UpdateEditButton();
}

void frmMainMenu::ClientListFocusOut() {
  SetPanelColors(fraClient_, kPanelBlue, Qt::white);
  SetBold(fraClient_, false);
  msgPanel_->clear();
}

void frmMainMenu::RunModalStep(bool editStep, const std::function<void()>& step) {
  // The focused widget is read before the frame is hidden, since hiding it moves the focus away
  // from the chosen button.
  QWidget* chosen = QApplication::focusWidget();
  frMainMenu_->hide();
  // The list stays as it was while the step runs: the window may be activated between its
  // windows, and the list is rebuilt once the step is over.
  listFrozen_ = true;
  step();
  // Edit cleared UnloadOthersOnActivate so that its windows stay open during the step; it is set
  // again here, before the Activate below closes leftover dialogs.
  if (editStep) state_.UnloadOthersOnActivate = true;
  frMainMenu_->show();
  listFrozen_ = false;
  // Offscreen and some window systems send no activation when a modal window closes.
  Activate();
  // The keyboard goes back to the button chosen, or to Add New Client where that one is
  // disabled now.
  QPushButton* back = menu_->Button(kAdd);
  // After Add fills the store, Add is disabled, so back stays Add and no widget is given the
  // focus.
  for (int i = 0; i <= kLastMenuIndex; ++i)
    if (menu_->Button(i) == chosen && chosen->isEnabled()) back = menu_->Button(i);
  if (back->isEnabled()) ReturnFocusTo(back);
}

void frmMainMenu::RunMenuBarStep(const std::function<void()>& step) {
  // QPointer turns null if the focused widget is destroyed during the step, so it is never used
  // after deletion.
  const QPointer<QWidget> had = QApplication::focusWidget();
  step();
  // Without a window manager nobody gives the keyboard back when the window closes.
  Activate();
  // The focus goes back only to a widget of this window that is still enabled and visible;
  // anything else falls back to Add, and to nothing when Add is off.
  QWidget* back = had && had->window() == this ? had.data() : menu_->Button(kAdd);
  if (!back->isEnabled() || !back->isVisible()) back = menu_->Button(kAdd);
  if (back->isEnabled()) ReturnFocusTo(back);
}

void frmMainMenu::MenuChoice(int index) {
  switch (index) {
    case kEdit:
      // Edit keeps the selection on the edited client after the step, and keeps other dialogs open
      // while it runs.
      keepSelection_ = true;
      state_.UnloadOthersOnActivate = false;
      RunModalStep(true, [this] {
        // Answers are edited only when the details step returns true.
        if (MainMenuSteps::EditClientDetails(ui_, this)) MainMenuSteps::EditClientAnswers(ui_, this);
      });
      break;
    case kAdd:
      // After Add the list is rebuilt with no selection, so Edit is off until a client is picked.
      keepSelection_ = false;
      RunModalStep(false, [this] { MainMenuSteps::NewClient(ui_, this); });
      break;
    case kSupervisor:
      keepSelection_ = true;
      RunModalStep(false, [this] { MainMenuSteps::SupervisorOptions(ui_, this); });
      break;
    case kExit:
      // An exit hook set from outside takes precedence; otherwise the window closes itself.
      if (onExit)
        onExit();
      else
        close();
      break;
  }
}

void frmMainMenu::ToggleNumLock() {
  // The new value comes from AppState. The menu check and the state change even when saving fails,
  // after the error is shown.
  const bool on = !state_.NumLockAlwaysOn;
  mnuOptionsNumLock_->setChecked(on);
  if (Status s = state_.settings.SaveNumLockSetting(on); !s) ui_.dialogs.Critical(this, s.error().message);
  state_.NumLockAlwaysOn = on;
}

void frmMainMenu::TogglePrintProfile() {
  // The file is what printing reads: a value it did not take is not shown as set.
  const bool on = !state_.settings.ReadPrintProfileSetting();
  if (Status s = state_.settings.SavePrintProfileSetting(on); !s) ui_.dialogs.Critical(this, s.error().message);
  // If the file reads off and saving on fails, the re-read still says off, so the item stays
  // unchecked.
  mnuOptionsPrintProfile_->setChecked(state_.settings.ReadPrintProfileSetting());
}

void frmMainMenu::ShowAbout() {
  frmAbout about(ui_, this);
  // Splash false keeps the OK row and the title. A new window is built on each call, so its fade
  // runs every time.
  about.Splash = false;
  about.exec();
}

}  // namespace voxa
