/*
 * Builds the supervisor window as a three-tab control above the current client's name and two menu
 * buttons, and runs the chosen tab's operation when Execute is pressed. The Reports tab's radio
 * buttons feed printOption_ and the shared state's ReportOption. ShowTab updates the message panel
 * and name label for each tab, and a custom focus chain walks only the ticked options. Execute
 * first checks for an empty store and, for reports, asks for the secret code, then hands off to
 * the SupervisorRoads callbacks. Any menu choice then closes the window.
 */
#include "supervisor/frmSupervisorOptions.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "supervisor/CheckSecretCode.h"
#include "supervisor/DeleteNames.h"
#include "widgets/Accessible.h"
#include "widgets/MonoFont.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// Indices of the two buttons, in the order they are added to menu().
enum { kExecute = 0, kMainMenu = 1 };

const char* kPrintOptionHelp = "Use the arrow keys or mouse to choose print operation.";
const char* kReportOptionHelp = "Use the arrow keys or mouse to choose report option.";

// Builds a titled frame with a wrapped label; the Verify Data and Delete Names pages hold only
// this text.
QGroupBox* CommentsFrame(const QString& text) {
  auto* frame = new QGroupBox("Operation Comments");
  auto* layout = new QVBoxLayout(frame);
  auto* label = new QLabel(text, frame);
  label->setWordWrap(true);
  layout->addWidget(label);
  return frame;
}

// A page of the tab control holding one frame.
QWidget* Page(QWidget* frame) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame);
  return page;
}
}  // namespace

frmSupervisorOptions::frmSupervisorOptions(UiContext& ui, SupervisorRoads roads, QWidget* parent)
    : MenuWindow(ui, parent), roads_(std::move(roads)) {
  setObjectName("frmSupervisorOptions");
  setWindowTitle("Supervisor Operations");
  ActivateWhenShown();
  auto* outer = new QVBoxLayout(this);

  auto* frControls = new QWidget;
  frControls->setObjectName("frControls");
  auto* controls = new QVBoxLayout(frControls);

  sstSupervisorOperations_ = new QTabWidget(frControls);
  sstSupervisorOperations_->setObjectName("sstSupervisorOperations");

  // Reports: what to print and which report.
  auto* reports = new QGroupBox("Choose Report Operation");
  auto* reportsLayout = new QHBoxLayout(reports);
  auto* printColumn = new QVBoxLayout;
  auto* reportColumn = new QVBoxLayout;
  auto* printGroup = new QButtonGroup(this);
  auto* reportGroup = new QButtonGroup(this);
  const std::array<const char*, 3> printCaptions = {"Print above current client's report",
                                                    "Select and print multiple clients' reports",
                                                    "Print all clients' reports"};
  const std::array<const char*, 3> reportCaptions = {"Standard Report", "One-page Report", "Both"};
  // Each pass builds print option i and report option i side by side. Each button's id in its
  // group is i, which the toggle handlers store.
  for (int i = 0; i < 3; ++i) {
    optPrintOption_[i] = new QRadioButton(printCaptions[i], reports);
    optPrintOption_[i]->setObjectName(QStringLiteral("optPrintOption_%1").arg(i));
    printGroup->addButton(optPrintOption_[i], i);
    printColumn->addWidget(optPrintOption_[i]);
    optPrintOption_[i]->installEventFilter(this);
    optReportOption_[i] = new QRadioButton(reportCaptions[i], reports);
    optReportOption_[i]->setObjectName(QStringLiteral("optReportOption_%1").arg(i));
    reportGroup->addButton(optReportOption_[i], i);
    reportColumn->addWidget(optReportOption_[i]);
    optReportOption_[i]->installEventFilter(this);
  }
  // Bold marks the focused option: room for it from the start, so the columns never shift.
  for (QRadioButton* option : optPrintOption_) ReserveBoldWidth(option);
  for (QRadioButton* option : optReportOption_) ReserveBoldWidth(option);
  reportsLayout->addLayout(printColumn);
  reportsLayout->addLayout(reportColumn);
  // These are ticked before the handlers are connected, so they do not write printOption_ or
  // ReportOption; the load step below sets ReportOption to 0.
  optPrintOption_[0]->setChecked(true);
  optReportOption_[0]->setChecked(true);
  // Arrow keys check the next option as they move to it, so toggling covers keys and mouse.
  connect(printGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) printOption_ = id;
  });
  connect(reportGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) state().ReportOption = static_cast<qint16>(id);
  });

  sstSupervisorOperations_->addTab(Page(reports), "&Reports");
  sstSupervisorOperations_->addTab(
      Page(CommentsFrame("This gives you the opportunity to re-enter the client's responses from the answer sheet.  "
                         "After you enter the responses, any differences from what was just entered and what was "
                         "previously stored will be reported.  This gives you the opportunity to correct any "
                         "errors.")),
      "&Verify Data");
  sstSupervisorOperations_->addTab(
      Page(CommentsFrame("This operation will delete the client's name and ID number from the client database.  USE "
                         "WITH CAUTION!  Once the name and number have been deleted on this data disk, they CANNOT "
                         "be retrieved.  All other associated client data, demographics and responses will NOT be "
                         "deleted.  Use this operation to protect client confidentiality when you are done with "
                         "the disk.")),
      "&Delete Names");
  // The tab bar is filtered for focus changes so that its panel color follows focus.
  sstSupervisorOperations_->tabBar()->installEventFilter(this);
  SetSpokenText(sstSupervisorOperations_, windowTitle());  // its tabs are read by their captions
  connect(sstSupervisorOperations_, &QTabWidget::currentChanged, this, &frmSupervisorOptions::ShowTab);
  controls->addWidget(sstSupervisorOperations_);

  auto* frCurrentClient = new QGroupBox("Current Client", frControls);
  frCurrentClient->setObjectName("frCurrentClient");
  auto* clientLayout = new QVBoxLayout(frCurrentClient);
  lblNameDisplay_ = new QLabel("No Clients", frCurrentClient);
  lblNameDisplay_->setObjectName("lblNameDisplay");
  lblNameDisplay_->setFont(MonoFont());
  clientLayout->addWidget(lblNameDisplay_);
  controls->addWidget(frCurrentClient);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(menu().Add("Execute Selection", "Perform the selected operation."));
  buttons->addWidget(menu().Add("Go to Main Menu", "Close the Utilities window returning to the Main Menu."));
  controls->addLayout(buttons);

  area_ = new CenteringArea(frControls, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());

  // Starting focus is on the tab bar, the first stop of the focus chain.
  sstSupervisorOperations_->tabBar()->setFocus();

  // Load.
  state().ReportOption = 0;
  // With no clients, the label keeps "No Clients", and Activate later reports the empty disk and
  // closes the window.
  if (state().clients.ClientCount >= 1)
    lblNameDisplay_->setText(CurrentClientName());
  else
    emptyStore_ = true;
  resize(720, 480);
}

