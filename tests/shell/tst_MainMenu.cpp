// The main window under the offscreen platform, driven by keys as a user would.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "common/Fixtures.h"
#include "common/MainMenuFixture.h"
#include "shell/SelectDataFolder.h"
#include "shell/frmMainMenu.h"
#include "widgets/WindowRoutines.h"

using namespace voxa;

namespace {
// Builds n sample records named "Client 1" through "Client n", so list entry k reads "k-Client k";
// n of 0 gives an empty vector, as emptyListPassesFocusToAdd uses through an empty initializer
// instead.
std::vector<ClientRecord> Clients(int n) {
  std::vector<ClientRecord> out;
  for (int i = 1; i <= n; ++i) out.push_back(SampleClient(QStringLiteral("Client %1").arg(i)));
  return out;
}
}  // namespace

// Each test slot builds its own MainMenuFixture, so nothing carries from one test to the next;
// each _data slot supplies the rows that QFETCH reads in the slot of the same name.
class tst_MainMenu : public QObject {
  Q_OBJECT
 private slots:
  void listShowsSlotAndPaddedName();
  void choosingEntryTenSetsCurrentClient();
  void hyphenInNameKeepsSlot();
  void buttonKeys_data();
  void buttonKeys();
  void highlightFollowsFocus();
  void emptyListPassesFocusToAdd();
  void fullStoreDisablesAdd();
  void frozenListSurvivesActivation();
  void addNewClientOpensEntryMethod();
  void editCurrentClientOpensClientForm();
  void windowsStayOnTheScreen_data();
  void windowsStayOnTheScreen();
  void menuBarWindowsGiveTheKeyboardBack_data();
  void menuBarWindowsGiveTheKeyboardBack();
};

void tst_MainMenu::listShowsSlotAndPaddedName() {
  MainMenuFixture f(Clients(3));
  QListWidget* list = f.window->nameList();
  QCOMPARE(list->count(), 3);
  // An entry is the slot number, a hyphen and the name padded with spaces: "Client 1" has 8
  // characters and 17 spaces follow, 25 in all, and row 2 shows the same padding.
  QCOMPARE(list->item(0)->text(), QString("1-Client 1") + QString(17, ' '));
  QCOMPARE(list->item(2)->text(), QString("3-Client 3") + QString(17, ' '));
  // The list has no chosen entry yet, so Button(0) starts disabled.
  QVERIFY(!f.Button(0)->isEnabled());
}

void tst_MainMenu::choosingEntryTenSetsCurrentClient() {
  MainMenuFixture f(Clients(12));
  QListWidget* list = f.window->nameList();
  list->setFocus();
  QVERIFY(list->hasFocus());
  QCOMPARE(f.window->findChild<QLabel*>("MsgPanel")->text(),
           QString("Use up or down arrow keys or mouse to select client."));
  // Walk down with the arrow keys until the entry that begins "10-".
  PressKey(Qt::Key_Home);
  // Home puts the list on row 0, and nine Down presses reach row 9, the tenth entry, whose text
  // begins "10-".
  for (int i = 0; i < 9; ++i) PressKey(Qt::Key_Down);
  QVERIFY(list->currentItem()->text().startsWith("10-"));
  // Moving onto an entry is enough to set CurrentClient to its slot and to enable Button(0), with
  // no Enter press.
  QCOMPARE(int(f.state.clients.CurrentClient), 10);
  QVERIFY(f.Button(0)->isEnabled());
}

void tst_MainMenu::hyphenInNameKeepsSlot() {
  // Both names hold hyphens, and "B-2" has a digit after its hyphen, yet row 1 must still give
  // slot 2 and row 0 slot 1.
  MainMenuFixture f({SampleClient("Anne-Marie Smith-Jones"), SampleClient("B-2")});
  QListWidget* list = f.window->nameList();
  list->setFocus();
  list->setCurrentRow(1);
  QCOMPARE(int(f.state.clients.CurrentClient), 2);
  list->setCurrentRow(0);
  QCOMPARE(int(f.state.clients.CurrentClient), 1);
}

void tst_MainMenu::buttonKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("exits");
  // Each row gives a key pressed on Button(3) and the count f.exits must then hold: Return, keypad
  // Enter and Space act once, while X and Escape leave it at 0.
  QTest::newRow("Enter acts") << int(Qt::Key_Return) << 1;
  QTest::newRow("keypad Enter acts") << int(Qt::Key_Enter) << 1;
  QTest::newRow("Space presses") << int(Qt::Key_Space) << 1;
  QTest::newRow("a letter does nothing") << int(Qt::Key_X) << 0;
  QTest::newRow("Escape does nothing") << int(Qt::Key_Escape) << 0;
}

