// Keying a paper answer sheet: the real window driven by keys, the real question database
// and the real client file.
#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "base/ClientFile.h"
#include "base/ProgramDb.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "entry/frmNewEntry.h"
#include "scan/SheetSections.h"

using namespace voxa;

namespace {
// These are the exact backgrounds the window paints: green behind a cell just marked, and cyan
// behind the first answer cell of the new current row.
const QColor kGreen{0, 255, 0};
const QColor kCyan{0, 255, 255};
const QColor kWhite{255, 255, 255};
// This is the byte offset of the 105 answer bytes inside each client record of the client file.
// Together with ClientRecord::kSize it locates a slot's answers.
constexpr int kResponsesOffset = 61;

// Runs SQL statements on the program folder's copy of the question database.
void EditBank(const QString& path, const QStringList& statements) {
  {
    // A named connection keeps these edits apart from any default connection. The inner block
    // destroys the QSqlDatabase object before removeDatabase, which Qt requires when a connection
    // is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bank-edit");
    db.setDatabaseName(path);
    QVERIFY(db.open());
    for (const QString& sql : statements) {
      QSqlQuery query(db);
      // On failure the report carries the SQL error text. QVERIFY2 returns from this helper only,
      // failing the test.
      QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("bank-edit");
}

// Cell and Back read the QTableWidgetItem at a cell, so they depend on the window filling every
// cell with an item.
QString Cell(QTableWidget* grid, int row, int column) { return grid->item(row, column)->text(); }
QColor Back(QTableWidget* grid, int row, int column) { return grid->item(row, column)->background().color(); }
int LastRow(QTableWidget* grid) { return grid->rowCount() - 1; }
// The answer cells of an item's row, "X" where marked.
QString Marks(const frmNewEntry* window, int item) {
  // The item is searched for in each grid in turn, and its row index is taken from the grid's item
  // list. The text of answer columns 1 onward is then joined, skipping the "Num" column. For
  // example, a true/false row marked '1' gives "X".
  for (int g = 0; g < window->GridCount(); ++g) {
    const std::vector<int>& items = window->entry()->Grid(g).items;
    const auto row = std::find(items.begin(), items.end(), item) - items.begin();
    // std::find returns the end when the item is absent; that grid is skipped, and "no row"
    // results if no grid holds the item.
    if (row == static_cast<qsizetype>(items.size())) continue;
    QString marks;
    for (int column = 1; column < window->Grid(g)->columnCount(); ++column)
      marks += Cell(window->Grid(g), static_cast<int>(row), column);
    return marks;
  }
  return "no row";
}
}  // namespace

// Each test starts from a fresh fixture built in init. Most tests drive the real modal window
// through Run and then compare the client file's bytes and the in-memory store with what was
// expected.
class tst_NewEntry : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void sectionsInFirstOccurrenceOrder_data();
  void sectionsInFirstOccurrenceOrder();
  void sampleBankSections_data();
  void sampleBankSections();
  void paperSheetKeyedTopToBottom();
  void escapeAsksOnlyAfterKeying_data();
  void escapeAsksOnlyAfterKeying();
  void lastItemOfSectionMovesToNextSection();
  void answerKeysByGridType_data();
  void answerKeysByGridType();
  void zeroClearsTheMark();
  void upCrossesSectionsAndBeepsAtTheTop();
  void lastItemBeepsAndStays();
  void legendsAndHelpLines();
  void saveWritesAllAnswers_data();
  void saveWritesAllAnswers();
  void cancelWritesNothing_data();
  void cancelWritesNothing();
  void scanShortResponsesAreFilled();
  void unshownAnswersAreKept();
  void keyedAnswerReplacesUnshownOne();
  void burstOfKeysLandsInOrder();
  void enteringDownKeepsRowVisible();
  void failedSaveIsReported();
  void unusableBankClosesAsCancel_data();
  void unusableBankClosesAsCancel();

 private:
  // This is the program folder's own copy of the database, so EditBank changes it for this test
  // only.
  QString Bank() const { return f_->program.File(ProgramDb::kFileName); }
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(f_->dataDir.path())); }
  // Slots are 1-based. For slot 3 the answers start at 2 * kSize + 61, and 105 bytes are taken.
  QByteArray FileResponses(int slot) const {
    return FileBytes().mid((slot - 1) * ClientRecord::kSize + kResponsesOffset, 105);
  }
  // Three stored clients; the one keyed is slot 2 in edit mode.
  void LoadEdit(const QString& responses);
  // Two stored clients and a new one in slot 3, with the details a client form leaves.
  void LoadNew();
  // exec blocks until the window closes, so drive runs from WhenModal once the window is up. Every
  // drive in this file ends by saving, by escaping with Yes queued, or by closing, which lets exec
  // return.
  void Run(const std::function<void(frmNewEntry*)>& drive);

  std::unique_ptr<UiFixture> f_;
  EntryMode mode_ = EntryMode::New;  // set by LoadEdit and LoadNew
  int beeps_ = 0;
};

