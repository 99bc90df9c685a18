// The supervisor window, driven by keys, over the real client file; and the main menu's way
// into it and back.
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "base/ClientFile.h"
#include "base/Cp1252.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "scoring/ReportBatch.h"
#include "scoring/ScoreAndPrint.h"
#include "shell/SupervisorSteps.h"
#include "shell/frmMainMenu.h"
#include "supervisor/SecretCode.h"
#include "supervisor/frmSupervisorOptions.h"

using namespace voxa;

namespace {
// Reads the text of the named label inside the given window.
QString Text(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }

// From the tab control (focused when the window opens) to tab `index`.
void ShowTab(int index) {
  // Right moves the tab bar one tab, so tab `index` is reached from tab 0.
  for (int i = 0; i < index; ++i) PressKey(Qt::Key_Right);
}

void PressExecute(QWidget* w) {
  // Execute is the first menu-choice button; it is focused so that Enter presses it.
  Find<QPushButton>(w, "cmdMenuChoice_0")->setFocus();
  PressKey(Qt::Key_Return);
}

// Moves an option group of the Reports tab from its first option down to `index`.
void ChooseOption(QWidget* w, const QString& group, int index) {
  // Option buttons are named after their group with "_" and their index; Down from the first one
  // moves the choice.
  Find<QRadioButton>(w, group + "_0")->setFocus();
  for (int i = 0; i < index; ++i) PressKey(Qt::Key_Down);
}

// Gives the secret code at the prompt that opens next; `then` runs on the window after it.
void GiveSecretCode(std::function<void(QWidget*)> then = {}) {
  WhenModal([then](QWidget*) {
    // `then` is registered inside the prompt's handler, before Enter, so it is waiting when the
    // window that opens after the code appears.
    if (then) WhenModal(then);
    TypeText(QString(QChar(SecretCode::kDefaultLetter)).toLower());
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
  });
}
}  // namespace

class tst_SupervisorOptions : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void emptyStoreClosesAtOnce();
  void emptyStoreRefusesEachOperation_data();
  void emptyStoreRefusesEachOperation();
  void tabsAndOptions();
  void onlyPrintingAsksForSecretCode_data();
  void onlyPrintingAsksForSecretCode();
  void printOptionsOpenTheirWindows_data();
  void printOptionsOpenTheirWindows();
  void printAllKeepsCopiesBySlot();
  void deleteNamesFromMainMenuShowsMaskedNames();

 private:
  std::unique_ptr<UiFixture> f_;
};

void tst_SupervisorOptions::init() { f_ = std::make_unique<UiFixture>(); }

// With no clients the window must close by itself, without any key, well within 4 s. It first
// shows one information message and sets the name label to "No Clients".
void tst_SupervisorOptions::emptyStoreClosesAtOnce() {
  f_->LoadClients({});
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  QElapsedTimer clock;
  clock.start();
  window.exec();
  QVERIFY(clock.elapsed() < 4000);
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  QCOMPARE(f_->dialogs.shown[0].text, QString("There are no clients on this data disk.\nReturning to main menu."));
  QCOMPARE(f_->dialogs.shown[0].title, QString("Empty Data Disk"));
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Information);
  QCOMPARE(Text(&window, "lblNameDisplay"), QString("No Clients"));
}

void tst_SupervisorOptions::emptyStoreRefusesEachOperation_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QString>("title");
  QTest::newRow("reports") << 0 << "Print Report";
  QTest::newRow("verify") << 1 << "Verify Data";
  QTest::newRow("delete") << 2 << "Delete Names";
}

// The window refuses at activation; each operation refuses on its own as well, should the
// store be emptied while the window is open.
void tst_SupervisorOptions::emptyStoreRefusesEachOperation() {
  QFETCH(int, tab);
  QFETCH(QString, title);
  f_->LoadClients({SampleClient("Ann Bell")});
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  // The window is built while it still has a client and the count is zeroed afterwards, so the
  // refusal checked is the one each operation gives, titled after it.
  f_->state.clients.ClientCount = 0;
  WhenModal([&](QWidget* w) {
    ShowTab(tab);
    PressExecute(w);
  });
  window.exec();
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  QCOMPARE(f_->dialogs.shown[0].text, QString("Database empty.\nCannot perform this function."));
  QCOMPARE(f_->dialogs.shown[0].title, title);
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Information);
  QVERIFY(!window.isVisible());
}

