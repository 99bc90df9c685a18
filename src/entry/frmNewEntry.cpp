/*
 * Builds the answer-entry window: the question bank's grids and the client's stored Responses
 * field go into a ResponseEntry, and each grid is shown as its own QTableWidget. The ResponseEntry
 * owns the cursor and the answers. The event filter catches keys and focus changes on every table
 * and routes keys through GridKey. ShowMove then repaints the old and new rows, moves the table's
 * current cell with signals blocked, and carries focus across grids. PaintRow is the one place
 * that colours a row and refreshes its spoken text. Save writes the field and restores the record
 * on failure, while reject asks before discarding and clears an abandoned new client.
 */
#include "entry/frmNewEntry.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ProgramDb.h"
#include "entry/SpokenGrid.h"
#include "widgets/DiscardQuestion.h"
#include "widgets/Twips.h"

namespace voxa {

namespace {
const char* kCaption = "Client Responses";
const char* kSaveHelp = "SAVE data, close this window and return to Main Menu";
const char* kCancelHelp = "DISCARD data, close this window and return to Main Menu";
const char* kScanWarning =
    "Scanned answers being populated for editing but\nsome answers did not scan correctly.\nCheck responses carefully.";

const QColor kWhite{255, 255, 255};
const QColor kNavy{0, 0, 128};
const QColor kMarkGreen{0, 255, 0};
const QColor kBlack{0, 0, 0};

// The item numbers and the kinds of answer, straight from the question bank; the database
// is closed again before the window is shown.
Result<std::vector<AnswerGrid>> ReadAnswerGrids(const QString& databasePath) {
  auto db = ProgramDb::Open(databasePath);
  if (!db) return db.error();
  auto rows = ReadQuestionRows(**db);
  if (!rows) return rows.error();
  std::vector<AnswerGrid> grids = BuildAnswerGrids(*rows);
  // A bank that reads but holds no items is still an error, so an entry is never built without a
  // grid.
  if (grids.empty()) return MakeError("The question table \"English\" in " + databasePath + " holds no test items.");
  return grids;
}

// PaintRow calls this for every cell of a row on each move, so most calls rewrite what a cell
// already shows; only the properties that differ are written.
void SetLook(QTableWidgetItem* cell, const QString& text, const QColor& back, const QColor& fore) {
  if (cell->text() != text) cell->setText(text);
  if (cell->background().color() != back) cell->setBackground(back);
  if (cell->foreground().color() != fore) cell->setForeground(fore);
}
}  // namespace

// Grids are built only when the question bank reads. Otherwise entry_ stays null, Save is
// disabled, and the queued ShowLoadNotes shows loadError_ and closes the window.
frmNewEntry::frmNewEntry(UiContext& ui, EntryMode mode, QWidget* parent) : MenuWindow(ui, parent), mode_(mode) {
  // Building the grids is the window's long step; no events run meanwhile, so no key can
  // reach a half-built grid.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName("frmNewEntry");
  setWindowTitle(kCaption);
  auto* outer = new QVBoxLayout(this);

  auto* frEntry = new QFrame;
  frEntry->setObjectName("frEntry");
  auto* inner = new QVBoxLayout(frEntry);
  const ClientRecord& record = state().clients.Current();
  lblClientName_ = new QLabel(record.Name(), frEntry);
  lblClientName_->setObjectName("lblClientName");
  inner->addWidget(lblClientName_);

  auto grids = ReadAnswerGrids(state().DatabasePath);
  // The spoken texts are read whatever the grid read returned; only grids that exist use them.
  speech_ = GridSpeech::Read(state().DatabasePath);
  if (grids) {
    // The raw Responses bytes are taken as Latin-1. In Scan mode PrepareResponses may fill them
    // from a scan, which filledFromScan reports and ShowLoadNotes warns of.
    const EntryResponses responses =
        PrepareResponses(QString::fromLatin1(record.RawField(ClientField::Responses)), mode_ == EntryMode::Scan);
    scanFilled_ = responses.filledFromScan;
    entry_ = std::make_unique<ResponseEntry>(std::move(*grids), responses.responses);
    auto* row = new QHBoxLayout;
    // Each grid and its section caption sit in their own column; the stretches at both ends keep
    // the columns centred.
    row->setSpacing(TwipsToPixels(kGridGapTwips, this));
    row->addStretch(1);
    for (int index = 0; index < entry_->GridCount(); ++index) {
      auto* column = new QVBoxLayout;
      auto* label = new QLabel(SectionCaption(index, entry_->Grid(index)), frEntry);
      label->setObjectName(QStringLiteral("lblSection_%1").arg(index));
      sections_.push_back(label);
      column->addWidget(label);
      column->addWidget(CreateGrid(index, entry_->Grid(index)));
      column->addStretch(1);
      row->addLayout(column);
    }
    row->addStretch(1);
    inner->addLayout(row);
  } else {
    loadError_ = grids.error().message;
  }

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(menu().Add("Save", kSaveHelp));
  buttonRow->addWidget(menu().Add("Cancel", kCancelHelp));
  buttonRow->addStretch(1);
  inner->addLayout(buttonRow);

  area_ = new CenteringArea(frEntry, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());

  QWidget* previous = nullptr;
  // Tab runs through the grids in order, then Save, then Cancel. grids_ is filled only by
  // CreateGrid, so it is empty when the bank failed.
  for (QTableWidget* grid : grids_) {
    if (previous) setTabOrder(previous, grid);
    previous = grid;
  }
  if (previous) setTabOrder(previous, menu().Button(0));
  setTabOrder(menu().Button(0), menu().Button(1));
  menu().Button(0)->setEnabled(entry_ != nullptr);

  if (entry_) {
    // FillGrids paints every row plain first, so HighlightRow then leaves only the current row of
    // grid 0 marked as the cursor.
    FillGrids();
    HighlightRow(0);
    msgPanel()->setText(AnswerLegend(entry_->Grid(0).type));
    grids_[0]->setFocus();
  }
  resize(TwipsToPixels(9600, this), TwipsToPixels(7800, this));
  QGuiApplication::restoreOverrideCursor();
}

frmNewEntry::~frmNewEntry() = default;

// Index 0 is the first button added, Save; any other index is Cancel.
void frmNewEntry::MenuChoice(int index) {
  if (index == 0)
    Save();
  else
    reject();
}

QTableWidget* frmNewEntry::CreateGrid(int index, const AnswerGrid& grid) {
  // Column 0 holds the item number, so answer code n sits in table column n and PaintRow can
  // compare columns with the answer directly.
  auto* table = new QTableWidget(grid.Rows(), grid.Columns() + 1);
  table->setObjectName(QStringLiteral("grdResponses_%1").arg(index));
  // The grid type is kept in the Tag property as its integer, written as text.
  table->setProperty("Tag", QString::number(static_cast<int>(grid.type)));
  table->setHorizontalHeaderLabels(AnswerHeaders(grid.type));
  SpeakGrid(table, index, grid, speech_, AnswerLegend(grid.type));
  table->verticalHeader()->hide();
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves for the next grid; it never walks the cells.
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  table->setCornerButtonEnabled(false);
  table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  QHeaderView* header = table->horizontalHeader();
  header->setMinimumSectionSize(1);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setHighlightSections(false);
  QHeaderView* rows = table->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(std::max(TwipsToPixels(240, this), table->fontMetrics().height() + 2));
  // The laid-out widths, or wider where this screen's font needs it to show "Num" and "105." whole.
  const int margin = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table) + 4;
  const int numberWidth =
      std::max({TwipsToPixels(kNumberColumnTwips, this), table->fontMetrics().horizontalAdvance("105.") + margin,
                header->fontMetrics().horizontalAdvance("Num") + margin});
  const int answerWidth =
      std::max(TwipsToPixels(kAnswerColumnTwips, this), header->fontMetrics().horizontalAdvance("5") + margin);
  table->setColumnWidth(0, numberWidth);
  for (int column = 1; column <= grid.Columns(); ++column) table->setColumnWidth(column, answerWidth);
  // Example: a 40-pixel number column, five answer columns of 20, a 16-pixel scroll bar and a
  // 1-pixel frame give 40 + 100 + 16 + 2 = 158 pixels. The grid takes that or its laid-out width,
  // whichever is wider.
  const int contentWidth = numberWidth + grid.Columns() * answerWidth + table->verticalScrollBar()->sizeHint().width() +
                           2 * table->frameWidth();
  table->setFixedSize(std::max(TwipsToPixels(GridWidthTwips(grid.type), this), contentWidth),
                      TwipsToPixels(kGridHeightTwips, this));

  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column <= grid.Columns(); ++column) {
      auto* cell = new QTableWidgetItem(column == 0 ? QString::number(grid.items[row]) + "." : QString());
      // Cells are enabled but neither selectable nor editable, so the cursor and the marks exist
      // only as the colours PaintRow sets.
      cell->setFlags(Qt::ItemIsEnabled);
      if (column > 0) cell->setTextAlignment(Qt::AlignCenter);
      table->setItem(row, column, cell);
    }
  }
  // The window filters the table's events, so keys and focus changes reach GridKey and the focus
  // handlers before the table sees them.
  table->installEventFilter(this);
  // A row chosen with the mouse becomes the current item.
  connect(table, &QTableWidget::currentCellChanged, this, [this, index](int row) { SelectRow(index, row); });
  grids_.push_back(table);
  return table;
}