void tst_MainMenu::buttonKeys() {
  QFETCH(int, key);
  QFETCH(int, exits);
  MainMenuFixture f(Clients(2));
  f.Button(3)->setFocus();
  PressKey(key);
  QCOMPARE(f.exits, exits);
  // In every row, including those that act, the main window is still visible after the key.
  QVERIFY(f.window->isVisible());
}

void tst_MainMenu::highlightFollowsFocus() {
  MainMenuFixture f(Clients(2));
  f.Button(3)->setFocus();
  // From Button(3), two Up presses land on Button(1), so Up moves backwards through the buttons as
  // Shift+Tab would.
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Up);
  QVERIFY(f.Button(1)->hasFocus());
  auto* msg = f.window->findChild<QLabel*>("MsgPanel");
  QCOMPARE(msg->text(), QString("Enter a new client. Test client on computer or enter data from answer sheet."));
  // The focused button's panel turns kFocusCyan with bold text and the message panel shows that
  // button's hint; once the focus leaves, the panel goes back to kPanelBlue and the bold goes
  // away.
  QCOMPARE(f.window->menu().Panel(1)->palette().color(QPalette::Window), kFocusCyan);
  QVERIFY(f.Button(1)->font().bold());
  PressKey(Qt::Key_Down);  // arrows move between buttons like Tab
  QVERIFY(f.Button(2)->hasFocus());
  QCOMPARE(f.window->menu().Panel(1)->palette().color(QPalette::Window), kPanelBlue);
  QVERIFY(!f.Button(1)->font().bold());
  QCOMPARE(msg->text(), QString("Print client report, verify data entry or delete client names."));
  // Tab from Button(2) reaches Button(3) and Up returns to Button(2), so arrows and Tab follow one
  // order.
  PressKey(Qt::Key_Tab);
  QVERIFY(f.Button(3)->hasFocus());
  PressKey(Qt::Key_Up);
  QVERIFY(f.Button(2)->hasFocus());
}

void tst_MainMenu::emptyListPassesFocusToAdd() {
  // With no clients the list is empty and Button(0) is disabled, so a Tab into the list must hand
  // the focus on to Button(1) rather than stop there.
  MainMenuFixture f({});
  QCOMPARE(f.window->nameList()->count(), 0);
  QVERIFY(!f.Button(0)->isEnabled());
  f.Button(3)->setFocus();
  PressKey(Qt::Key_Tab);  // into the list, which hands the focus on
  QVERIFY(f.Button(1)->hasFocus());
}

void tst_MainMenu::fullStoreDisablesAdd() {
  MainMenuFixture f(Clients(51));
  QCOMPARE(f.window->nameList()->count(), 51);
  // With 51 clients Button(1) is disabled when the window is built, and Activate disables it again
  // after it is enabled by hand; with 50 clients it stays enabled.
  QVERIFY(!f.Button(1)->isEnabled());
  f.Button(1)->setEnabled(true);
  f.window->Activate();
  QVERIFY(!f.Button(1)->isEnabled());

  MainMenuFixture fifty(Clients(50));
  QVERIFY(fifty.Button(1)->isEnabled());
}

void tst_MainMenu::frozenListSurvivesActivation() {
  // An activation in the middle of a step (here Edit Current Client, with the client form
  // open) leaves the list alone; the end of the step rebuilds it.
  MainMenuFixture f(Clients(3));
  f.window->nameList()->setFocus();
  PressKey(Qt::Key_Down);  // selects client 1
  QString duringStep;
  bool frozen = false;
  // The handler runs when the client form opens: it renames slot 2, calls Activate, records
  // whether the list is frozen and what row 1 shows, then closes the form with Escape.
  WhenModal([&](QWidget*) {
    f.state.clients.Slot(2).Set(ClientField::Name, "Renamed");
    f.window->Activate();
    frozen = f.window->ListFrozen();
    duringStep = f.window->nameList()->item(1)->text();
    PressKey(Qt::Key_Escape);
  });
  f.Button(0)->setFocus();
  PressKey(Qt::Key_Return);
  QVERIFY(frozen);
  // During the step row 1 still reads "2-Client 2" despite the rename; only after the step ends
  // does it read "2-Renamed".
  QVERIFY(duringStep.startsWith("2-Client 2"));
  QVERIFY(!f.window->ListFrozen());
  QVERIFY(f.window->nameList()->item(1)->text().startsWith("2-Renamed"));
}