void tst_SupervisorOptions::tabsAndOptions() {
  f_->LoadClients({SampleClient("Ann Bell"), SampleClient("Carl Dunn")});
  f_->state.clients.CurrentClient = 2;
  f_->state.ReportOption = 2;
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  // Building the window resets the report option from 2 to 0.
  QCOMPARE(f_->state.ReportOption, qint16(0));
  QStringList seen;
  bool printOption2Restored = false;
  // Records the help text and the name label as focus and tabs change, then closes the window with
  // the Close button.
  WhenModal([&](QWidget* w) {
    auto* tabs = Find<QTabWidget>(w, "sstSupervisorOperations");
    QCOMPARE(tabs->tabText(0), QString("&Reports"));
    seen << Text(w, "lblNameDisplay");
    Find<QRadioButton>(w, "optPrintOption_0")->setFocus();
    seen << Text(w, "MsgPanel");
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);  // print all
    Find<QRadioButton>(w, "optReportOption_0")->setFocus();
    seen << Text(w, "MsgPanel");
    PressKey(Qt::Key_Down);  // one-page report
    tabs->tabBar()->setFocus();
    ShowTab(1);
    seen << Text(w, "MsgPanel") + " / " + Text(w, "lblNameDisplay");
    // A second step to the right, from tab 1, reaches the delete tab, where the name label reads
    // "All Clients".
    ShowTab(1);
    seen << Text(w, "MsgPanel") + " / " + Text(w, "lblNameDisplay");
    // Two Lefts return to the Reports tab, where option 2 must still be checked.
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Left);
    printOption2Restored = Find<QRadioButton>(w, "optPrintOption_2")->isChecked();
    Find<QPushButton>(w, "cmdMenuChoice_1")->setFocus();
    seen << Text(w, "MsgPanel");
    PressKey(Qt::Key_Return);
  });
  window.exec();
  QCOMPARE(seen, (QStringList{
                     "Carl Dunn" + QString(16, ' '),
                     "Use the arrow keys or mouse to choose print operation.",
                     "Use the arrow keys or mouse to choose report option.",
                     "Click Execute to perform data verification. / Carl Dunn" + QString(16, ' '),
                     "Click Execute to perform delete names operation. / All Clients",
                     "Close the Utilities window returning to the Main Menu.",
                 }));
  QVERIFY(printOption2Restored);
  // The one-page choice made in the window stays in the shared state after the window closes.
  QCOMPARE(f_->state.ReportOption, qint16(1));  // outlives the window
  QVERIFY(f_->dialogs.shown.empty());
}

void tst_SupervisorOptions::onlyPrintingAsksForSecretCode_data() {
  // Each row gives the tab, the object name of the window Execute opens, and the title of the
  // first message shown. Only the Reports tab opens the secret-code prompt first; No to the delete
  // warning and Escape elsewhere must leave the file unchanged.
  QTest::addColumn<int>("tab");
  QTest::addColumn<QString>("opened");  // the window Execute opens, if any
  QTest::addColumn<QString>("firstMessage");
  QTest::newRow("reports") << 0 << "frmMyInputBox"
                           << "";
  QTest::newRow("verify") << 1 << "frmVerify"
                          << "";
  QTest::newRow("delete") << 2 << ""
                          << "WARNING!";
}

void tst_SupervisorOptions::onlyPrintingAsksForSecretCode() {
  QFETCH(int, tab);
  QFETCH(QString, opened);
  QFETCH(QString, firstMessage);
  f_->LoadClients({SampleClient("Ann Bell")});
  const QByteArray before = ReadFileBytes(ClientFile::PathIn(f_->dataDir.path()));
  f_->dialogs.answers = {MsgAnswer::No};
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  QString openedName;
  WhenModal([&](QWidget* w) {
    ShowTab(tab);
    if (!opened.isEmpty())
      WhenModal([&](QWidget* inner) {
        openedName = inner->objectName();
        PressKey(Qt::Key_Escape);
      });
    PressExecute(w);
  });
  window.exec();
  QCOMPARE(openedName, opened);
  QCOMPARE(f_->dialogs.shown.empty() ? QString() : f_->dialogs.shown[0].title, firstMessage);
  QCOMPARE(ReadFileBytes(ClientFile::PathIn(f_->dataDir.path())), before);
  QVERIFY(!window.isVisible());
}

void tst_SupervisorOptions::printOptionsOpenTheirWindows_data() {
  QTest::addColumn<int>("printOption");
  QTest::addColumn<QString>("opened");
  QTest::newRow("current client's report") << 0 << "frmViewReport";
  QTest::newRow("select and print") << 1 << "frmPrintSelected";
}

