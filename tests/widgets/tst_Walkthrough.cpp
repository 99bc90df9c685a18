// The keyboard as a member of staff uses it: Escape in every dialog wherever the focus is, the
// supervisor's Tab order, the main list's selection, the verification window's captions, the
// drive window, and the warning before names are deleted.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "clients/frmClientInfo.h"
#include "common/MainMenuFixture.h"
#include "common/UiFixture.h"
#include "entry/frmNewEntry.h"
#include "entry/frmVerify.h"
#include "onscreen/frmSelectEntryMethod.h"
#include "onscreen/frmSelectLanguage.h"
#include "scoring/frmPrintSelected.h"
#include "scoring/frmViewReport.h"
#include "shell/SupervisorSteps.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmMainMenu.h"
#include "supervisor/frmSupervisorOptions.h"
#include "widgets/frmMyInputBox.h"

using namespace voxa;

namespace {
// Builds the named window with whatever it needs to run under the fixture; frmSelectLanguage is
// given two languages so it has choices to show. An unknown name yields nullptr, so each window
// named in a data table needs a branch here.
std::unique_ptr<VoxaDialog> MakeWindow(const QString& name, UiFixture& f) {
  if (name == "frmSupervisorOptions") return std::make_unique<frmSupervisorOptions>(f.ui, MakeSupervisorRoads(f.ui));
  if (name == "frmPrintSelected") return std::make_unique<frmPrintSelected>(f.ui);
  if (name == "frmViewReport") return std::make_unique<frmViewReport>(f.ui);
  if (name == "frmVerify") return std::make_unique<frmVerify>(f.ui);
  if (name == "frmDriveSelect") return std::make_unique<frmDriveSelect>(f.ui);
  if (name == "frmSelectEntryMethod") return std::make_unique<frmSelectEntryMethod>(f.ui, NewClientRoads{});
  if (name == "frmSelectLanguage") {
    auto w = std::make_unique<frmSelectLanguage>(f.ui);
    w->SetLanguages({"English", "Spanish"});
    return w;
  }
  if (name == "frmClientInfo") return std::make_unique<frmClientInfo>(f.ui, ClientInfoMode::New);
  if (name == "frmMyInputBox") return std::make_unique<frmMyInputBox>(f.ui);
  if (name == "frmNewEntry") return std::make_unique<frmNewEntry>(f.ui, EntryMode::New);
  return nullptr;
}

// "tabBar" is not an object name: it means the bar of the first QTabWidget found under root. Any
// other name is looked up as a child's object name, giving nullptr when nothing matches.
QWidget* Named(QWidget* root, const QString& name) {
  if (name == "tabBar") return root->findChild<QTabWidget*>()->tabBar();
  return root->findChild<QWidget*>(name);
}

// Every caption and number of the window shown whole: each label at least as wide as its text.
void CheckLabelsWhole(QWidget* window) {
  // Pending events are processed first so layout has settled before any width is read.
  QApplication::processEvents();
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // Hidden, empty and word-wrapped labels are skipped, because a wrapped label may legitimately
    // be narrower than its text on one line.
    if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
             qPrintable(label->objectName() + ": " + label->text()));
  }
  for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
    if (!box->isVisible()) continue;
    // A group box needs its title's width plus 10 pixels of margin; for example, a title 200
    // pixels wide passes only when the box is 210 or more wide.
    QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(box->title()) + 10, qPrintable(box->title()));
  }
}
}  // namespace

class tst_Walkthrough : public QObject {
  Q_OBJECT
 private slots:
  void deleteWarningDefaultsToNo();
  void choosersGiveTheKeyboardBack_data();
  void choosersGiveTheKeyboardBack();
  void escapeClosesAsCancel_data();
  void escapeClosesAsCancel();
  void supervisorTabOrder_data();
  void supervisorTabOrder();
  void listKeepsCurrentClientAfterFrozenSteps_data();
  void listKeepsCurrentClientAfterFrozenSteps();
  void firstDownSelectsFirstClient();
  void verifyCaptionsStayWhole();
  void driveWindow();
  void menuCaptionsStayWholeInBold_data();
  void menuCaptionsStayWholeInBold();
};