void frmNewEntry::FillGrids() {
  for (int grid = 0; grid < entry_->GridCount(); ++grid) {
    for (int row = 0; row < entry_->Grid(grid).Rows(); ++row) PaintRow(grid, row, false);
    // Signals are blocked so that setting the current cell does not fire currentCellChanged. That
    // signal would call SelectRow and make each grid in turn the active one.
    QSignalBlocker quiet(grids_[grid]);
    grids_[grid]->setCurrentCell(0, 0);
  }
}

void frmNewEntry::PaintRow(int grid, int row, bool highlighted) {
  QTableWidget* table = grids_[grid];
  // ShownAnswer is the answer column to mark. Answer columns start at 1, so an answer of 0 matches
  // none and the row shows no X.
  const int answer = entry_->ShownAnswer(grid, row);
  SetLook(table->item(row, 0), table->item(row, 0)->text(), kWhite, kNavy);
  for (int column = 1; column <= entry_->Grid(grid).Columns(); ++column) {
    const bool marked = column == answer;
    // The cursor row is cyan across every answer column, with its X still drawn in black; on other
    // rows only the marked cell is green.
    const QColor back = highlighted ? kFocusCyan : marked ? kMarkGreen : kWhite;
    SetLook(table->item(row, column), marked ? "X" : QString(), back, highlighted || marked ? kBlack : kNavy);
  }
  // The spoken text is refreshed on every paint, so it follows both moves and new answers.
  SpeakRow(table, row, entry_->Grid(grid).items[row], answer, speech_);
}