void tst_SupervisorOptions::printOptionsOpenTheirWindows() {
  QFETCH(int, printOption);
  QFETCH(QString, opened);
  f_->LoadClients({SampleClient("Ann Bell"), SampleClient("Carl Dunn")});
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  QString openedName;
  WhenModal([&](QWidget* w) {
    // Print option 0 or 1, then the secret code. The window opened after the code is rejected, so
    // nothing is printed.
    ChooseOption(w, "optPrintOption", printOption);
    GiveSecretCode([&](QWidget* report) {
      openedName = report->objectName();
      static_cast<QDialog*>(report)->reject();
    });
    PressExecute(w);
  });
  window.exec();
  QCOMPARE(openedName, opened);
  QVERIFY(f_->printer->printed.empty());
  QVERIFY(!window.isVisible());
}

// Prints all three clients with the one-page report while client 2 is current. Each slot's batch
// copy must equal ScoreClientReport's output for that slot with option 1. Each printed job must
// hold the client's name, in slot order.
void tst_SupervisorOptions::printAllKeepsCopiesBySlot() {
  f_->LoadClients({SampleClient("Ann Bell"), SampleClient("Carl Dunn"), SampleClient("Eve Ford")});
  f_->state.clients.CurrentClient = 2;
  frmSupervisorOptions window(f_->ui, MakeSupervisorRoads(f_->ui));
  WhenModal([&](QWidget* w) {
    ChooseOption(w, "optPrintOption", 2);
    ChooseOption(w, "optReportOption", 1);  // one-page report
    GiveSecretCode();
    PressExecute(w);
  });
  window.exec();
  QVERIFY2(f_->dialogs.shown.empty(), qPrintable(f_->dialogs.Texts().join('|')));
  QCOMPARE(f_->state.ReportOption, qint16(1));
  QCOMPARE(f_->printer->printed.size(), size_t(3));
  for (qint16 slot = 1; slot <= 3; ++slot) {
    const QByteArray copy = ReadFileBytes(BatchCopyPath(f_->program.path(), slot));
    QCOMPARE(copy, *ScoreClientReport(f_->program.path(), f_->state.clients.Slot(slot), slot, 1));
    const QString name = f_->state.clients.Slot(slot).Trimmed(ClientField::Name);
    QVERIFY2(f_->printer->printed[slot - 1].first().join('\n').contains(name), qPrintable(name));
  }
  // The report file holds slot 3's copy, the last one printed.
  QCOMPARE(ReadFileBytes(f_->program.File(kReportFileName)), ReadFileBytes(BatchCopyPath(f_->program.path(), 3)));
  // After printing all clients, client 1 is current again even though client 2 was current before.
  QCOMPARE(f_->state.clients.CurrentClient, qint16(1));
}

void tst_SupervisorOptions::deleteNamesFromMainMenuShowsMaskedNames() {
  f_->LoadClients({SampleClient("AB"), SampleClient("Carla Diaz")});
  frmMainMenu menu(f_->ui);
  menu.show();
  QApplication::setActiveWindow(&menu);
  menu.Activate();
  // Each list item is the slot number, "-", and the name padded to the 25-byte field, here "AB"
  // plus 23 blanks.
  QCOMPARE(menu.nameList()->item(0)->text(), "1-AB" + QString(23, ' '));
  bool frozenWhileOpen = true;
  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  WhenModal([&](QWidget* w) {
    // The name list must stay frozen while the supervisor window is open.
    frozenWhileOpen = menu.ListFrozen();
    ShowTab(2);
    PressExecute(w);
  });
  // Enter on the main menu's third button opens the supervisor window; the delete tab asks for no
  // secret code.
  menu.menu().Button(2)->setFocus();
  PressKey(Qt::Key_Return);
  QVERIFY(frozenWhileOpen);
  QCOMPARE(menu.nameList()->count(), 2);
  QCOMPARE(menu.nameList()->item(0)->text(), "1-DI" + QString(23, ' '));
  // The scrambled name holds a byte above 0x7F, so the expected text decodes it from Cp1252 as the
  // list does.
  QCOMPARE(menu.nameList()->item(1)->text(), "2-" + Cp1252::Decode("Fdysd Kld\x81") + QString(15, ' '));
  QCOMPARE(f_->dialogs.Texts().last(), QString("Delete process complete. Press Enter to continue."));
  const QByteArray file = ReadFileBytes(ClientFile::PathIn(f_->dataDir.path()));
  QCOMPARE(file.mid(0, 2), QByteArray("DI"));
  QCOMPARE(file.mid(ClientRecord::kSize, 10), QByteArray("Fdysd Kld\x81"));
}

QTEST_MAIN(tst_SupervisorOptions)
#include "tst_SupervisorOptions.moc"