// Each row pairs a window with the object that holds focus when Escape is pressed, so Escape is
// tried from tab bars, menu buttons, option buttons, lists, text boxes and drive lists.
void tst_Walkthrough::escapeClosesAsCancel_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("focus");
  QTest::newRow("supervisor, tab bar") << "frmSupervisorOptions"
                                       << "tabBar";
  QTest::newRow("supervisor, Execute") << "frmSupervisorOptions"
                                       << "cmdMenuChoice_0";
  QTest::newRow("supervisor, print option") << "frmSupervisorOptions"
                                            << "optPrintOption_0";
  QTest::newRow("print selected, Select All") << "frmPrintSelected"
                                              << "cmdMenuChoice_1";
  QTest::newRow("print selected, list") << "frmPrintSelected"
                                        << "lbNameDisplay";
  QTest::newRow("view report, Close") << "frmViewReport"
                                      << "cmdCancel";
  QTest::newRow("verify, answer box") << "frmVerify"
                                      << "txtCurQuestion";
  QTest::newRow("verify, Cancel") << "frmVerify"
                                  << "cmdCancel";
  QTest::newRow("drive, list") << "frmDriveSelect"
                               << "drDrive";
  QTest::newRow("drive, Help") << "frmDriveSelect"
                               << "cmdhelp";
}

void tst_Walkthrough::escapeClosesAsCancel() {
  QFETCH(QString, window);
  QFETCH(QString, focus);
  UiFixture f;
  f.LoadClients({SampleClient("Ann Bell"), SampleClient("Carl Dunn")});
  // The data file's bytes are kept so the test can prove that Escape saved nothing.
  const QByteArray fileBefore = ReadFileBytes(f.dataDir.filePath("DATA401.VOX"));
  auto w = MakeWindow(window, f);
  int result = -1;
  // A zero-delay timer fires once exec() has started its event loop, so focus and keys reach the
  // window while it is modal.
  QTimer::singleShot(0, [&] {
    QWidget* target = Named(w.get(), focus);
    QVERIFY2(target, qPrintable(focus));
    // The window is made active first, so setFocus gives the target real keyboard focus.
    QApplication::setActiveWindow(w.get());
    target->setFocus();
    QApplication::processEvents();
    // The key goes to whichever widget holds focus after events are processed, not to target, so
    // any focus redirection is exercised too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (w->isVisible()) w->done(42);  // not closed by Escape: end the test's wait
  });
  result = w->exec();
  // done(42) is not QDialog::Rejected (0), so a window that ignored Escape fails this comparison
  // instead of leaving exec() waiting.
  QCOMPARE(result, int(QDialog::Rejected));
  QVERIFY(f.dialogs.shown.empty());
  QCOMPARE(ReadFileBytes(f.dataDir.filePath("DATA401.VOX")), fileBefore);
}

void tst_Walkthrough::supervisorTabOrder_data() {
  QTest::addColumn<int>("printOption");
  QTest::addColumn<int>("reportOption");
  // Nine rows: every pairing of the three print options with the three report options.
  for (int print = 0; print < 3; ++print)
    for (int report = 0; report < 3; ++report) QTest::addRow("print %d, report %d", print, report) << print << report;
}