void frmNewEntry::HighlightRow(int grid) {
  PaintRow(grid, entry_->Row(grid), true);
  ScrollIntoView(grid);
}

void frmNewEntry::RestoreRow(int grid) { PaintRow(grid, entry_->Row(grid), false); }

int frmNewEntry::VisibleRows(int grid) const {
  const QTableWidget* table = grids_[grid];
  // Both max calls keep the count at least 1 and avoid dividing by zero before the table has a
  // height; a 300-pixel viewport with 20-pixel rows gives 15.
  return std::max(1, table->viewport()->height() / std::max(1, table->rowHeight(0)));
}

void frmNewEntry::ScrollIntoView(int grid) {
  QTableWidget* table = grids_[grid];
  const int row = entry_->Row(grid);
  const int top = table->rowViewportPosition(row);
  // A row lying wholly inside the viewport leaves the scroll position alone.
  if (top >= 0 && top + table->rowHeight(row) <= table->viewport()->height()) return;
  // Near the end the last page shows; elsewhere the row comes second from the top, so the
  // items that follow are in sight.
  const int rows = entry_->Grid(grid).Rows();
  const int fits = VisibleRows(grid);
  const int topRow = row + fits >= rows ? std::max(0, rows - fits) : std::max(0, row - 1);
  // With ScrollPerItem the scroll bar value is a row index. Example with 40 rows and 15 in view:
  // row 30 gives top row 25, the last page, and row 10 gives top row 9.
  table->verticalScrollBar()->setValue(topRow);
}