QString frmSupervisorOptions::CurrentClientName() const {
  const ClientStore& clients = ui_.state.clients;
  // Slot is indexed by CurrentClient, which is used only when at least one client exists.
  return clients.ClientCount >= 1 ? clients.Slot(clients.CurrentClient).Name() : QString("No Clients");
}

void frmSupervisorOptions::Activate() {
  area_->Recenter();
  // The tab bar shows blue whenever it lacks focus; eventFilter turns it cyan when it gains focus.
  if (!sstSupervisorOperations_->tabBar()->hasFocus()) SetPanelColors(sstSupervisorOperations_->tabBar(), kPanelBlue);
  // The empty-store notice appears only once, and only after the window is visible; then the
  // window is rejected.
  if (emptyStore_ && !emptyStoreReported_ && isVisible()) {
    emptyStoreReported_ = true;
    dialogs().Info(this, "There are no clients on this data disk.\nReturning to main menu.", "Empty Data Disk");
    reject();
  }
}

bool frmSupervisorOptions::eventFilter(QObject* watched, QEvent* event) {
  const bool focusIn = event->type() == QEvent::FocusIn;
  const bool focusOut = event->type() == QEvent::FocusOut;
  // Every other event passes straight to MenuWindow.
  if (!focusIn && !focusOut) return MenuWindow::eventFilter(watched, event);
  if (watched == sstSupervisorOperations_->tabBar()) {
    SetPanelColors(sstSupervisorOperations_->tabBar(), focusIn ? kFocusCyan : kPanelBlue);
  }
  for (int i = 0; i < 3; ++i) {
    // A focused option turns bold and puts its group's help in the message panel. Losing focus
    // removes the bold but keeps the text.
    if (watched == optPrintOption_[i] || watched == optReportOption_[i]) {
      SetBold(static_cast<QWidget*>(watched), focusIn);
      if (focusIn) msgPanel()->setText(watched == optPrintOption_[i] ? kPrintOptionHelp : kReportOptionHelp);
    }
  }
  return MenuWindow::eventFilter(watched, event);
}

