// The supervisor window, driven by keys, over the real client file; and the main menu's way
// into it and back.
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "clients/ClientFile.h"
#include "common/Fixtures.h"
#include "common/ScriptedDialogs.h"
#include "shell/Cp1252.h"
#include "shell/frmMainMenu.h"
#include "supervisor/frmSupervisorOptions.h"

namespace {
QString Text(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }

// From the tab control (focused when the window opens) to tab `index`.
void ShowTab(int index) {
  for (int i = 0; i < index; ++i) PressKey(Qt::Key_Right);
}

void PressExecute(QWidget* w) {
  Find<QPushButton>(w, "cmdMenuChoice_0")->setFocus();
  PressKey(Qt::Key_Return);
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
  void deleteNamesFromMainMenuShowsMaskedNames();

 private:
  void Load(const std::vector<ClientRecord>& records);
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<AppState> state_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<UiContext> ui_;
  ProgramFolder program_;
};

void tst_SupervisorOptions::init() {
  data_ = std::make_unique<QTemporaryDir>();
  state_ = std::make_unique<AppState>(program_.path());
  state_->clients.SetDataFolder(data_->path());
  dialogs_.Clear();
  dialogs_.answers.clear();
  ui_ = std::make_unique<UiContext>(UiContext{*state_, dialogs_});
}

void tst_SupervisorOptions::Load(const std::vector<ClientRecord>& records) {
  WriteClientFile(data_->path(), records);
  QVERIFY(state_->clients.LoadClientFile().ok());
}

void tst_SupervisorOptions::emptyStoreClosesAtOnce() {
  Load({});
  frmSupervisorOptions window(*ui_);
  QElapsedTimer clock;
  clock.start();
  window.exec();
  QVERIFY(clock.elapsed() < 4000);
  QCOMPARE(dialogs_.shown.size(), size_t(1));
  QCOMPARE(dialogs_.shown[0].text, QString("There are no clients on this data disk.\nReturning to main menu."));
  QCOMPARE(dialogs_.shown[0].title, QString("Empty Data Disk"));
  QCOMPARE(dialogs_.shown[0].icon, MsgIcon::Information);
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
  Load({SampleClient("Ann Bell")});
  frmSupervisorOptions window(*ui_);
  state_->clients.ClientCount = 0;
  WhenModal([&](QWidget* w) {
    ShowTab(tab);
    PressExecute(w);
  });
  window.exec();
  QCOMPARE(dialogs_.shown.size(), size_t(1));
  QCOMPARE(dialogs_.shown[0].text, QString("Database empty.\nCannot perform this function."));
  QCOMPARE(dialogs_.shown[0].title, title);
  QCOMPARE(dialogs_.shown[0].icon, MsgIcon::Information);
  QVERIFY(!window.isVisible());
}

void tst_SupervisorOptions::tabsAndOptions() {
  Load({SampleClient("Ann Bell"), SampleClient("Carl Dunn")});
  state_->clients.CurrentClient = 2;
  state_->ReportOption = 2;
  frmSupervisorOptions window(*ui_);
  QCOMPARE(state_->ReportOption, qint16(0));
  QStringList seen;
  bool printOption2Restored = false;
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
    ShowTab(1);
    seen << Text(w, "MsgPanel") + " / " + Text(w, "lblNameDisplay");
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
  QCOMPARE(state_->ReportOption, qint16(1));  // outlives the window
  QVERIFY(dialogs_.shown.empty());
}

void tst_SupervisorOptions::onlyPrintingAsksForSecretCode_data() {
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
  Load({SampleClient("Ann Bell")});
  const QByteArray before = ReadFileBytes(ClientFile::PathIn(data_->path()));
  dialogs_.answers = {MsgAnswer::No};
  frmSupervisorOptions window(*ui_);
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
  QCOMPARE(dialogs_.shown.empty() ? QString() : dialogs_.shown[0].title, firstMessage);
  QCOMPARE(ReadFileBytes(ClientFile::PathIn(data_->path())), before);
  QVERIFY(!window.isVisible());
}

void tst_SupervisorOptions::deleteNamesFromMainMenuShowsMaskedNames() {
  Load({SampleClient("AB"), SampleClient("Carla Diaz")});
  frmMainMenu menu(*ui_);
  menu.show();
  QApplication::setActiveWindow(&menu);
  menu.Activate();
  QCOMPARE(menu.nameList()->item(0)->text(), "1-AB" + QString(23, ' '));
  bool frozenWhileOpen = true;
  WhenModal([&](QWidget* w) {
    frozenWhileOpen = !state_->ListRefreshEnabled;
    ShowTab(2);
    PressExecute(w);
  });
  menu.menu().Button(2)->setFocus();
  PressKey(Qt::Key_Return);
  QVERIFY(frozenWhileOpen);
  QCOMPARE(menu.nameList()->count(), 2);
  QCOMPARE(menu.nameList()->item(0)->text(), "1-DI" + QString(23, ' '));
  QCOMPARE(menu.nameList()->item(1)->text(), "2-" + Cp1252::Decode("Fdysd Kld\x81") + QString(15, ' '));
  QCOMPARE(dialogs_.Texts().last(), QString("Delete process complete. Press Enter to continue."));
  const QByteArray file = ReadFileBytes(ClientFile::PathIn(data_->path()));
  QCOMPARE(file.mid(0, 2), QByteArray("DI"));
  QCOMPARE(file.mid(ClientRecord::kSize, 10), QByteArray("Fdysd Kld\x81"));
}

QTEST_MAIN(tst_SupervisorOptions)
#include "tst_SupervisorOptions.moc"