void tst_NewEntry::init() {
  // QtTest calls init before every test function and before each data row, so each row gets new
  // folders, a new store and a zero beep count.
  f_ = std::make_unique<UiFixture>();
  mode_ = EntryMode::New;
  beeps_ = 0;
  // Beeps are counted instead of sounded; the tests check the count to see which keys and moves
  // were refused or stopped.
  f_->ui.beep = [this] { ++beeps_; };
}

void tst_NewEntry::LoadEdit(const QString& responses) {
  f_->LoadClients({SampleClient("First"), SampleClient("Second", responses), SampleClient("Third")});
  // Slot 2 sits between two other records, so the tests can see that a save touches only its
  // bytes.
  f_->state.clients.CurrentClient = 2;
  mode_ = EntryMode::Edit;
}

void tst_NewEntry::LoadNew() {
  f_->LoadClients({SampleClient("First"), SampleClient("Second")});
  ClientStore& clients = f_->state.clients;
  // Slot 3 lies one past the two stored records. It is filled in memory only, so the file holds
  // two records until a save appends the third.
  clients.CurrentClient = clients.ClientCount + 1;
  clients.Current() = SampleClient("Newcomer", QString(105, '0'));
  mode_ = EntryMode::New;
}

void tst_NewEntry::Run(const std::function<void(frmNewEntry*)>& drive) {
  frmNewEntry window(f_->ui, mode_);
  WhenModal([&](QWidget*) { drive(&window); });
  window.exec();
}

// "headers" holds each grid's last column header, which is its number of answers. A run of
// consecutive items is labelled "items a-b" (or "item n" for one item); other sets are labelled
// with a count and their first and last items.
void tst_NewEntry::sectionsInFirstOccurrenceOrder_data() {
  QTest::addColumn<QStringList>("bankEdits");
  QTest::addColumn<QStringList>("headers");  // last header of each grid
  QTest::addColumn<QList<int>>("rows");
  QTest::addColumn<QString>("firstItem");  // of Section 1
  QTest::addColumn<QStringList>("labels");
  // Items 66 to 105 become yes/no, giving 65 true/false rows and 40 yes/no rows, 105 in all.
  QTest::newRow("true/false then yes/no")
      << QStringList{"UPDATE English SET ANSWER2='No' WHERE ID > 65"} << QStringList{"2", "2"} << QList<int>{65, 40}
      << "1." << QStringList{"Section 1 (items 1-65)", "Section 2 (items 66-105)"};
  QTest::newRow("yes/no first") << QStringList{"UPDATE English SET ANSWER2='No' WHERE ID = 1"}
                                << QStringList{"2", "2", "4"} << QList<int>{1, 96, 8} << "1."
                                << QStringList{"Section 1 (item 1)", "Section 2 (items 2-97)",
                                               "Section 3 (items 98-105)"};
  QTest::newRow("sample bank") << QStringList{} << QStringList{"2", "4"} << QList<int>{97, 8} << "1."
                               << QStringList{"Section 1 (items 1-97)", "Section 2 (items 98-105)"};
  // "Mostly True" and "Often" are different kinds, so item 98 gets a grid of its own even though
  // both kinds have five answers.
  QTest::newRow("five-answer kinds") << QStringList{"UPDATE English SET ANSWER2='Mostly True' WHERE ID = 98",
                                                    "UPDATE English SET ANSWER2='Often' WHERE ID > 98"}
                                     << QStringList{"2", "5", "5"} << QList<int>{97, 1, 7} << "1."
                                     << QStringList{"Section 1 (items 1-97)", "Section 2 (item 98)",
                                                    "Section 3 (items 99-105)"};
  // Items of one kind scattered over the bank cannot be named as a range.
  QTest::newRow("scattered") << QStringList{"UPDATE English SET ANSWER2='No' WHERE ID % 3 = 0 AND ID < 98"}
                             << QStringList{"2", "2", "4"} << QList<int>{65, 32, 8} << "1."
                             << QStringList{"Section 1 (65 items, 1 to 97)", "Section 2 (32 items, 3 to 96)",
                                            "Section 3 (items 98-105)"};
}

