// The Options menu, the drive window and the About window.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/Fixtures.h"
#include "common/ScriptedDialogs.h"
#include "shell/frmAbout.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmMainMenu.h"

class tst_Options : public QObject {
  Q_OBJECT
 private slots:
  void numLockToggleIsPersisted();
  void splashHasNoOkAndFades();
  void aboutClosesWithOk();
  void driveHelpAndBrowse();
};

void tst_Options::numLockToggleIsPersisted() {
  QTemporaryDir dir;
  AppState state(dir.path());
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  frmMainMenu window(ui);
  state.NumLockAlwaysOn = state.settings.ReadNumLockSetting();  // the default: on
  window.numLockAction()->setChecked(true);

  window.numLockAction()->trigger();
  QVERIFY(!window.numLockAction()->isChecked());
  QVERIFY(!state.NumLockAlwaysOn);
  QCOMPARE(state.settings.ini().Read("Settings", "NumLock").value_or(""), QString("False"));

  window.numLockAction()->trigger();
  QVERIFY(window.numLockAction()->isChecked());
  QVERIFY(state.NumLockAlwaysOn);
  QCOMPARE(state.settings.ini().Read("Settings", "NumLock").value_or(""), QString("True"));
  QVERIFY(dialogs.shown.empty());
}

void tst_Options::splashHasNoOkAndFades() {
  QTemporaryDir dir;
  AppState state(dir.path());
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  frmAbout about(ui);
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
  QTemporaryDir dir;
  AppState state(dir.path());
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  frmAbout about(ui);
  WhenModal([](QWidget* w) {
    QCOMPARE(w->windowTitle(), QString("About VOXA"));
    QVERIFY(Find<QPushButton>(w, "cmdOK")->isVisible());
    PressKey(Qt::Key_Return);
  });
  QCOMPARE(about.exec(), int(QDialog::Accepted));
}

void tst_Options::driveHelpAndBrowse() {
  QTemporaryDir dir;
  AppState state(dir.path());
  ScriptedDialogs dialogs;
  dialogs.folders = {"/srv/voxa-data"};
  UiContext ui{state, dialogs};
  frmDriveSelect drives(ui);
  Find<QPushButton>(&drives, "cmdhelp")->click();
  QCOMPARE(dialogs.Texts(), QStringList{"Use the dropdown box to select the drive that the floppy data \n"
                                        "diskette or USB Flash Drive is in. Floppy drives are usually A: or\n"
                                        "B: and USB drives are usually F: or G:"});
  QCOMPARE(dialogs.shown[0].title, QString("VOXA"));
  Find<QPushButton>(&drives, "cmdBrowse")->click();
  QCOMPARE(drives.SelectedDrive, QString("/srv/voxa-data"));
}

QTEST_MAIN(tst_Options)
#include "tst_Options.moc"