void frmNewEntry::ShowMove(int fromGrid, int fromRow) {
  const int grid = entry_->ActiveGrid();
  const int row = entry_->Row(grid);
  // The old row is repainted plain only when the cursor left it; when it did not, HighlightRow
  // repaints it anyway.
  if (fromGrid != grid || fromRow != row) PaintRow(fromGrid, fromRow, false);
  HighlightRow(grid);
  {
    // Blocked so that moving the table's current cell does not come back through
    // currentCellChanged into SelectRow.
    QSignalBlocker quiet(grids_[grid]);
    grids_[grid]->setCurrentCell(row, 0);
  }
  // Focus follows the cursor to another grid only when the old grid held it, so a move never pulls
  // focus away from the buttons.
  if (fromGrid != grid && grids_[fromGrid]->hasFocus()) grids_[grid]->setFocus(Qt::OtherFocusReason);
}

void frmNewEntry::SelectRow(int grid, int row) {
  // row is -1 when the table has no current cell.
  if (!entry_ || row < 0) return;
  const int fromGrid = entry_->ActiveGrid();
  const int fromRow = entry_->Row(fromGrid);
  entry_->Select(grid, row);
  ShowMove(fromGrid, fromRow);
}

void frmNewEntry::GridKey(QKeyEvent* key) {
  const int grid = entry_->ActiveGrid();
  const int fromRow = entry_->Row(grid);
  const int lastRow = entry_->Grid(grid).Rows() - 1;
  // Moves made through Select leave the outcome at Moved, so only Up, Down and typed keys can beep
  // or be refused.
  ResponseEntry::Outcome outcome = ResponseEntry::Outcome::Moved;
  bool answered = false;  // a screen reader hears the answer recorded before the next item
  switch (key->key()) {
    // These return before ShowMove, and the event filter still consumes the key, so the table
    // never moves its own current cell sideways.
    case Qt::Key_Left:
    case Qt::Key_Right:
      return;  // the cursor never moves between answer columns
    case Qt::Key_Down:
      outcome = entry_->Down();
      break;
    case Qt::Key_Up:
      outcome = entry_->Up();
      break;
    case Qt::Key_PageDown:
      // Page keys move one row less than VisibleRows: with 15 rows in view, PageDown from row 3
      // selects row 17.
      entry_->Select(grid, fromRow + VisibleRows(grid) - 1);
      break;
    case Qt::Key_PageUp:
      entry_->Select(grid, fromRow - VisibleRows(grid) + 1);
      break;
    case Qt::Key_Home:
      entry_->Select(grid, 0);
      break;
    case Qt::Key_End:
      entry_->Select(grid, lastRow);
      break;
    default:
      // Keys that type nothing, and shortcuts, pass in silence.
      if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return;
      outcome = entry_->Key(key->text().at(0));
      answered = true;
      break;
  }
  // Any outcome other than Moved beeps, and any outcome other than Refused is shown. An outcome
  // that beeps without being refused therefore still repaints the cursor.
  if (outcome != ResponseEntry::Outcome::Moved) ui_.beep();
  if (outcome != ResponseEntry::Outcome::Refused) ShowMove(grid, fromRow);
  if (answered && outcome == ResponseEntry::Outcome::Moved) {
    // fromRow of grid is the row the key answered; the active grid and row may by now be in the
    // next section.
    const int item = entry_->Grid(grid).items[fromRow];
    SpeakAnswered(grids_[entry_->ActiveGrid()], entry_->Row(entry_->ActiveGrid()),
                  speech_.RowText(item, entry_->ShownAnswer(grid, fromRow)));
  }
}

// Returns -1 for any object that is not one of the grids, so the filter hands such objects
// straight to MenuWindow.
int frmNewEntry::GridIndex(QObject* object) const {
  for (size_t i = 0; i < grids_.size(); ++i)
    if (grids_[i] == object) return static_cast<int>(i);
  return -1;
}