void tst_NewEntry::sectionsInFirstOccurrenceOrder() {
  QFETCH(QStringList, bankEdits);
  QFETCH(QStringList, headers);
  QFETCH(QList<int>, rows);
  QFETCH(QString, firstItem);
  QFETCH(QStringList, labels);
  EditBank(Bank(), bankEdits);
  LoadEdit(QString(105, '0'));
  // The window is only constructed, not shown; the grids, labels and focus are set up by the
  // constructor.
  frmNewEntry window(f_->ui, mode_);
  QCOMPARE(window.GridCount(), headers.size());
  for (int i = 0; i < window.GridCount(); ++i) {
    // Widget names use the 0-based grid index, while the labels count sections from 1.
    QTableWidget* grid = Find<QTableWidget>(&window, QStringLiteral("grdResponses_%1").arg(i));
    QCOMPARE(Find<QLabel>(&window, QStringLiteral("lblSection_%1").arg(i))->text(), labels[i]);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Num"));
    QCOMPARE(grid->horizontalHeaderItem(grid->columnCount() - 1)->text(), headers[i]);
    QCOMPARE(grid->rowCount(), rows[i]);
  }
  QCOMPARE(Cell(window.Grid(0), 0, 0), firstItem);
  // Since the window is not shown, the focus may only be recorded in the window's focusWidget, so
  // either source is accepted.
  QCOMPARE(QApplication::focusWidget() == window.Grid(0) || window.focusWidget() == window.Grid(0), true);
  QCOMPARE(window.windowTitle(), QString("Client Responses"));
}

// The sections of the sample bank are runs of items, each the block of its kind on the sheet.
void tst_NewEntry::sampleBankSections_data() {
  QTest::addColumn<int>("section");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<int>("answers");
  QTest::newRow("Section 1: True/False") << 0 << 1 << 97 << 2;
  QTest::newRow("Section 2: four answers") << 1 << 98 << 105 << 4;
}

void tst_NewEntry::sampleBankSections() {
  QFETCH(int, section);
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(int, answers);
  LoadEdit(QString(105, '0'));
  frmNewEntry window(f_->ui, mode_);
  QCOMPARE(window.GridCount(), 2);
  std::vector<int> range;
  for (int item = first; item <= last; ++item) range.push_back(item);
  // Comparing with the full range checks that the section is unbroken and in item order.
  QCOMPARE(window.entry()->Grid(section).items, range);
  QCOMPARE(window.entry()->Grid(section).Columns(), answers);
  QCOMPARE(Find<QLabel>(&window, QStringLiteral("lblSection_%1").arg(section))->text(),
           QStringLiteral("Section %1 (items %2-%3)").arg(section + 1).arg(first).arg(last));
}

