// The Options menu, the drive window and the About window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/Fixtures.h"
#include "common/MainMenuFixture.h"
#include "common/UiFixture.h"
#include "shell/frmAbout.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmMainMenu.h"

using namespace voxa;

class tst_Options : public QObject {
  Q_OBJECT
 private slots:
  void numLockToggleIsPersisted();
  void printProfileOptionIsPersisted();
  void splashHasNoOkAndFades();
  void aboutClosesWithOk();
  void driveHelpAndBrowse();
};

// Starts from the stored setting; each trigger flips the action's check mark, NumLockAlwaysOn and
// the "NumLock" key under "Settings" in the ini ("False", then "True"), and no message box is
// shown.
void tst_Options::numLockToggleIsPersisted() {
  UiFixture f;
  frmMainMenu window(f.ui);
  f.state.NumLockAlwaysOn = f.state.settings.ReadNumLockSetting();  // the default: on
  // The check mark is set to match the state, so the first trigger turns both off together.
  window.numLockAction()->setChecked(true);

  window.numLockAction()->trigger();
  QVERIFY(!window.numLockAction()->isChecked());
  QVERIFY(!f.state.NumLockAlwaysOn);
  QCOMPARE(f.state.settings.ini().Read("Settings", "NumLock").value_or(""), QString("False"));

  window.numLockAction()->trigger();
  QVERIFY(window.numLockAction()->isChecked());
  QVERIFY(f.state.NumLockAlwaysOn);
  QCOMPARE(f.state.settings.ini().Read("Settings", "NumLock").value_or(""), QString("True"));
  QVERIFY(f.dialogs.shown.empty());
}

void tst_Options::printProfileOptionIsPersisted() {
  // Off until chosen; chosen from the keyboard (Alt+O, then P), kept in VOXA.ini, read again by
  // the next main window.
  MainMenuFixture f({SampleClient("Menu Client")});
  QAction* option = f.window->printProfileAction();
  QCOMPARE(option->text(), QString("&Print profile chart with reports"));
  QVERIFY(option->isCheckable());
  QVERIFY(!option->isChecked());
  QVERIFY(!f.state.settings.ReadPrintProfileSetting());

  // Alt+O opens the Options menu as a popup; QTRY waits for the popup, since it appears through
  // the event loop, and then P picks the option.
  QTest::keyClick(f.window.get(), Qt::Key_O, Qt::AltModifier);
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
  QTRY_VERIFY(option->isChecked());
  QCOMPARE(f.state.settings.ini().Read("Settings", "PrintProfileChart").value_or(""), QString("True"));
  // A new frmMainMenu on the same ui reads the stored "True" and shows the option checked.
  QVERIFY(frmMainMenu(f.ui).printProfileAction()->isChecked());

  option->trigger();
  QVERIFY(!option->isChecked());
  QCOMPARE(f.state.settings.ini().Read("Settings", "PrintProfileChart").value_or(""), QString("False"));
  QVERIFY(f.dialogs.shown.empty());
}

// In splash mode the window opens modeless as "Initializing..." with neither the OK button nor
// sspMenuChoice visible; the strip Picture2_0 to Picture2_5 fades, FadeDone becomes true within
// 5000 ms, and all six strip widgets end hidden.
void tst_Options::splashHasNoOkAndFades() {
  UiFixture f;
  frmAbout about(f.ui);
  about.Splash = true;
  about.ShowModeless();
  QCOMPARE(about.windowTitle(), QString("Initializing..."));
  QVERIFY(!Find<QPushButton>(&about, "cmdOK")->isVisible());
  QVERIFY(!Find<QWidget>(&about, "sspMenuChoice")->isVisible());
  QVERIFY(!about.FadeDone());
  QWidget* strip = Find<QWidget>(&about, "Picture2_0");
  QVERIFY(strip->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(about.FadeDone(), 5000);
  for (int i = 0; i < 6; ++i) QVERIFY(!Find<QWidget>(&about, QStringLiteral("Picture2_%1").arg(i))->isVisible());
  QCOMPARE(Find<QLabel>(&about, "SSPanel6")->text(), QString("VOXA  v4.01"));
}

void tst_Options::aboutClosesWithOk() {
  UiFixture f;
  frmAbout about(f.ui);
  // exec blocks until the window closes, so the window is checked from the handler, and Return
  // closes it as Accepted.
  WhenModal([](QWidget* w) {
    QCOMPARE(w->windowTitle(), QString("About VOXA"));
    QVERIFY(Find<QPushButton>(w, "cmdOK")->isVisible());
    PressKey(Qt::Key_Return);
  });
  QCOMPARE(about.exec(), int(QDialog::Accepted));
}

void tst_Options::driveHelpAndBrowse() {
  UiFixture f;
  // The fixture's dialogs return this folder in place of a real folder chooser, so Browse sets
  // SelectedDrive to it.
  f.dialogs.folders = {"/srv/voxa-data"};
  frmDriveSelect drives(f.ui);
  // The window's text starts at its margin, like every other line in it.
  QVERIFY(drives.findChild<QLabel*>()->text().startsWith("Choose the data folder that holds the client file"));
  Find<QPushButton>(&drives, "cmdhelp")->click();
  // Help shows exactly one message, with the title "VOXA".
  QCOMPARE(f.dialogs.Texts(), QStringList{"Use the dropdown box to select the data folder, or type its path.\n"
                                          "Removable media such as USB flash drives are listed by the folder\n"
                                          "they are mounted on, usually under /media; Browse opens a folder chooser."});
  QCOMPARE(f.dialogs.shown[0].title, QString("VOXA"));
  Find<QPushButton>(&drives, "cmdBrowse")->click();
  QCOMPARE(drives.SelectedDrive, QString("/srv/voxa-data"));
}

QTEST_MAIN(tst_Options)
#include "tst_Options.moc"