bool frmNewEntry::eventFilter(QObject* watched, QEvent* event) {
  const int grid = GridIndex(watched);
  if (grid >= 0) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab go on to move focus, and Escape goes on to the dialog's reject.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) return false;
        // A key meant for the grids goes to the item the cursor is on now, whichever grid it
        // was sent to: keys typed ahead of a move to the next section land in order.
        GridKey(static_cast<QKeyEvent*>(event));
        return true;
      }
      case QEvent::FocusIn:
        // A grid gaining focus shows its legend and becomes the active grid at the row it last
        // held. Grids exist only with an entry, so entry_ is set here.
        msgPanel()->setText(AnswerLegend(entry_->Grid(grid).type));
        SelectRow(grid, entry_->Row(grid));
        break;
      case QEvent::FocusOut:
        // Leaving a grid paints its cursor row plain, so only the focused grid shows a highlighted
        // row.
        RestoreRow(grid);
        break;
      default:
        break;
    }
  }
  return MenuWindow::eventFilter(watched, event);
}

void frmNewEntry::Activate() { area_->Recenter(); }

void frmNewEntry::showEvent(QShowEvent* e) {
  MenuWindow::showEvent(e);
  // notesShown_ limits the notes to the first show; a window shown again says nothing.
  if (notesShown_) return;
  notesShown_ = true;
  // Told once the window is up, so the message stands over the window it is about.
  QMetaObject::invokeMethod(this, &frmNewEntry::ShowLoadNotes, Qt::QueuedConnection);
}

void frmNewEntry::ShowLoadNotes() {
  if (!entry_) {
    dialogs().Critical(this, loadError_, kCaption);
    // With no entry, reject skips the discard question and, outside Edit mode, clears the new
    // client.
    reject();
    return;
  }
  if (scanFilled_) dialogs().Message(this, kScanWarning, MsgButtons::Ok, MsgIcon::None, "Scanned Answers Warning");
  if (!entry_->UnshownItems().empty()) {
    dialogs().Message(this,
                      "Items " + ItemList(entry_->UnshownItems()) +
                          " hold stored answers that cannot be shown.\n"
                          "They are kept unchanged unless a new answer is keyed.",
                      MsgButtons::Ok, MsgIcon::Critical, kCaption);
  }
}

void frmNewEntry::Save() {
  // finished_ stops a second Save after a successful one. The buttons stay disabled while the
  // write runs, so neither can be pressed again.
  if (finished_ || !entry_) return;
  menu().Button(0)->setEnabled(false);
  menu().Button(1)->setEnabled(false);
  ClientStore& clients = state().clients;
  ClientRecord& record = clients.Current();
  // The copy lets a failed write leave the record in memory exactly as it was before Save.
  const ClientRecord before = record;
  record.SetRawField(ClientField::Responses, entry_->Responses().toLatin1());
  if (Status written = clients.WriteClientRecord(clients.CurrentClient); !written) {
    // Nothing is counted or announced as saved; the keyed answers stay for another try.
    record = before;
    dialogs().Critical(this, written.error().message + "\n\nThe answers were not saved.", kCaption);
    menu().Button(0)->setEnabled(true);
    menu().Button(1)->setEnabled(true);
    menu().Button(0)->setFocus();
    return;
  }
  // Outside Edit mode the new client is committed only after its record has been written.
  if (mode_ != EntryMode::Edit) clients.CommitNewClient();
  // Once set, finished_ makes any later reject skip both the discard question and the clearing of
  // a new client.
  finished_ = true;
  accept();
}

void frmNewEntry::reject() {
  if (!finished_) {
    // Escape, Cancel and the frame's close all come here: keyed answers go only when the
    // user says so.
    if (entry_ && entry_->Changed() && !ConfirmDiscard(dialogs(), this)) return;
    finished_ = true;
    // An abandoned new client leaves nothing behind, in the file or in memory.
    if (mode_ != EntryMode::Edit) {
      state().clients.ClearClientRecord();
      state().clients.CurrentClient = 1;
    }
  }
  MenuWindow::reject();
}

}  // namespace voxa
