// Start-up and the data-folder selection with its error messages, on real folders.
#include <sys/mount.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "shell/SelectDataFolder.h"
#include "shell/StartUp.h"
#include "shell/frmAbout.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmFirstStart.h"
#include "shell/frmMainMenu.h"

using namespace voxa;

namespace {
// Pairs the UI fixture with a main menu window built on the same ui, so StartUp fills this window
// and the fixture records every message it shows.
struct StartFixture : UiFixture {
  frmMainMenu window{ui};

  // QVERIFY inside this helper only returns from the helper, but a failed save still marks the
  // test as failed.
  void SetFilePath(const QString& path) { QVERIFY(state.settings.SaveINIFilePath(path).ok()); }
};

// Answers the drive window that opens next by typing `folder` and pressing Enter.
void ChooseDriveWhenAsked(const QString& folder) {
  // The callback runs once the drive window is up, focusing its combo so the typed folder lands
  // there before Enter accepts it.
  WhenModal([folder](QWidget* w) {
    auto* drives = qobject_cast<frmDriveSelect*>(w);
    QVERIFY(drives);
    drives->drDrive()->setFocus();
    TypeText(folder);
    PressKey(Qt::Key_Return);
  });
}
// Gives only the permission bits, so 0100700 becomes 0700. A path that cannot be stat'ed gives 0,
// which never equals the expected 0700 or 0600.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// An installed program's shipped files with the demo clients, and a home of its own.
struct InstalledStart : StartFixture {
  QTemporaryDir shipped;
  QTemporaryDir home;
  // Read during member initialisation, before the constructor body replaces HOME, so the
  // destructor can put the real value back for later tests.
  QByteArray oldHome = qgetenv("HOME");
  InstalledStart() {
    // The demo client file goes into a "demo" subfolder of the shipped files, where the
    // first-start demo choice copies it from.
    QDir().mkpath(shipped.filePath("demo"));
    WriteClientFile(shipped.filePath("demo"), {SampleClient("Demo One"), SampleClient("Demo Two")});
    qputenv("HOME", QFile::encodeName(home.path()));
  }
  ~InstalledStart() { qputenv("HOME", oldHome); }
};
}  // namespace

class tst_StartUp : public QObject {
  Q_OBJECT
 private slots:
  void startsOnConfiguredFolder();
  void missingFolderOffersAnotherDrive();
  void declinedDriveEndsProgram();
  void noSettingsFileLooksOnA();
  void writeProtectedDiskRetries();
  void emptyDriveChoiceCreatesNothing();
  void loadNotesAreShown();
  void readOnlyProgramFolderIsReported();
  void startUpNeverGoesOnWithoutFolder();
  void firstStartOffersFolders_data();
  void firstStartOffersFolders();
  void firstStartCanBeLeft();
  void installedProgramWithFolderStartsAsEver();
  void escapeInOpenFolderListClosesTheListOnly();
  void enterOpensTheFolderShown();
};

void tst_StartUp::startsOnConfiguredFolder() {
  StartFixture f;
  WriteClientFile(f.dataDir.path(), {SampleClient("First"), SampleClient("Second")});
  f.SetFilePath(f.dataDir.path());
  // A readable folder with two clients gives no message at all, fills the list with both and makes
  // client 1 current.
  QVERIFY(StartUp(f.ui, f.window));
  QVERIFY(f.dialogs.shown.empty());
  QCOMPARE(f.window.windowTitle(), QString("VOXA"));
  QVERIFY(f.window.isEnabled());
  QCOMPARE(f.window.nameList()->count(), 2);
  QCOMPARE(int(f.state.clients.CurrentClient), 1);
  QCOMPARE(f.state.ItemSectionEnds, (std::array<qint16, 3>{0, 97, 105}));
  QCOMPARE(int(f.state.ItemSectionCount), 2);
  QCOMPARE(f.state.settings.ini().Read("Options", "SystemDB").value_or(""),
           QDir(f.program.path()).filePath("wexnar.mda"));
  // The writability check must leave no probe file behind in the data folder.
  QVERIFY(!QFile::exists(QDir(f.dataDir.path()).filePath("checkWriteTest")));
  // The splash is gone.
  for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!(qobject_cast<frmAbout*>(w) && w->isVisible()));
}