// The answers of a paper sheet, read off it top to bottom and column by column as the sheet
// layout of the program database places the items, keyed without looking at the grid: every
// answer lands on its item.
void tst_NewEntry::paperSheetKeyedTopToBottom() {
  std::vector<int> sheetOrder;
  {
    auto db = ProgramDb::Open(Bank());
    QVERIFY(db.ok());
    auto layout = LoadScanLayout(**db);
    QVERIFY(layout.ok());
    // The database handle lives only in this block, so it is released before the window opens the
    // same file.
    sheetOrder = SheetItemOrder(*layout);
  }
  QCOMPARE(sheetOrder.size(), size_t(105));
  // What the client marked: item n's answer, 1 to 2 on the True/False items, 1 to 4 after.
  QString paper(105, '0');
  // For example, item 1 gives 7 % 2 = 1, so '2'; item 2 gives '1'; item 98 gives 686 % 4 = 2, so
  // '3'.
  for (int item = 1; item <= 105; ++item) paper[item - 1] = QChar('1' + (item * 7) % (item <= 97 ? 2 : 4));
  LoadNew();
  Run([&](frmNewEntry* w) {
    // Only answer keys are sent, never moves. The file can therefore match the paper only if the
    // grids walk the items in the sheet's order.
    for (int item : sheetOrder) TypeText(QString(paper[item - 1]));
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  QCOMPARE(QString::fromLatin1(FileResponses(3)), paper);
  QCOMPARE(beeps_, 1);  // only the last item, where the cursor stays
  // A full sheet of valid answers raises no message of any kind.
  QCOMPARE(f_->dialogs.Texts(), QStringList{});
}

// Escape asks only when an answer actually changed. Retyping the stored '2' or only moving closes
// the window silently. With no answer queued, the "Enter" row expects the question to keep the
// window open.
void tst_NewEntry::escapeAsksOnlyAfterKeying_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("answer");  // to the question, if any: "Yes", "No" or Enter ("")
  QTest::addColumn<int>("questions");
  QTest::addColumn<bool>("staysOpen");
  QTest::newRow("untouched") << ""
                             << "" << 0 << false;
  QTest::newRow("moved only") << "down"
                              << "" << 0 << false;
  QTest::newRow("stored answer keyed again") << "2"
                                             << "" << 0 << false;
  QTest::newRow("one answer, No") << "1"
                                  << "No" << 1 << true;
  QTest::newRow("one answer, Enter") << "1"
                                     << "" << 1 << true;
  QTest::newRow("one answer, Yes") << "1"
                                   << "Yes" << 1 << false;
}

void tst_NewEntry::escapeAsksOnlyAfterKeying() {
  QFETCH(QString, keys);
  QFETCH(QString, answer);
  QFETCH(int, questions);
  QFETCH(bool, staysOpen);
  // Every stored answer is '2', so keying "2" changes nothing.
  LoadEdit(QString(105, '2'));
  const QByteArray before = FileBytes();
  if (!answer.isEmpty()) f_->dialogs.answers.push_back(answer == "Yes" ? MsgAnswer::Yes : MsgAnswer::No);
  bool open = false;
  QString keptMark;
  Run([&](frmNewEntry* w) {
    if (keys == "down")
      PressKey(Qt::Key_Down);
    else if (!keys.isEmpty())
      TypeText(keys);
    PressKey(Qt::Key_Escape);
    // This lets the window finish closing before its visibility is read.
    QCoreApplication::processEvents();
    open = w->isVisible();
    // This is column 1 of item 1. It matters only when the window stayed open, where the keyed "1"
    // must still be marked.
    keptMark = Cell(w->Grid(0), 0, 1);
    // A second Escape, with Yes queued, closes the window so exec returns. That question is the
    // extra one counted below.
    if (open) {
      f_->dialogs.answers.push_back(MsgAnswer::Yes);
      PressKey(Qt::Key_Escape);
    }
  });
  QCOMPARE(int(f_->dialogs.shown.size()), questions + (staysOpen ? 1 : 0));
  for (const ShownMessage& m : f_->dialogs.shown) {
    QCOMPARE(m.text, QString("Discard the answers you keyed for this client?"));
    QCOMPARE(m.buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(m.icon, MsgIcon::Question);
  }
  QCOMPARE(open, staysOpen);
  if (staysOpen) QCOMPARE(keptMark, QString("X"));  // the keyed answer is still there
  // Whatever the answer, discarding or leaving the window open writes nothing.
  QCOMPARE(FileBytes(), before);
}

void tst_NewEntry::lastItemOfSectionMovesToNextSection() {
  LoadEdit(QString(105, '0'));
  int section2Row = -1;
  QString focused;  // the window is gone after Run: keep the name, not the widget
  QString mark;
  QColor markBack, nextBack;
  Run([&](frmNewEntry* w) {
    // End selects the last row of the first grid, item 97 of the sample bank.
    PressKey(Qt::Key_End);
    TypeText("1");
    QTableWidget* grid0 = w->Grid(0);
    mark = Cell(grid0, LastRow(grid0), 1);
    markBack = Back(grid0, LastRow(grid0), 1);
    focused = QApplication::focusWidget()->objectName();
    section2Row = w->Grid(1)->currentRow();
    nextBack = Back(w->Grid(1), 0, 1);
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard the keyed answer
    PressKey(Qt::Key_Escape);
  });
  QCOMPARE(mark, QString("X"));
  QCOMPARE(markBack, kGreen);
  QCOMPARE(focused, QString("grdResponses_1"));
  QCOMPARE(section2Row, 0);
  QCOMPARE(nextBack, kCyan);
  // Moving on from a section's last item is not a stop, so there is no beep.
  QCOMPARE(beeps_, 0);
}

void tst_NewEntry::answerKeysByGridType_data() {
  // Each Tab moves one grid on, so "tabs" is also the index of the grid that receives the key.
  QTest::addColumn<int>("tabs");  // to reach the grid
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("true/false 2") << 0 << "2" << true;
  QTest::newRow("true/false 3") << 0 << "3" << false;
  QTest::newRow("yes/no 3") << 1 << "3" << false;
  QTest::newRow("four-answer 4") << 2 << "4" << true;
  QTest::newRow("four-answer 5") << 2 << "5" << false;
  QTest::newRow("five-answer 5") << 3 << "5" << true;
  QTest::newRow("five-answer 6") << 3 << "6" << false;
  QTest::newRow("letter") << 0 << "a" << false;
  QTest::newRow("Enter") << 3 << "\r" << false;
}

void tst_NewEntry::answerKeysByGridType() {
  QFETCH(int, tabs);
  QFETCH(QString, key);
  QFETCH(bool, accepted);
  // Sections: true/false, yes/no, four-answer (items 98-101), five-answer (102-105).
  EditBank(Bank(), {"UPDATE English SET ANSWER2='No' WHERE ID BETWEEN 66 AND 97",
                    "UPDATE English SET ANSWER2='Other' WHERE ID BETWEEN 98 AND 101",
                    "UPDATE English SET ANSWER2='Mostly True' WHERE ID > 101"});
  LoadEdit(QString(105, '0'));
  QString firstMark;
  int row = -1;
  Run([&](frmNewEntry* w) {
    for (int i = 0; i < tabs; ++i) PressKey(Qt::Key_Tab);
    TypeText(key);
    QTableWidget* grid = w->Grid(tabs);
    firstMark.clear();
    // The result holds one character per answer column of row 0: "." for blank and "X" for marked.
    for (int column = 1; column < grid->columnCount(); ++column)
      firstMark += Cell(grid, 0, column).isEmpty() ? "." : "X";
    row = grid->currentRow();
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard the keyed answer, if one was taken
    PressKey(Qt::Key_Escape);
  });
  // A refused key beeps once and leaves the cursor on row 0. An accepted one moves to row 1 and
  // makes Escape ask once.
  QCOMPARE(beeps_, accepted ? 0 : 1);
  QCOMPARE(f_->dialogs.shown.size(), size_t(accepted ? 1 : 0));
  QCOMPARE(row, accepted ? 1 : 0);
  QCOMPARE(firstMark.contains('X'), accepted);
}

void tst_NewEntry::zeroClearsTheMark() {
  // Every stored answer is '1', so item 1 starts with a mark in column 1.
  LoadEdit(QString(105, '1'));
  QString before, after;
  Run([&](frmNewEntry* w) {
    before = Cell(w->Grid(0), 0, 1);
    TypeText("0");
    after = Cell(w->Grid(0), 0, 1) + Cell(w->Grid(0), 0, 2);
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  QCOMPARE(before, QString("X"));
  QCOMPARE(after, QString());
  // Only item 1 changes, saved as '0'; the other 104 answers are written back as they were.
  QCOMPARE(FileResponses(2), "0" + QByteArray(104, '1'));
}

void tst_NewEntry::upCrossesSectionsAndBeepsAtTheTop() {
  LoadEdit(QString(105, '0'));
  QString afterUp;
  int rowAfterUp = -1;
  int beepsAtTop = -1;
  Run([&](frmNewEntry* w) {
    // Up on item 1, the first row of the first grid, is refused with a beep.
    PressKey(Qt::Key_Up);
    beepsAtTop = beeps_;
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Up);
    afterUp = QApplication::focusWidget()->objectName();
    rowAfterUp = w->Grid(0)->currentRow();
    PressKey(Qt::Key_Escape);
  });
  QCOMPARE(beepsAtTop, 1);
  QCOMPARE(afterUp, QString("grdResponses_0"));
  // Row 96 is the 97th row, item 97, the last row of the first grid.
  QCOMPARE(rowAfterUp, 96);
  // Crossing back into the previous grid does not beep, so the count stays at 1.
  QCOMPARE(beeps_, 1);
}

void tst_NewEntry::lastItemBeepsAndStays() {
  LoadEdit(QString(105, '0'));
  int row = -1;
  QString mark;
  Run([&](frmNewEntry* w) {
    const int last = w->GridCount() - 1;
    for (int i = 0; i < last; ++i) PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_End);
    // '3' is accepted on the last item, but the cursor stays, beeping once; the Down that follows
    // beeps again.
    TypeText("3");
    PressKey(Qt::Key_Down);
    row = w->Grid(last)->currentRow();
    mark = Cell(w->Grid(last), LastRow(w->Grid(last)), 3);
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  QCOMPARE(beeps_, 2);
  // The last grid has 8 rows, so row 7 is its last.
  QCOMPARE(row, 7);
  QCOMPARE(mark, QString("X"));
  // Byte 104 is item 105's answer.
  QCOMPARE(FileResponses(2).at(104), '3');  // the sample bank's last grid holds items 98 to 105
}

void tst_NewEntry::legendsAndHelpLines() {
  LoadEdit(QString(105, '0'));
  QStringList lines;
  Run([&](frmNewEntry* w) {
    // The panel text is read before each of the 4 Tabs: the two grids, then Save and Cancel. The
    // text follows the focused widget and, on a grid, that grid's kind.
    for (int i = 0; i < w->GridCount() + 2; ++i) {
      lines << Find<QLabel>(w, "MsgPanel")->text();
      PressKey(Qt::Key_Tab);
    }
    PressKey(Qt::Key_Escape);
  });
  QCOMPARE(lines, (QStringList{"0=No answer, 1=True, 2=False, Tab=Next grid",
                               "0=No answer, 1=Rare/Never, 2=Sometimes, 3=Often, 4=Very Often, Tab=Next grid",
                               "SAVE data, close this window and return to Main Menu",
                               "DISCARD data, close this window and return to Main Menu"}));
}

void tst_NewEntry::saveWritesAllAnswers_data() {
  QTest::addColumn<bool>("newClient");
  QTest::newRow("edit") << false;
  QTest::newRow("new client") << true;
}

// The keyed answers replace the stored ones; every other item is saved as it was. Two grids
// (items 66 to 105 made yes/no ones), so that two Tabs reach Save.
void tst_NewEntry::saveWritesAllAnswers() {
  QFETCH(bool, newClient);
  // Items 66 to 105 become yes/no, so the window shows two grids: true/false 1-65 and yes/no
  // 66-105.
  EditBank(Bank(), {"UPDATE English SET ANSWER2='No' WHERE ID > 65"});
  // Items 98 to 105 store "12121212", all of them valid yes/no answers.
  const QString stored = QString(97, '0') + "12121212";
  if (newClient) {
    LoadNew();
    f_->state.clients.Current().Set(ClientField::Responses, stored);
  } else {
    LoadEdit(stored);
  }
  const int slot = f_->state.clients.CurrentClient;
  ClientRecord expectedRecord = f_->state.clients.Current();
  const QByteArray before = FileBytes();
  int firstYesNo = 0;
  Run([&](frmNewEntry* w) {
    // Item cells read like "66."; chopped(1) drops the dot.
    firstYesNo = Cell(w->Grid(1), 0, 0).chopped(1).toInt();
    // "21" answers items 1 and 2; after the Tab, "2" answers the first yes/no item.
    TypeText("21");
    PressKey(Qt::Key_Tab);
    TypeText("2");
    PressKey(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>(w, "MsgPanel")->text(), QString("SAVE data, close this window and return to Main Menu"));
    PressKey(Qt::Key_Return);
  });
  QString expected = stored;
  expected[0] = '2';
  expected[1] = '1';
  // Item numbers are 1-based, so the answer's index is one less.
  expected[firstYesNo - 1] = '2';
  expectedRecord.Set(ClientField::Responses, expected);
  QByteArray expectedFile = before;
  // A new client's record is appended after the stored ones. An edit overwrites its slot in place
  // at (slot - 1) * kSize.
  if (newClient)
    expectedFile += expectedRecord.bytes();
  else
    expectedFile.replace((slot - 1) * ClientRecord::kSize, ClientRecord::kSize, expectedRecord.bytes());
  QCOMPARE(FileBytes(), expectedFile);
  QCOMPARE(f_->state.clients.ClientCount, 3);  // two stored plus the new one, or the three stored
  QVERIFY(f_->state.clients.Slot(slot) == expectedRecord);
}

void tst_NewEntry::cancelWritesNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("newClient");
  QTest::newRow("Cancel, new client") << "cancel" << true;
  QTest::newRow("Escape, new client") << "escape" << true;
  QTest::newRow("window closed, new client") << "close" << true;
  QTest::newRow("Escape on Save, new client") << "escape on Save" << true;
  QTest::newRow("Cancel, edit") << "cancel" << false;
  QTest::newRow("Escape, edit") << "escape" << false;
}

// Every way of leaving asks the discard question once, since "1111" changed items 1 to 4; the Yes
// answer is queued before any of them.
void tst_NewEntry::cancelWritesNothing() {
  QFETCH(QString, how);
  QFETCH(bool, newClient);
  if (newClient)
    LoadNew();
  else
    LoadEdit(QString(105, '2'));
  const int slot = f_->state.clients.CurrentClient;
  const ClientRecord record = f_->state.clients.Current();
  const QByteArray before = FileBytes();
  Run([&](frmNewEntry* w) {
    TypeText("1111");
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard the keyed answers
    if (how == "cancel") {
      // Save is cmdMenuChoice_0, so one Tab past the grids and Save reaches Cancel,
      // cmdMenuChoice_1.
      for (int i = 0; i < w->GridCount() + 1; ++i) PressKey(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdMenuChoice_1"));
      PressKey(Qt::Key_Return);
    } else if (how == "escape") {
      PressKey(Qt::Key_Escape);
    } else if (how == "escape on Save") {
      // Escape still discards when Save has the focus.
      Find<QPushButton>(w, "cmdMenuChoice_0")->setFocus();
      PressKey(Qt::Key_Escape);
    } else {
      w->close();
    }
  });
  QCOMPARE(f_->dialogs.Texts(), QStringList{"Discard the answers you keyed for this client?"});
  QCOMPARE(FileBytes(), before);
  // Discarding a new client leaves two stored records, while an edit keeps three.
  QCOMPARE(f_->state.clients.ClientCount, 2 + (newClient ? 0 : 1));
  if (newClient) {
    // A discarded new client resets the current client to 1. Its slot keeps the date of birth from
    // the client form, with name and answers blanked.
    QCOMPARE(f_->state.clients.CurrentClient, 1);
    QCOMPARE(f_->state.clients.Slot(slot).Trimmed(ClientField::Name), QString());
    QCOMPARE(f_->state.clients.Slot(slot).Trimmed(ClientField::Responses), QString());
    QCOMPARE(f_->state.clients.Slot(slot).Get(ClientField::DOB), record.Get(ClientField::DOB));
  } else {
    QCOMPARE(f_->state.clients.CurrentClient, slot);
    QVERIFY(f_->state.clients.Slot(slot) == record);
  }
}

void tst_NewEntry::scanShortResponsesAreFilled() {
  LoadNew();
  mode_ = EntryMode::Scan;
  // Only 60 answers are scanned; the other 45 must be filled in.
  const QString scanned = QString("12").repeated(30);
  f_->state.clients.Current().Set(ClientField::Responses, scanned);
  Run([&](frmNewEntry* w) { QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return); });
  // Since the fill happened, the scan warning is shown once, with Ok only, before any keying.
  QCOMPARE(f_->dialogs.Texts(), QStringList{"Scanned answers being populated for editing but\nsome answers did not "
                                            "scan correctly.\nCheck responses carefully."});
  QCOMPARE(f_->dialogs.shown[0].title, QString("Scanned Answers Warning"));
  QCOMPARE(f_->dialogs.shown[0].buttons, MsgButtons::Ok);
  // The filled items are saved as '0' even though nothing was keyed.
  QCOMPARE(QString::fromLatin1(FileResponses(3)), scanned + QString(45, '0'));
  QCOMPARE(f_->state.clients.ClientCount, 3);
}

// A hand-edited record: a letter, a "3" on a true/false item, a byte outside ASCII and a blank.
void tst_NewEntry::unshownAnswersAreKept() {
  // Index 4 is item 5, index 9 item 10, index 19 item 20 and index 20 item 21. Item 22 keeps '1'
  // as a control.
  QByteArray stored(105, '1');
  stored[4] = 'x';
  stored[9] = '3';
  stored[19] = '\x81';
  stored[20] = ' ';
  f_->LoadClients({SampleClient("First"), SampleClient("Second")});
  QByteArray file = FileBytes();
  // The bytes are patched in the file itself. LoadClients with an empty list writes nothing and
  // only reloads this file.
  file.replace(ClientRecord::kSize + kResponsesOffset, 105, stored);
  {
    QFile out(ClientFile::PathIn(f_->dataDir.path()));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
  }
  f_->LoadClients({});
  f_->state.clients.CurrentClient = 2;
  mode_ = EntryMode::Edit;
  QStringList marks;
  Run([&](frmNewEntry* w) {
    for (int item : {5, 10, 20, 21, 22}) marks << Marks(w, item);
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  // Bytes that cannot be shown leave their rows unmarked. The blank of item 21 counts among them,
  // since edit mode does not fill blanks; item 22 shows its mark.
  QCOMPARE(marks, (QStringList{"", "", "", "", "X"}));
  // The items are listed in the ItemList form, with 20 and 21 joined as a run.
  QCOMPARE(f_->dialogs.Texts(), QStringList{"Items 5, 10, 20-21 hold stored answers that cannot be shown.\n"
                                            "They are kept unchanged unless a new answer is keyed."});
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Critical);
  // Saving without keying writes the file back byte for byte, including 'x', '3', the non-ASCII
  // byte and the blank.
  QCOMPARE(FileBytes(), file);
}

void tst_NewEntry::keyedAnswerReplacesUnshownOne() {
  QString stored(105, '0');
  // '9' on item 2 cannot be shown, so opening the window shows the warning once.
  stored[1] = '9';
  LoadEdit(stored);
  Run([&](frmNewEntry* w) {
    PressKey(Qt::Key_Down);
    TypeText("2");
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  QCOMPARE(f_->dialogs.Texts().size(), 1);
  QString expected(105, '0');
  expected[1] = '2';
  // The keyed '2' replaces the '9', and nothing else changes.
  QCOMPARE(QString::fromLatin1(FileResponses(2)), expected);
}

// All 105 keys are queued before the window handles any of them, as when typing outruns
// the screen: each still lands on the next item, across every section change.
void tst_NewEntry::burstOfKeysLandsInOrder() {
  LoadNew();
  QString expected(105, '0');
  Run([&](frmNewEntry* w) {
    const ResponseEntry& entry = *w->entry();
    // Every event goes to the widget focused at the start. Keys meant for later sections therefore
    // arrive there too, and must still land on their items.
    QWidget* target = QApplication::focusWidget();
    int n = 0;
    for (const AnswerGrid& grid : entry.Grids()) {
      for (int item : grid.items) {
        // The key cycles through 1 up to the grid's column count by a running count over all
        // items. For example, n = 0 gives '1' and n = 1 on a true/false grid gives '2'.
        const QChar key('0' + 1 + n++ % grid.Columns());
        expected[item - 1] = key;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key.unicode(), Qt::NoModifier, key));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key.unicode(), Qt::NoModifier, key));
      }
    }
    QCOMPARE(n, 105);
    // The queued presses and releases are all handled in this one call.
    QCoreApplication::processEvents();
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
  });
  QCOMPARE(QString::fromLatin1(FileResponses(3)), expected);
  // Only the key on item 105 stops at the end, so there is exactly one beep.
  QCOMPARE(beeps_, 1);  // the last item stays
}

void tst_NewEntry::enteringDownKeepsRowVisible() {
  LoadEdit(QString(105, '0'));
  QList<int> hidden;
  Run([&](frmNewEntry* w) {
    QTableWidget* grid = w->Grid(0);
    // Each "1" marks the current row and moves down one, so the cursor travels 64 rows down the
    // 97-row first grid.
    for (int i = 0; i < 64; ++i) {
      TypeText("1");
      // The "Num" cell of the current row is compared with the visible viewport; any row whose
      // cell is not fully inside it is recorded.
      const QRect cell = grid->visualRect(grid->model()->index(grid->currentRow(), 0));
      if (!grid->viewport()->rect().contains(cell)) hidden << grid->currentRow();
    }
    f_->dialogs.answers.push_back(MsgAnswer::Yes);
    PressKey(Qt::Key_Escape);
  });
  QCOMPARE(hidden, QList<int>{});
}

void tst_NewEntry::failedSaveIsReported() {
  LoadEdit(QString(105, '0'));
  const QByteArray before = FileBytes();
  const ClientRecord record = f_->state.clients.Current();
  // The subfolder does not exist, so the save cannot write the client file.
  f_->state.clients.SetDataFolder(f_->dataDir.path() + "/gone");
  bool stillOpen = false;
  Run([&](frmNewEntry* w) {
    TypeText("1");
    QTest::keyClick(Find<QPushButton>(w, "cmdMenuChoice_0"), Qt::Key_Return);
    // After the failure report the window stays open with the answer still keyed.
    stillOpen = w->isVisible();
    f_->dialogs.answers.push_back(MsgAnswer::Yes);
    PressKey(Qt::Key_Escape);
  });
  QVERIFY(stillOpen);
  // Closing afterwards asks the discard question, which is the second message.
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));  // the failure, then the question before discarding
  QVERIFY(f_->dialogs.shown[0].text.endsWith("The answers were not saved."));
  QCOMPARE(FileBytes(), before);
  // The failed save changes neither the file nor the in-memory record.
  QVERIFY(f_->state.clients.Current() == record);
}

