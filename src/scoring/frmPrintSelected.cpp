/*
 * Lists every client slot as "number-name", lets several be selected, and prints those selected.
 * The list is filled only on the first activation, so selections survive later ones. Row r always
 * holds slot r+1, which is how printing turns selected rows back into slots. The Print Selected
 * button follows the list's current item: focus, key and click events on the list recheck it.
 * Print Selected prints and closes; Return closes without printing.
 */
#include "scoring/frmPrintSelected.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "scoring/PrintBatch.h"
#include "widgets/MonoFont.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// Positions of the three buttons, in the order the constructor adds them to the menu.
enum { kPrintSelected = 0, kSelectAll = 1, kReturn = 2 };
const char* kListHelp = "Use up or down arrow keys or mouse to select client.";
const char* kInstructions =
    "Select the clients whose reports you want to print by clicking on their names; click a "
    "name again to take it out. With the keyboard, move to a name with the arrow keys and "
    "press Space to select it or take it out. Use the scroll bar to see more names. Names "
    "that are selected stay selected when they are scrolled out of view, and their reports "
    "will print.\n\n"
    "Print Selected prints the reports of all selected clients.\n"
    "Select All selects every client for printing.\n"
    "Return to Main Menu cancels the selections and prints nothing.";
}  // namespace

frmPrintSelected::frmPrintSelected(UiContext& ui, QWidget* parent) : MenuWindow(ui, parent) {
  setObjectName("frmPrintSelected");
  setWindowTitle("Print Selected Reports");

  fraAll_ = new QWidget;
  fraAll_->setObjectName("fraAll");
  auto* frameLayout = new QHBoxLayout(fraAll_);
  auto* left = new QVBoxLayout;
  txtInstructions_ = new QPlainTextEdit(kInstructions, fraAll_);
  txtInstructions_->setObjectName("txtInstructions");
  txtInstructions_->setReadOnly(true);
  txtInstructions_->setFocusPolicy(Qt::NoFocus);
  // Tall enough for the whole text: the box takes no focus, so it cannot be scrolled by keys.
  constexpr int kInstructionsWidth = 260;
  // Width left for wrapped text inside the 260-pixel box: both frames, both document margins and a
  // vertical scroll bar's width are taken off.
  const int textWidth = kInstructionsWidth - 2 * txtInstructions_->frameWidth() -
                        2 * int(txtInstructions_->document()->documentMargin()) -
                        txtInstructions_->verticalScrollBar()->sizeHint().width();
  // Height of the instructions once wrapped to that width; the 10000-pixel rect only has to be
  // taller than any wrapped result.
  const int textHeight = txtInstructions_->fontMetrics()
                             .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, kInstructions)
                             .height();
  // Adds back the frames and margins, plus one line's height of spare room, so the wrapped text
  // fits without scrolling.
  txtInstructions_->setMinimumSize(kInstructionsWidth, textHeight + 2 * txtInstructions_->frameWidth() +
                                                           2 * int(txtInstructions_->document()->documentMargin()) +
                                                           txtInstructions_->fontMetrics().height());
  left->addWidget(txtInstructions_, 1);
  left->addWidget(menu().Add("Print Selected", "Print selected client reports"));
  left->addWidget(menu().Add("Select All", "Select all client reports for printing"));
  left->addWidget(menu().Add("Return to Main Menu", "Cancel selections and printing."));
  frameLayout->addLayout(left);

  fraClient_ = new QGroupBox("Client List", fraAll_);
  fraClient_->setObjectName("fraClient");
  auto* listLayout = new QVBoxLayout(fraClient_);
  lbNameDisplay_ = new QListWidget(fraClient_);
  lbNameDisplay_->setObjectName("lbNameDisplay");
  // Each click or Space toggles one item and leaves the others selected.
  lbNameDisplay_->setSelectionMode(QAbstractItemView::MultiSelection);
  lbNameDisplay_->setFont(MonoFont());
  lbNameDisplay_->setMinimumSize(300, 300);
  listLayout->addWidget(lbNameDisplay_);
  frameLayout->addWidget(fraClient_, 1);
  SetPanelColors(fraClient_, kPanelBlue, Qt::white);

  auto* layout = new QVBoxLayout(this);
  area_ = new CenteringArea(fraAll_, 1000, this);
  layout->addWidget(area_, 1);
  layout->addWidget(msgPanel());

  // Tab goes from the list to the first button, then through the buttons in menu order.
  setTabOrder(lbNameDisplay_, menu().Button(kPrintSelected));
  for (int i = 0; i < menu().LastIndex(); ++i) setTabOrder(menu().Button(i), menu().Button(i + 1));
  lbNameDisplay_->installEventFilter(this);
  // Mouse clicks arrive at the viewport, not at the list itself, so both need the filter.
  lbNameDisplay_->viewport()->installEventFilter(this);
  resize(720, 520);
}