// Starts with a recorded folder that does not exist. Answering Yes opens the drive window, and the
// folder chosen there is both saved to VOXA.ini and used for the client list.
void tst_StartUp::missingFolderOffersAnotherDrive() {
  StartFixture f;
  WriteClientFile(f.dataDir.path(), {SampleClient("Found")});
  f.SetFilePath("/media/usb/voxa");
  f.dialogs.answers = {MsgAnswer::Yes};
  ChooseDriveWhenAsked(f.dataDir.path());
  QVERIFY(StartUp(f.ui, f.window));
  QCOMPARE(
      f.dialogs.Texts(),
      QStringList{"No test information found in the folder /media/usb/voxa, would you like to try another folder?"});
  QCOMPARE(f.dialogs.shown[0].buttons, MsgButtons::YesNo);
  QCOMPARE(f.state.settings.GetINIFilePath(), f.dataDir.path());
  QCOMPARE(f.state.DataFolder(), f.dataDir.path());
  QCOMPARE(f.window.nameList()->count(), 1);
}

// Answering No to the missing-folder question makes StartUp return false after exactly one
// message.
void tst_StartUp::declinedDriveEndsProgram() {
  StartFixture f;
  f.SetFilePath("/media/usb/voxa");
  f.dialogs.answers = {MsgAnswer::No};
  QVERIFY(!StartUp(f.ui, f.window));
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  // Nothing was recorded for the folder that failed.
  QCOMPARE(f.state.settings.GetINIFilePath(), QString("/media/usb/voxa"));

  // The same from the Options menu: the program ends.
  StartFixture g;
  // A second fixture keeps the menu case apart from the start-up case above; the drive window is
  // answered with another missing folder, which brings the same question, and No ends the program.
  g.dialogs.answers = {MsgAnswer::No};
  ChooseDriveWhenAsked("/no/such/folder");
  QCOMPARE(SelectDataFolder(g.ui, &g.window, false), FolderOutcome::EndProgram);
}

// With no FilePath recorded the message names "a:" as the folder. The empty temporary folder
// chosen instead then gives zero clients and no current client.
void tst_StartUp::noSettingsFileLooksOnA() {
  StartFixture f;
  f.dialogs.answers = {MsgAnswer::Yes};
  ChooseDriveWhenAsked(f.dataDir.path());
  QVERIFY(StartUp(f.ui, f.window));
  QCOMPARE(f.dialogs.Texts().value(0),
           QString("No test information found in the folder a:, would you like to try another folder?"));
  QCOMPARE(f.state.settings.GetINIFilePath(), f.dataDir.path());
  QCOMPARE(int(f.state.clients.ClientCount), 0);
  QCOMPARE(int(f.state.clients.CurrentClient), 0);
}

// Root ignores permission bits, so the write protection is a real read-only mount.
void tst_StartUp::writeProtectedDiskRetries() {
  StartFixture f;
  // tmpfs is mounted over the data folder so it can be made truly read-only. Without the right to
  // mount, the test is skipped.
  const QByteArray mountPoint = QFile::encodeName(f.dataDir.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
    QSKIP("this machine does not allow mounting a file system for the test");
  // A lazy detach lets the unmount succeed even if a file on the mount is still open when the test
  // ends.
  auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
  WriteClientFile(f.dataDir.path(), {SampleClient("On the stick")});
  // The client file is written while the mount is writable, then the mount is switched to
  // read-only.
  QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);

  f.SetFilePath(f.dataDir.path());
  // The user makes the disk writable while the message is up, then presses OK.
  f.dialogs.onMessage = [&](const ShownMessage&) {
    ::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT, nullptr);
  };
  f.dialogs.answers = {MsgAnswer::Ok};
  QVERIFY(StartUp(f.ui, f.window));
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QCOMPARE(
      f.dialogs.shown[0].text,
      QString(
          "Data disk write protected!\n\nMake the data folder writable (or the disk that holds it), then try again."));
  QCOMPARE(f.dialogs.shown[0].title, QString("Data Disk Error"));
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QCOMPARE(f.dialogs.shown[0].buttons, MsgButtons::OkCancel);
  QCOMPARE(f.window.nameList()->count(), 1);
  QCOMPARE(f.state.settings.GetINIFilePath(), f.dataDir.path());

  // From the menu, Cancel leaves without recording the folder.
  QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
  StartFixture g;
  g.SetFilePath("/somewhere/else");
  g.dialogs.answers = {MsgAnswer::Cancel};
  ChooseDriveWhenAsked(f.dataDir.path());
  QCOMPARE(SelectDataFolder(g.ui, &g.window, false), FolderOutcome::Left);
  QCOMPARE(g.state.settings.GetINIFilePath(), QString("/somewhere/else"));
  QCOMPARE(
      g.dialogs.Texts(),
      QStringList{
          "Data disk write protected!\n\nMake the data folder writable (or the disk that holds it), then try again."});
}