// The bank check and its message are the onscreen test's: a bank it refuses would put items
// in the wrong grid (every item a four-answer one without ANSWER2) or leave one without a row.
void tst_NewEntry::unusableBankClosesAsCancel_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("message");
  // Each message names the bank table, then the first problem found.
  const QString refused = "The question bank \"English\" cannot be used: ";
  QTest::newRow("no table") << "DROP TABLE English" << refused + "the table is missing.";
  QTest::newRow("no ANSWER2 column") << "ALTER TABLE English DROP COLUMN ANSWER2" << refused + "row 1 has no ANSWER2.";
  // Once row 2 takes ID 1, the message names row 2 as the duplicate.
  QTest::newRow("duplicate ID") << "UPDATE English SET ID=1 WHERE ID=2" << refused + "row 2 has the ID 1.";
  QTest::newRow("no statement") << "UPDATE English SET TestQuestion=NULL WHERE ID=9"
                                << refused + "row 9 has no statement (TestQuestion).";
}

// The bank is broken after LoadNew, so only the window's own load meets it.
void tst_NewEntry::unusableBankClosesAsCancel() {
  QFETCH(QString, sql);
  QFETCH(QString, message);
  LoadNew();
  const QByteArray before = FileBytes();
  EditBank(Bank(), {sql});
  frmNewEntry window(f_->ui, mode_);
  // A refused bank builds no grids. exec returns Rejected without any key, after one critical
  // message.
  QCOMPARE(window.GridCount(), 0);
  QCOMPARE(window.exec(), int(QDialog::Rejected));
  QCOMPARE(f_->dialogs.Texts(), QStringList{message});
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Critical);
  QCOMPARE(FileBytes(), before);
  // As with a cancelled new client, the current client goes back to 1 and the file is untouched.
  QCOMPARE(f_->state.clients.CurrentClient, 1);
}

QTEST_MAIN(tst_NewEntry)
#include "tst_NewEntry.moc"