void tst_Walkthrough::supervisorTabOrder() {
  QFETCH(int, printOption);
  QFETCH(int, reportOption);
  UiFixture f;
  f.LoadClients({SampleClient("Ann Bell")});
  frmSupervisorOptions w(f.ui, MakeSupervisorRoads(f.ui));
  w.show();
  QApplication::setActiveWindow(&w);
  // Tick the options with the keyboard, as a user does: arrows move and tick.
  Find<QRadioButton>(&w, "optPrintOption_0")->setFocus();
  // Starting on option 0, each Down moves to the next option and ticks it; for example,
  // printOption 2 means two presses, which tick optPrintOption_2.
  for (int i = 0; i < printOption; ++i) PressKey(Qt::Key_Down);
  Find<QRadioButton>(&w, "optReportOption_0")->setFocus();
  for (int i = 0; i < reportOption; ++i) PressKey(Qt::Key_Down);
  QVERIFY(Find<QRadioButton>(&w, QStringLiteral("optPrintOption_%1").arg(printOption))->isChecked());
  QVERIFY(Find<QRadioButton>(&w, QStringLiteral("optReportOption_%1").arg(reportOption))->isChecked());

  // Starting from the tab bar, four Tabs must visit the ticked print option, the ticked report
  // option and the two menu buttons, in that order. A fifth Tab must wrap back to the tab bar.
  w.findChild<QTabWidget*>()->tabBar()->setFocus();
  const QStringList expected{QStringLiteral("optPrintOption_%1").arg(printOption),
                             QStringLiteral("optReportOption_%1").arg(reportOption), "cmdMenuChoice_0",
                             "cmdMenuChoice_1"};
  QStringList seen;
  for (int i = 0; i < expected.size(); ++i) {
    PressKey(Qt::Key_Tab);
    seen << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(seen, expected);
  PressKey(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.findChild<QTabWidget*>()->tabBar()));
  // The focused option's bold caption moves nothing beside it.
  const int x = Find<QRadioButton>(&w, "optReportOption_0")->x();
  Find<QRadioButton>(&w, QStringLiteral("optPrintOption_%1").arg(printOption))->setFocus();
  QApplication::processEvents();
  // If the bold caption widened the focused print option and pushed the layout, the report
  // option's x would change.
  QCOMPARE(Find<QRadioButton>(&w, "optReportOption_0")->x(), x);
  w.reject();
}

void tst_Walkthrough::listKeepsCurrentClientAfterFrozenSteps_data() {
  QTest::addColumn<int>("button");
  // The value is the main menu's button index; whichever dialog that button opens is rejected as
  // soon as it is modal.
  QTest::newRow("Supervisor Options") << 2;
  QTest::newRow("Edit Current Client, cancelled") << 0;
}

void tst_Walkthrough::listKeepsCurrentClientAfterFrozenSteps() {
  QFETCH(int, button);
  MainMenuFixture f({SampleClient("Ann Bell"), SampleClient("Carl Dunn"), SampleClient("Eve Ford")});
  frmMainMenu& menu = *f.window;
  menu.nameList()->setFocus();
  // Two Downs on a list with nothing selected select the second row; CurrentClient is one more
  // than the row, so it reads 2.
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Down);
  QCOMPARE(int(f.state.clients.CurrentClient), 2);
  WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  menu.menu().Button(button)->setFocus();
  PressKey(Qt::Key_Return);
  // The window system's own activation may come later still: it must not lose the selection.
  menu.Activate();
  QCOMPARE(int(f.state.clients.CurrentClient), 2);
  QVERIFY(menu.nameList()->currentItem() && menu.nameList()->currentItem()->isSelected());
  // Each list row starts with the client number, so "2-" shows that the highlighted row is the
  // same client as CurrentClient.
  QVERIFY(menu.nameList()->currentItem()->text().startsWith("2-"));
}

void tst_Walkthrough::firstDownSelectsFirstClient() {
  MainMenuFixture f({SampleClient("Ann Bell"), SampleClient("Carl Dunn")});
  frmMainMenu& menu = *f.window;
  menu.nameList()->setFocus();
  PressKey(Qt::Key_Down);
  // The first Down selects row 0, which is client 1: rows count from 0 and client numbers from 1.
  QCOMPARE(menu.nameList()->currentRow(), 0);
  QVERIFY(menu.nameList()->currentItem()->isSelected());
  QCOMPARE(int(f.state.clients.CurrentClient), 1);
}