void tst_StartUp::emptyDriveChoiceCreatesNothing() {
  StartFixture f;
  f.dialogs.answers = {MsgAnswer::No};
  // The working directory is moved to an empty temporary folder. If the empty choice were treated
  // as a relative path, anything it made would land there, and the final check would see it.
  QTemporaryDir cwd;
  const QString before = QDir::currentPath();
  QDir::setCurrent(cwd.path());
  WhenModal([](QWidget* w) {
    auto* drives = qobject_cast<frmDriveSelect*>(w);
    drives->drDrive()->lineEdit()->setFocus();
    // Ctrl+A then Backspace clears the combo's text, which leaves SelectedDrive empty before Done
    // is pressed.
    QTest::keyClick(drives->drDrive()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(drives->drDrive()->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(drives->SelectedDrive, QString());
    Find<QPushButton>(w, "cmdDone")->click();
  });
  QCOMPARE(SelectDataFolder(f.ui, &f.window, false), FolderOutcome::EndProgram);
  // The old directory is restored before the checks, because a failing QCOMPARE returns at once
  // and would leave it changed.
  QDir::setCurrent(before);
  QCOMPARE(f.dialogs.Texts().value(0),
           QString("No test information found in the folder , would you like to try another folder?"));
  QVERIFY(QDir(cwd.path()).isEmpty());
}

void tst_StartUp::loadNotesAreShown() {
  StartFixture f;
  std::vector<ClientRecord> many;
  // Fifty-two clients are written; the test expects a note quoting 52, a list of only 51 names and
  // the menu's second button disabled.
  for (int i = 0; i < 52; ++i) many.push_back(SampleClient("Many"));
  WriteClientFile(f.dataDir.path(), many);
  f.SetFilePath(f.dataDir.path());
  QVERIFY(StartUp(f.ui, f.window));
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QVERIFY(f.dialogs.shown[0].text.contains("holds 52 clients"));
  QCOMPARE(f.window.nameList()->count(), 51);
  QVERIFY(!f.window.menu().Button(1)->isEnabled());
}

// An installed copy or a read-only stick: said at start-up, naming the folder; the program
// still opens on its clients.
void tst_StartUp::readOnlyProgramFolderIsReported() {
  StartFixture f;
  WriteClientFile(f.dataDir.path(), {SampleClient("Still here")});
  // tmpfs hides the program folder's earlier contents, so the data folder is recorded after
  // mounting, while VOXA.ini can still be written there, and only then is the mount made
  // read-only.
  const QByteArray mountPoint = QFile::encodeName(f.program.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
    QSKIP("this machine does not allow mounting a file system for the test");
  auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
  f.SetFilePath(f.dataDir.path());
  QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);

  QVERIFY(StartUp(f.ui, f.window));
  QVERIFY(!f.dialogs.shown.empty());
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QVERIFY2(f.dialogs.shown[0].text.startsWith(
               QString("The program folder '%1' cannot be written (Read-only file system).").arg(f.program.path())),
           qPrintable(f.dialogs.shown[0].text));
  // The data folder recorded is the one in use: nothing to write, so told once, not twice.
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QCOMPARE(f.window.nameList()->count(), 1);
}

// At start-up there is no folder to go on with: Cancel on a write-protected folder asks for
// another, and leaving the folder window ends the program instead of opening the menu empty.
void tst_StartUp::startUpNeverGoesOnWithoutFolder() {
  StartFixture f;
  const QByteArray mountPoint = QFile::encodeName(f.dataDir.path());
  // A write-protected medium where the machine allows mounting one, else a missing folder.
  const bool mounted = ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") == 0;
  auto unmount = qScopeGuard([&] {
    if (mounted) ::umount2(mountPoint.constData(), MNT_DETACH);
  });
  if (mounted) {
    WriteClientFile(f.dataDir.path(), {SampleClient("On the stick")});
    QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
  }
  f.SetFilePath(mounted ? f.dataDir.path() : "/no/such/folder");
  f.dialogs.answers = {mounted ? MsgAnswer::Cancel : MsgAnswer::Yes};
  bool asked = false;
  WhenModal([&](QWidget* w) {
    // asked becomes true only if the modal window reached is the drive window; Escape then leaves
    // it.
    asked = qobject_cast<frmDriveSelect*>(w) != nullptr;
    PressKey(Qt::Key_Escape);
  });
  QVERIFY(!StartUp(f.ui, f.window));
  QVERIFY(asked);
  QVERIFY(!f.window.isVisible());
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
}

void tst_StartUp::firstStartOffersFolders_data() {
  // Each row gives the button pressed in the first-start window, the folder under the home that
  // must become the data folder, and the number of clients expected in the list.
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("folder");  // under the home
  QTest::addColumn<int>("clients");
  QTest::newRow("a data folder of the user's") << "cmdOwnFolder"
                                               << "VOXA-data" << 0;
  QTest::newRow("the demo clients") << "cmdDemo"
                                    << "VOXA-demo" << 2;
  QTest::newRow("another folder") << "cmdAnother"
                                  << "elsewhere" << 0;
}

void tst_StartUp::firstStartOffersFolders() {
  QFETCH(QString, button);
  QFETCH(QString, folder);
  QFETCH(int, clients);
  InstalledStart f;
  const QString path = f.home.filePath(folder);
  // Only the "another folder" choice picks an existing folder through the drive window, so it is
  // made in advance; the other two folders are made by the program.
  if (button == "cmdAnother") QVERIFY(QDir().mkpath(path));
  // A umask of 022 would give 0755 and 0644 to plainly created entries, so getting 0700 and 0600
  // shows the program sets the modes itself; the guard restores the old mask.
  const mode_t oldMask = ::umask(022);
  auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
  QStringList texts;
  WhenModal([&](QWidget* w) {
    QVERIFY(qobject_cast<frmFirstStart*>(w));
    for (QLabel* label : w->findChildren<QLabel*>()) texts << label->text();
    // The drive-window handler is registered before the click, because the click opens that window
    // modally and only returns once it closes.
    if (button == "cmdAnother") ChooseDriveWhenAsked(path);
    Find<QPushButton>(w, button)->click();
  });
  // The third argument is where the shipped files, with the demo folder, are found.
  QVERIFY(StartUp(f.ui, f.window, f.shipped.path()));
  QVERIFY(f.dialogs.shown.empty());
  // The folders are shown as they are.
  QVERIFY(texts.join('\n').contains(f.home.filePath("VOXA-data")));
  QVERIFY(texts.join('\n').contains(f.home.filePath("VOXA-demo")));
  QCOMPARE(f.state.DataFolder(), path);
  QCOMPARE(f.state.settings.GetINIFilePath(), path);
  QCOMPARE(f.window.nameList()->count(), clients);
  QVERIFY(f.window.isVisible());
  if (button != "cmdAnother") {
    // Made by the program for minors' answers: private whatever the umask.
    QCOMPARE(ModeOf(path), mode_t(0700));
    QCOMPARE(ModeOf(path + "/DATA401.VOX"), mode_t(0600));
  }
  if (button == "cmdDemo")
    QCOMPARE(ReadFileBytes(path + "/DATA401.VOX"), ReadFileBytes(f.shipped.filePath("demo/DATA401.VOX")));
}

// Exit or Escape ends the program; Escape in the folder window goes back to the choice.
void tst_StartUp::firstStartCanBeLeft() {
  InstalledStart f;
  int welcomes = 0;
  // Each handler registers the next one before the key or click that opens that window. The order
  // is: welcome, Another, drive window, Escape, welcome again, Escape. welcomes must end at 2,
  // with no folder made and no path recorded.
  WhenModal([&](QWidget* w) {
    ++welcomes;
    WhenModal([&](QWidget* drives) {
      QVERIFY(qobject_cast<frmDriveSelect*>(drives));
      WhenModal([&](QWidget* again) {
        QVERIFY(qobject_cast<frmFirstStart*>(again));
        ++welcomes;
        PressKey(Qt::Key_Escape);
      });
      PressKey(Qt::Key_Escape);
    });
    Find<QPushButton>(w, "cmdAnother")->click();
  });
  QVERIFY(!StartUp(f.ui, f.window, f.shipped.path()));
  QCOMPARE(welcomes, 2);
  QVERIFY(!f.window.isVisible());
  QVERIFY(!QFileInfo::exists(f.home.filePath("VOXA-data")));
  QVERIFY(!f.state.settings.HasINIFilePath());
}

void tst_StartUp::installedProgramWithFolderStartsAsEver() {
  InstalledStart f;
  WriteClientFile(f.dataDir.path(), {SampleClient("Kept")});
  f.SetFilePath(f.dataDir.path());
  // A recorded folder skips the first-start window even when shipped files are given.
  QVERIFY(StartUp(f.ui, f.window, f.shipped.path()));
  QVERIFY(f.dialogs.shown.empty());
  QCOMPARE(f.window.nameList()->count(), 1);
}

// Escape in the open list of folders closes the list; a second Escape leaves the window.
void tst_StartUp::escapeInOpenFolderListClosesTheListOnly() {
  StartFixture f;
  bool openAfterFirst = false;
  WhenModal([&](QWidget* w) {
    auto* drives = qobject_cast<frmDriveSelect*>(w);
    QVERIFY(drives);
    drives->drDrive()->setFocus();
    // Alt+Down opens the combo's list as a popup, which QTRY_VERIFY waits for.
    PressKey(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Through the window, as the window system delivers it.
    QTest::keyClick(drives->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    openAfterFirst = drives->isVisible();
    // This second Escape goes to the combo with the list closed, which leaves the window and makes
    // SelectDataFolder return Left.
    QTest::keyClick(drives->drDrive(), Qt::Key_Escape);
  });
  QCOMPARE(SelectDataFolder(f.ui, &f.window, false), FolderOutcome::Left);
  QVERIFY(openAfterFirst);
}

// The window opens on the current folder with its text selected (typing replaces it); Enter
// then opens that folder at once.
void tst_StartUp::enterOpensTheFolderShown() {
  StartFixture f;
  // LoadClients leaves a current folder for the window to show; it is the one expected to be
  // recorded once Enter is pressed.
  f.LoadClients({SampleClient("Kept")});
  bool closedByEnter = false;
  WhenModal([&](QWidget* w) {
    auto* drives = qobject_cast<frmDriveSelect*>(w);
    QVERIFY(drives);
    drives->drDrive()->setFocus();
    QVERIFY(drives->drDrive()->lineEdit()->hasSelectedText());
    PressKey(Qt::Key_Return);
    closedByEnter = !drives->isVisible();
    // If Enter did not close the window, Escape closes it so exec returns and the test fails on
    // the flag instead of hanging.
    if (!closedByEnter) QTest::keyClick(drives->drDrive(), Qt::Key_Escape);
  });
  QCOMPARE(SelectDataFolder(f.ui, &f.window, false), FolderOutcome::Opened);
  QVERIFY(closedByEnter);
  QCOMPARE(f.state.settings.GetINIFilePath(), f.dataDir.path());
}

QTEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