void tst_MainMenu::addNewClientOpensEntryMethod() {
  MainMenuFixture f(Clients(2));
  QString opened;
  // The handler is registered before the Return press, so it is waiting when Add New Client opens
  // its window; Escape closes that window and the step ends.
  WhenModal([&](QWidget* w) {
    opened = w->objectName();
    PressKey(Qt::Key_Escape);
  });
  f.Button(1)->setFocus();
  PressKey(Qt::Key_Return);
  QCOMPARE(opened, QString("frmSelectEntryMethod"));
  QVERIFY(!f.window->ListFrozen());
}

void tst_MainMenu::editCurrentClientOpensClientForm() {
  MainMenuFixture f(Clients(3));
  QListWidget* list = f.window->nameList();
  list->setFocus();
  PressKey(Qt::Key_Home);
  // Home then Down selects row 1, "Client 2", the name the client form must show.
  PressKey(Qt::Key_Down);
  QStringList opened;
  QString name;
  WhenModal([&](QWidget* w) {
    opened << w->objectName();
    name = w->findChild<QLineEdit*>("txtName")->text();
    // Registered inside the form's handler, before Return on the form, so it catches the grid
    // window that Information OK opens; Escape there ends the step.
    WhenModal([&](QWidget* grid) {
      opened << grid->objectName();
      PressKey(Qt::Key_Escape);
    });
    PressKey(Qt::Key_Return);  // Information OK, unchanged
  });
  // Tab from the list goes to Button(0), Edit Current Client.
  PressKey(Qt::Key_Tab);  // to Edit Current Client
  QVERIFY(f.Button(0)->hasFocus());
  PressKey(Qt::Key_Return);
  QCOMPARE(opened, (QStringList{"frmClientInfo", "frmNewEntry"}));
  QCOMPARE(name, QString("Client 2"));
  // Back on the menu the edited client is still the selected one, and Edit is there for it.
  QCOMPARE(list->currentRow(), 1);
  QVERIFY(list->currentItem()->isSelected());
  QVERIFY(f.Button(0)->isEnabled());
}

// A window larger than the screen's available area is made to fit and placed inside it, its
// top left corner never off the screen.
void tst_MainMenu::windowsStayOnTheScreen_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("fits") << QSize(300, 200);
  QTest::newRow("wider and taller than the screen") << QSize(5000, 4000);
}

void tst_MainMenu::windowsStayOnTheScreen() {
  QFETCH(QSize, size);
  QWidget window;
  window.resize(size);
  CenterForm(&window);
  const QRect screen = window.screen()->availableGeometry();
  QVERIFY(window.x() >= screen.x() && window.y() >= screen.y());
  QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
  if (size.width() < screen.width()) {
    // For the "fits" row the window is centred horizontally: on a screen at x 0 that is 1000 wide,
    // a 300-wide window goes to x 500 - 150 = 350, and its size is left as set; the oversized row
    // is checked only against the bounds above.
    QCOMPARE(window.x(), screen.x() + screen.width() / 2 - window.width() / 2);
    QCOMPARE(window.size(), size);
  }
}

void tst_MainMenu::menuBarWindowsGiveTheKeyboardBack_data() {
  QTest::addColumn<QString>("action");
  // Each row names the objectName of a QAction on the menu bar that the test triggers.
  QTest::newRow("About...") << "mnuHelpAbout";
  QTest::newRow("Select Data Folder") << "mnuDrive";
}

// Closed by Escape, a window opened from the menu bar leaves the keyboard where it was.
void tst_MainMenu::menuBarWindowsGiveTheKeyboardBack() {
  QFETCH(QString, action);
  MainMenuFixture f(Clients(2));
  // The drive action calls onSelectDataDrive, so it is set here to open the folder window through
  // SelectDataFolder with the fixture's ui and the main window as parent.
  f.window->onSelectDataDrive = [&] { SelectDataFolder(f.ui, f.window.get(), false); };
  f.Button(2)->setFocus();
  QString opened;
  WhenModal([&](QWidget* w) {
    opened = w->objectName();
    PressKey(Qt::Key_Escape);
  });
  f.window->findChild<QAction*>(action)->trigger();
  QVERIFY(!opened.isEmpty());
  // Activation returns to the main window through later events, so the check retries until it
  // holds or times out.
  QTRY_COMPARE(QApplication::activeWindow(), f.window.get());
  // The focus comes back to Button(2), where it was before the action was triggered.
  QVERIFY(f.Button(2)->hasFocus());
}

QTEST_MAIN(tst_MainMenu)
#include "tst_MainMenu.moc"