bool frmSupervisorOptions::focusNextPrevChild(bool next) {
  // One fixed order whatever is ticked: tab bar, the ticked print option, the ticked report
  // option (on the Reports tab), Execute, Go to Main Menu.
  std::vector<QWidget*> chain{sstSupervisorOperations_->tabBar()};
  // Only the Reports tab puts the two ticked options in the chain, one stop per group.
  if (sstSupervisorOperations_->currentIndex() == kReportsTab) {
    chain.push_back(optPrintOption_[printOption_]);
    chain.push_back(optReportOption_[state().ReportOption]);
  }
  chain.push_back(menu().Button(kExecute));
  chain.push_back(menu().Button(kMainMenu));
  QWidget* focused = focusWidget();
  int at = -1;
  for (int i = 0; i < static_cast<int>(chain.size()); ++i) {
    const bool sameGroup =
        (std::find(optPrintOption_.begin(), optPrintOption_.end(), focused) != optPrintOption_.end() &&
         std::find(optPrintOption_.begin(), optPrintOption_.end(), chain[i]) != optPrintOption_.end()) ||
        (std::find(optReportOption_.begin(), optReportOption_.end(), focused) != optReportOption_.end() &&
         std::find(optReportOption_.begin(), optReportOption_.end(), chain[i]) != optReportOption_.end());
    // Any option of a group counts as that group's stop, so a focused option that is not ticked
    // still moves on from its group's place.
    if (chain[i] == focused || sameGroup) at = i;
  }
  const int n = static_cast<int>(chain.size());
  // Example on the Reports tab, which has five stops: going backwards from the tab bar (0) leads
  // to (0+4)%5 = 4, Go to Main Menu. A focus widget not in the chain leads to the tab bar.
  const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
  chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // Returning true means Qt's own tab order is never used here.
  return true;
}

void frmSupervisorOptions::ShowTab(int index) {
  // A repeated signal for the same tab does nothing; lastTab_ starts at 0, the Reports tab shown
  // first.
  if (index == lastTab_) return;
  lastTab_ = index;
  switch (index) {
    case kReportsTab:
      msgPanel()->clear();
      lblNameDisplay_->setText(CurrentClientName());
      // Re-ticks the remembered print option when returning to Reports.
      optPrintOption_[printOption_]->setChecked(true);
      break;
    case kVerifyTab:
      msgPanel()->setText("Click Execute to perform data verification.");
      lblNameDisplay_->setText(CurrentClientName());
      break;
    case kDeleteTab:
      msgPanel()->setText("Click Execute to perform delete names operation.");
      // Delete Names acts on every client, so the label names no single client.
      lblNameDisplay_->setText("All Clients");
      break;
  }
}

void frmSupervisorOptions::MenuChoice(int index) {
  if (index == kExecute) Execute();
  // Closes the window after either button; after Execute, only once its operation has returned.
  accept();
}

bool frmSupervisorOptions::RefuseEmptyStore(const QString& title) {
  // Any client at all lets the operation go on.
  if (state().clients.ClientCount > 0) return false;
  dialogs().Info(this, "Database empty.\nCannot perform this function.", title);
  return true;
}

void frmSupervisorOptions::Execute() {
  switch (sstSupervisorOperations_->currentIndex()) {
    case kReportsTab:
      ExecuteReports();
      break;
    case kVerifyTab:
      if (!RefuseEmptyStore("Verify Data")) {
        // Verify Data asks for no secret code here, unlike reports.
        roads_.VerifyData(this);
      }
      break;
    case kDeleteTab:
      if (!RefuseEmptyStore("Delete Names")) DeleteNames(ui_, this);
      break;
  }
}

void frmSupervisorOptions::ExecuteReports() {
  // The empty-store check comes before the secret code prompt, so an empty store never asks for
  // the code.
  if (RefuseEmptyStore("Print Report")) return;
  if (!CheckSecretCode(ui_, this)) return;
  // printOption_ holds the id of the ticked print button: 0 for the current client's report, 1 for
  // a chosen set, 2 for all clients.
  switch (printOption_) {
    case 0:
      roads_.ViewReport(this);
      break;
    case 1:
      roads_.PrintSelected(this);
      break;
    case 2:
      roads_.PrintAll(this);
      break;
  }
}

}  // namespace voxa