void frmPrintSelected::Activate() {
  area_->Recenter();
  menu().ClearMenuHighlight();
  // The client table cannot change while this window is open: filling the list once keeps
  // the user's selections over later activations (after a message box, another window).
  if (!filled_) FillList();
  UpdatePrintButton();
}

void frmPrintSelected::FillList() {
  filled_ = true;
  lbNameDisplay_->clear();
  const ClientStore& clients = state().clients;
  // Slots run from 1 to ClientCount, so row r holds slot r+1; PrintSelected relies on this.
  for (int slot = 1; slot <= clients.ClientCount; ++slot)
    lbNameDisplay_->addItem(QString::number(slot) + '-' + clients.Slot(slot).Name());
  // Makes the first row current without selecting it, so Activate can enable Print Selected before
  // anything is chosen; an empty list has no current item.
  if (lbNameDisplay_->count() > 0) lbNameDisplay_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void frmPrintSelected::UpdatePrintButton() {
  const QListWidgetItem* current = lbNameDisplay_->currentItem();
  // Enabled only while the list has a current item with text; the selections themselves are not
  // counted.
  menu().Button(kPrintSelected)->setEnabled(current && !current->text().isEmpty());
}

bool frmPrintSelected::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lbNameDisplay_) {
    switch (e->type()) {
      case QEvent::FocusIn:
        SetPanelColors(fraClient_, kFocusCyan, Qt::black);
        SetBold(fraClient_, true);
        msgPanel()->setText(kListHelp);
        UpdatePrintButton();
        break;
      case QEvent::FocusOut:
        SetPanelColors(fraClient_, kPanelBlue, Qt::white);
        SetBold(fraClient_, false);
        msgPanel()->clear();
        break;
      case QEvent::KeyPress:
        // Deferred to the next event-loop pass, so the check sees the current item after the list
        // has handled the key.
        QTimer::singleShot(0, this, &frmPrintSelected::UpdatePrintButton);
        break;
      default:
        break;
    }
  } else if (watched == lbNameDisplay_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    QTimer::singleShot(0, this, &frmPrintSelected::UpdatePrintButton);
  }
  return MenuWindow::eventFilter(watched, e);
}

void frmPrintSelected::MenuChoice(int index) {
  switch (index) {
    case kPrintSelected:
      PrintSelected();
      // The window closes after Print Selected even when no row was selected and nothing printed.
      accept();
      break;
    case kSelectAll:
      lbNameDisplay_->selectAll();
      break;
    case kReturn:
      reject();
      break;
  }
}

void frmPrintSelected::PrintSelected() {
  std::vector<qint16> clientSlots;
  for (int row = 0; row < lbNameDisplay_->count(); ++row)
    if (lbNameDisplay_->item(row)->isSelected()) clientSlots.push_back(static_cast<qint16>(row + 1));
  if (clientSlots.empty()) return;
  // Leaves the last selected row current: for slots 1 and 3, the current row becomes 2.
  lbNameDisplay_->setCurrentRow(clientSlots.back() - 1, QItemSelectionModel::NoUpdate);
  PrintReportBatch(ui_, this, NumberInListOrder(clientSlots));
}

}  // namespace voxa