void tst_Walkthrough::verifyCaptionsStayWhole() {
  UiFixture f;
  // There are 105 stored answers, all '1' except index 39; strings count from 0, so index 39 is
  // the 40th item.
  QString stored(105, '1');
  stored[39] = '2';  // item 40 will differ from what is keyed
  f.LoadClients({SampleClient("Ann Bell", stored)});
  frmVerify w(f.ui);
  // A fixed size, so the captions are checked at one known window width.
  w.resize(560, 360);
  w.show();
  QApplication::setActiveWindow(&w);
  auto* box = Find<QLineEdit>(&w, "txtCurQuestion");
  box->setFocus();
  CheckLabelsWhole(&w);
  // Keying '1' moves on one question each time: after item n, the current caption reads Question
  // #n+1 and the previous one Question #n. For example, after item 49 they read #50 and #49.
  // Widths are checked at the start, the middle and item 104, where three-digit numbers appear.
  for (int item = 1; item <= 104; ++item) {
    QTest::keyClick(box, '1');
    if (item == 1 || item == 49 || item == 104) {
      QCOMPARE(Find<QLabel>(&w, "lblCurQuestion")->text(), QStringLiteral("Question #%1").arg(item + 1));
      QCOMPARE(Find<QLabel>(&w, "lblPrevQuestion")->text(), QStringLiteral("Question #%1").arg(item));
      CheckLabelsWhole(&w);
    }
  }
  QTest::keyClick(box, '1');  // the last item: the correction pass begins at item 40
  QCOMPARE(Find<QLabel>(&w, "lblCurQuestion")->text(), QString("Question #40"));
  CheckLabelsWhole(&w);
  // Item 40 was keyed '1' but stored as '2', so the correction pass opens on it and the first
  // message announces the correction.
  QCOMPARE(f.dialogs.Texts().value(0), QString("Data Correction needed. Please correct the following questions."));
}

void tst_Walkthrough::driveWindow() {
  UiFixture f;
  f.LoadClients({SampleClient("Ann Bell")});
  // The saved data folder must be the first entry in the drive list and already selected when the
  // window opens.
  QVERIFY(f.state.settings.SaveINIFilePath(f.dataDir.path()).ok());
  frmDriveSelect w(f.ui);
  QCOMPARE(w.drDrive()->itemData(0).toString(), f.dataDir.path());
  QCOMPARE(w.drDrive()->currentText(), f.dataDir.path());
  w.show();
  QApplication::setActiveWindow(&w);
  // Enter on the focused Help button shows the help, it does not run Done.
  Find<QPushButton>(&w, "cmdhelp")->setFocus();
  PressKey(Qt::Key_Return);
  QVERIFY(w.isVisible());
  // Exactly one message is shown, the help text; Done would have closed the window instead.
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QVERIFY(f.dialogs.shown[0].text.startsWith("Use the dropdown box to select the data folder"));
  w.reject();
  // Rejecting the window must leave the saved data folder unchanged.
  QCOMPARE(f.state.settings.GetINIFilePath(), f.dataDir.path());
}

void tst_Walkthrough::deleteWarningDefaultsToNo() {
  // The real message box: Enter takes the default button.
  QtDialogs dialogs;
  WhenModal([](QWidget*) { PressKey(Qt::Key_Return); });
  // With YesNoDefaultNo, Enter answers No; with plain YesNo the default stays Yes, so the same
  // Enter answers Yes.
  QCOMPARE(dialogs.Message(nullptr, "Delete?", MsgButtons::YesNoDefaultNo, MsgIcon::Critical, "WARNING!"),
           MsgAnswer::No);
  WhenModal([](QWidget*) { PressKey(Qt::Key_Return); });
  QCOMPARE(dialogs.Message(nullptr, "Go on?", MsgButtons::YesNo, MsgIcon::Question, {}), MsgAnswer::Yes);
}

void tst_Walkthrough::choosersGiveTheKeyboardBack_data() {
  QTest::addColumn<QString>("chooser");
  // Four rows, one for each kind of chooser the real dialogs can open.
  for (const char* name : {"choice", "folder", "open file", "save file"}) QTest::newRow(name) << name;
}

// The real choosers, closed by Escape: the window underneath has the keyboard again (without a
// window manager nobody else gives it back).
void tst_Walkthrough::choosersGiveTheKeyboardBack() {
  QFETCH(QString, chooser);
  QtDialogs dialogs;
  QDialog window;
  auto* button = new QPushButton("Save as PDF...", &window);
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  button->setFocus();
  QString opened;
  WhenModal([&](QWidget* w) {
    // The chooser's class name is recorded to prove that a window really opened before Escape
    // closed it.
    opened = w->metaObject()->className();
    PressKey(Qt::Key_Escape);
  });
  // Each chooser is closed by Escape, so the folder and file choosers must return an empty path;
  // the choice's answer is not checked.
  if (chooser == "choice")
    dialogs.Choose(button, "Go on?", {"OK", "Cancel"}, 1, MsgIcon::None, "Choose");
  else if (chooser == "folder")
    QVERIFY(dialogs.ChooseFolder(button, "Folder", QDir::tempPath()).isEmpty());
  else if (chooser == "open file")
    QVERIFY(dialogs.ChooseOpenFile(button, "Open", QDir::tempPath(), "Images (*.png)").isEmpty());
  else
    QVERIFY(dialogs.ChooseSaveFile(button, "Save", QDir::temp().filePath("x.pdf"), "PDF files (*.pdf)").isEmpty());
  QVERIFY(!opened.isEmpty());
  // QTRY_COMPARE keeps polling, since the window's reactivation may arrive after the chooser has
  // returned.
  QTRY_COMPARE(QApplication::activeWindow(), &window);
  QVERIFY(button->hasFocus());
}

void tst_Walkthrough::menuCaptionsStayWholeInBold_data() {
  QTest::addColumn<QString>("window");
  for (const char* name : {"main menu", "frmSupervisorOptions", "frmPrintSelected", "frmSelectEntryMethod",
                           "frmSelectLanguage", "frmClientInfo", "frmMyInputBox", "frmNewEntry"})
    QTest::newRow(name) << name;
}

// The highlighted menu button's caption is bold; it must still fit its button, for every
// button of every window on the menu-button convention.
void tst_Walkthrough::menuCaptionsStayWholeInBold() {
  QFETCH(QString, window);
  UiFixture f;
  f.LoadClients({SampleClient("Ann Bell")});
  frmMainMenu main(f.ui);
  // The "main menu" row tests the frmMainMenu itself; every other row builds a dialog, and the
  // dynamic_cast to a reference throws if it is not a MenuWindow, so each listed window must be
  // one.
  std::unique_ptr<VoxaDialog> dialog = window == "main menu" ? nullptr : MakeWindow(window, f);
  QWidget* shown = dialog ? static_cast<QWidget*>(dialog.get()) : &main;
  MenuButtons& menu = dialog ? dynamic_cast<MenuWindow&>(*dialog).menu() : main.menu();
  shown->show();
  QVERIFY(QTest::qWaitForWindowExposed(shown));
  // LastIndex is inclusive; hidden buttons are skipped because they are not laid out, so their
  // widths mean nothing.
  for (int i = 0; i <= menu.LastIndex(); ++i) {
    QPushButton* button = menu.Button(i);
    if (!button->isVisible()) continue;
    // Only one button is highlighted at a time, making its caption bold. Once events settle, its
    // width must reach its size hint, which is measured with the now bold font.
    menu.HighlightMenuChoice(i);
    QApplication::processEvents();
    QVERIFY(button->font().bold());
    QVERIFY2(button->width() >= button->sizeHint().width(),
             qPrintable(QStringLiteral("%1: %2 wide, \"%3\" needs %4")
                            .arg(window, QString::number(button->width()), button->text(),
                                 QString::number(button->sizeHint().width()))));
  }
  shown->hide();
}

QTEST_MAIN(tst_Walkthrough)
#include "tst_Walkthrough.moc"
