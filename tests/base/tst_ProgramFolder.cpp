// Where the program folder is: named, beside the executable, or per user with links to the
// installed program files and a database of the user's for the tables that change, on real
// folders and databases.
#include <sys/mount.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "base/ProgramDb.h"
#include "base/ProgramFolder.h"
#include "base/UserProgramDb.h"
#include "common/CoreFixtures.h"

using namespace voxa;

namespace {
// Creates missing parent folders and replaces any earlier content; if the open fails, QVERIFY ends
// only this helper, which then skips the write.
void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// An executable's folder, an installed share/voxa with a few shipped files, a per-user folder
// that does not exist yet, and a named folder.
struct Layout {
  // Declared first because members are initialised in declaration order and every path below is
  // built from root; the temporary tree is removed with the Layout.
  QTemporaryDir root;
  QString exe = root.filePath("bin");
  QString installed = root.filePath("share/voxa");
  QString perUser = root.filePath("home/.local/share/VOXA");
  QString named = root.filePath("stick");
  // Only these three folders are made: perUser is left absent so the tests can see when
  // DecideProgramFolder creates it.
  Layout() {
    QDir().mkpath(exe);
    QDir().mkpath(named);
    QDir().mkpath(installed);
    // The installed database is a copy of the built one, so tests can change or replace it without
    // touching the build tree.
    QFile::copy(QDir(BuiltProgramDir()).filePath("VOXA_32.MDB"), installed + "/VOXA_32.MDB");
    Put(installed + "/voxab.txt", "shipped tables");
    Put(installed + "/voices/en.txt", "shipped voice");
    // demo/ is shipped here so perUserFolderLinksTheShippedFiles can check that it is not linked.
    Put(installed + "/demo/DATA401.VOX", "demo clients");
  }
  // The fields go in the order named, namedBy, executableDir, installedDir, perUserDir, as
  // requestOfTheProcess reads them; with no name, namedBy is empty too.
  ProgramFolderRequest Request(const QString& name = {}) const {
    return {name, name.isEmpty() ? QString() : "--program-dir", exe, installed, perUser};
  }
};

// symLinkTarget gives an absolute path, so `target` must be absolute as well, as every Layout path
// is.
bool LinksTo(const QString& link, const QString& target) {
  return QFileInfo(link).isSymLink() && QFileInfo(link).symLinkTarget() == target;
}

// The x of the first row of ScanItem as the program reads it from `programFolder`.
QVariant FirstX(const QString& programFolder) {
  // Goes through the folder's VOXA_32.MDB the way the program does; a failed open gives a null
  // variant, so a comparison with a number fails instead of dereferencing an error.
  auto db = ProgramDb::Open(QDir(programFolder).filePath(ProgramDb::kFileName));
  if (!db) return {};
  auto rs = (*db)->OpenRecordset("ScanItem");
  // A fresh recordset stands on its first record, so this reads the first row's x.
  return rs ? (*rs)->Value("x") : QVariant();
}

// Mark reading storing a position.
void SetFirstX(const QString& programFolder, int x) {
  // Writes through the folder's VOXA_32.MDB, which in a per-user folder is a link;
  // upgradeReachesTheUserAndKeepsTheirFiles checks that the value lands in the user's database and
  // not in the shipped file.
  auto db = ProgramDb::Open(QDir(programFolder).filePath(ProgramDb::kFileName));
  QVERIFY(db.ok());
  auto rs = (*db)->OpenRecordset("ScanItem");
  QVERIFY(rs.ok());
  QVERIFY((*rs)->Update({{"x", x}}).ok());
}

// A null string removes the variable, while an empty one would set it to "".
void SetEnv(const char* name, const QString& value) {
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value.toLocal8Bit());
}
}  // namespace

class tst_ProgramFolder : public QObject {
  Q_OBJECT
 private slots:
  void decides_data();
  void decides();
  void perUserFolderLinksTheShippedFiles();
  void upgradeReachesTheUserAndKeepsTheirFiles();
  void olderCopiesAreTakenOver();
  void newSheetLayoutResetsThePositions();
  void failuresNameTheFolder();
  void requestOfTheProcess_data();
  void requestOfTheProcess();
  void commandLineOption_data();
  void commandLineOption();
  void readOnlyFolderIsReported();
  void userDatabaseStaysPrivateAfterAFullDisk();
};

void tst_ProgramFolder::decides_data() {
  // Each row gives whether a folder is named, whether a VOXA_32.MDB lies beside the executable,
  // and the kind that must be chosen.
  QTest::addColumn<bool>("name");
  QTest::addColumn<bool>("dataBesideExe");
  QTest::addColumn<int>("kind");
  QTest::newRow("named wins over the executable's folder") << true << true << int(ProgramFolderKind::Named);
  QTest::newRow("build tree or USB copy") << false << true << int(ProgramFolderKind::BesideExecutable);
  QTest::newRow("installed program") << false << false << int(ProgramFolderKind::PerUser);
}

void tst_ProgramFolder::decides() {
  QFETCH(bool, name);
  QFETCH(bool, dataBesideExe);
  QFETCH(int, kind);
  Layout l;
  // These bytes are not a database; the decision still succeeds with them.
  if (dataBesideExe) Put(l.exe + "/VOXA_32.MDB", "beside");
  auto choice = DecideProgramFolder(l.Request(name ? l.named : QString()));
  QVERIFY2(choice.ok(), choice.ok() ? "" : qPrintable(choice.error().message));
  QCOMPARE(int(choice->kind), kind);
  // For example, no name but a file beside the executable expects l.exe; neither of the two
  // expects l.perUser.
  const QString expected = name ? l.named : dataBesideExe ? l.exe : l.perUser;
  QCOMPARE(choice->path, expected);
  // Only the per-user folder is created or filled.
  QCOMPARE(QFileInfo::exists(l.perUser), kind == int(ProgramFolderKind::PerUser));
  // Files are linked only when the per-user folder is filled.
  QCOMPARE(choice->linked.isEmpty(), kind != int(ProgramFolderKind::PerUser));
  // For a per-user folder the shipped files are in the installed folder; otherwise they are in the
  // chosen folder itself.
  QCOMPARE(choice->shippedDir, kind == int(ProgramFolderKind::PerUser) ? l.installed : expected);
}

void tst_ProgramFolder::perUserFolderLinksTheShippedFiles() {
  Layout l;
  auto choice = DecideProgramFolder(l.Request());
  QVERIFY2(choice.ok(), choice.ok() ? "" : qPrintable(choice.error().message));
  QStringList linked = choice->linked;
  // Sorted so the test does not depend on the order in which files were linked; files in
  // subfolders are named by their relative path.
  linked.sort();
  // The demo clients are no program file: they are copied into a data folder when asked for.
  QCOMPARE(linked, (QStringList{"VOXA_32.MDB", "voices/en.txt", "voxab.txt"}));
  QVERIFY(choice->notes.isEmpty());
  for (const QString& name : linked)
    QVERIFY2(LinksTo(l.perUser + "/" + name, l.installed + "/" + name), qPrintable(name));
  QCOMPARE(ReadFileBytes(l.perUser + "/voices/en.txt"), QByteArray("shipped voice"));
  QVERIFY(!QFileInfo::exists(l.perUser + "/demo"));
  // The sheet positions are the user's own, first copied from the shipped table.
  QVERIFY(QFileInfo(l.perUser + "/" + kUserProgramDbFileName).isFile());
  // 145 is the shipped first-row x, now read from the user's own copy.
  QCOMPARE(FirstX(l.perUser), QVariant(145));
  auto db = ProgramDb::Open(l.perUser + "/VOXA_32.MDB");
  QVERIFY(db.ok());
  auto shipped = ProgramDb::Open(l.installed + "/VOXA_32.MDB");
  QVERIFY(shipped.ok());
  QCOMPARE((*db)->TableNames(), (*shipped)->TableNames());
  // Reports about clients are written here: nobody else may look in.
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(l.perUser).constData(), &st), 0);
  // The folder is owner-only (rwx), and the user's database is owner read and write.
  QCOMPARE(st.st_mode & 0777, 0700u);
  QCOMPARE(::stat(QFile::encodeName(l.perUser + "/" + kUserProgramDbFileName).constData(), &st), 0);
  QCOMPARE(st.st_mode & 0777, 0600u);
  QVERIFY(CheckProgramFolderWritable(l.perUser).ok());

  // A second start links nothing, and makes private again a database an older start left
  // with the umask's mode.
  const QByteArray userDb = QFile::encodeName(l.perUser + "/" + kUserProgramDbFileName);
  // Makes the database readable by others, as an older start may have left it, so the second start
  // must make it private again.
  QCOMPARE(::chmod(userDb.constData(), 0644), 0);
  auto again = DecideProgramFolder(l.Request());
  QVERIFY(again.ok());
  QVERIFY(again->linked.isEmpty());
  QVERIFY(again->notes.isEmpty());
  QCOMPARE(::stat(userDb.constData(), &st), 0);
  QCOMPARE(st.st_mode & 0777, 0600u);
}

void tst_ProgramFolder::upgradeReachesTheUserAndKeepsTheirFiles() {
  Layout l;
  QVERIFY(DecideProgramFolder(l.Request()).ok());
  const QByteArray shippedDb = ReadFileBytes(l.installed + "/VOXA_32.MDB");
  // Stands for the user's reading storing a position before the upgrade.
  SetFirstX(l.perUser, 151);
  Put(l.perUser + "/VOXA.ini", "[Settings]\r\nSecretCode=hash\r\n");
  Put(l.perUser + "/REPORT.PRN", "last report");
  // The positions went to the user's database, never to the shipped one.
  QCOMPARE(ReadFileBytes(l.installed + "/VOXA_32.MDB"), shippedDb);
  QCOMPARE(FirstX(l.installed), QVariant(145));
  QCOMPARE(FirstX(l.perUser), QVariant(151));

  // The next release: a corrected text, a new file, a file it no longer ships.
  Put(l.installed + "/voxab.txt", "corrected tables");
  Put(l.installed + "/VOXAAL.TXT", "new narrative");
  QVERIFY(QFile::remove(l.installed + "/voices/en.txt"));
  auto choice = DecideProgramFolder(l.Request());
  QVERIFY(choice.ok());
  // Only the newly shipped file is linked; nothing already linked is reported.
  QCOMPARE(choice->linked, QStringList{"VOXAAL.TXT"});
  QVERIFY(choice->notes.isEmpty());
  QCOMPARE(ReadFileBytes(l.perUser + "/voxab.txt"), QByteArray("corrected tables"));
  QCOMPARE(ReadFileBytes(l.perUser + "/VOXAAL.TXT"), QByteArray("new narrative"));
  // The folder must not keep a link to the file that is no longer shipped.
  QVERIFY(!QFileInfo(l.perUser + "/voices/en.txt").isSymLink());
  QCOMPARE(ReadFileBytes(l.perUser + "/VOXA.ini"), QByteArray("[Settings]\r\nSecretCode=hash\r\n"));
  QCOMPARE(ReadFileBytes(l.perUser + "/REPORT.PRN"), QByteArray("last report"));
  // The stored position outlives the upgrade.
  QCOMPARE(FirstX(l.perUser), QVariant(151));
}

void tst_ProgramFolder::olderCopiesAreTakenOver() {
  Layout l;
  // What an older release left: a copy of every shipped file, positions stored in the copy.
  QDir().mkpath(l.perUser);
  // A real copy, not a link, as an older release left it.
  QVERIFY(QFile::copy(l.installed + "/VOXA_32.MDB", l.perUser + "/VOXA_32.MDB"));
  SetFirstX(l.perUser, 160);
  Put(l.perUser + "/voxab.txt", "tables of the older release");
  Put(l.perUser + "/VOXA.ini", "[Path]\r\nFilePath=/srv/clients\r\n");

  auto choice = DecideProgramFolder(l.Request());
  QVERIFY2(choice.ok(), choice.ok() ? "" : qPrintable(choice.error().message));
  // voices/en.txt had no copy, so it is linked as new; the two copies (VOXA_32.MDB and voxab.txt)
  // are counted in the note instead.
  QCOMPARE(choice->linked, QStringList{"voices/en.txt"});
  QCOMPARE(choice->notes,
           QStringList{QString("Copies of 2 shipped files were replaced by links to '%1'.").arg(l.installed)});
  QVERIFY(LinksTo(l.perUser + "/VOXA_32.MDB", l.installed + "/VOXA_32.MDB"));
  QCOMPARE(ReadFileBytes(l.perUser + "/voxab.txt"), QByteArray("shipped tables"));
  // The position stored in the old copy, 160, is carried into the user's database before the copy
  // is replaced by a link.
  QCOMPARE(FirstX(l.perUser), QVariant(160));
  // VOXA.ini is no shipped file, so it stays as the user left it.
  QCOMPARE(ReadFileBytes(l.perUser + "/VOXA.ini"), QByteArray("[Path]\r\nFilePath=/srv/clients\r\n"));
}

void tst_ProgramFolder::newSheetLayoutResetsThePositions() {
  Layout l;
  QVERIFY(DecideProgramFolder(l.Request()).ok());
  SetFirstX(l.perUser, 151);
  // A release with another sheet: positions found on the old one no longer fit. (The shipped
  // database is replaced as a package upgrade does, not written through the user's link.)
  const QString next = l.root.filePath("next.MDB");
  QVERIFY(QFile::copy(l.installed + "/VOXA_32.MDB", next));
  {
    auto db = ProgramDb::Open(next);
    QVERIFY(db.ok());
    auto rs = (*db)->OpenRecordset("ScanItem");
    QVERIFY(rs.ok());
    // Changes the first row's r and x; the changed r is the new layout, and x = 146 is the
    // position that must replace the user's 151.
    QVERIFY((*rs)->Update({{"r", 431.5}, {"x", 146}}).ok());
  }
  QVERIFY(QFile::remove(l.installed + "/VOXA_32.MDB"));
  QVERIFY(QFile::rename(next, l.installed + "/VOXA_32.MDB"));

  auto choice = DecideProgramFolder(l.Request());
  QVERIFY(choice.ok());
  QCOMPARE(choice->notes, QStringList{"This release changed the table \"ScanItem\": the user's copy was replaced by "
                                      "the shipped one."});
  QCOMPARE(FirstX(l.perUser), QVariant(146));
  // Said once: the next start keeps what the user's reading stores from now on.
  SetFirstX(l.perUser, 152);
  auto again = DecideProgramFolder(l.Request());
  QVERIFY(again.ok());
  QVERIFY(again->notes.isEmpty());
  QCOMPARE(FirstX(l.perUser), QVariant(152));
}

void tst_ProgramFolder::failuresNameTheFolder() {
  Layout l;
  // A named folder that does not exist fails, and the message names both the path and the option
  // that named it.
  auto missing = DecideProgramFolder(l.Request(l.root.filePath("no/such/stick")));
  QVERIFY(!missing.ok());
  QCOMPARE(missing.error().message,
           QString("The program folder '%1' (--program-dir) was not found.").arg(l.root.filePath("no/such/stick")));

  // The data home is a file, so the folder cannot be made.
  Put(l.root.filePath("home/.local/share"), "not a folder");
  auto blocked = DecideProgramFolder(l.Request());
  QVERIFY(!blocked.ok());
  QCOMPARE(blocked.error().message, QString("Cannot create the program folder '%1': Not a directory").arg(l.perUser));

  // Nothing installed and nothing beside the executable.
  QVERIFY(QDir(l.installed).removeRecursively());
  auto nothing = DecideProgramFolder(l.Request());
  QVERIFY(!nothing.ok());
  QVERIFY(nothing.error().message.contains(l.installed));
}

void tst_ProgramFolder::requestOfTheProcess_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("env");
  QTest::addColumn<QString>("xdg");
  QTest::addColumn<QString>("named");
  QTest::addColumn<QString>("namedBy");
  QTest::addColumn<QString>("perUser");
  QTest::newRow("defaults") << "" << QString() << QString() << ""
                            << ""
                            << "HOME/.local/share/VOXA";
  QTest::newRow("XDG data home") << "" << QString() << "/xdg/data"
                                 << ""
                                 << ""
                                 << "/xdg/data/VOXA";
  // A relative XDG_DATA_HOME is not used, so the default under HOME applies.
  QTest::newRow("relative XDG value is ignored") << "" << QString() << "rel"
                                                 << ""
                                                 << ""
                                                 << "HOME/.local/share/VOXA";
  QTest::newRow("environment") << ""
                               << "/env/dir" << QString() << "/env/dir"
                               << "VOXA_PROGRAM_DIR"
                               << "HOME/.local/share/VOXA";
  QTest::newRow("option beats environment") << "/opt/dir"
                                            << "/env/dir" << QString() << "/opt/dir"
                                            << "--program-dir"
                                            << "HOME/.local/share/VOXA";
}

void tst_ProgramFolder::requestOfTheProcess() {
  QFETCH(QString, option);
  QFETCH(QString, env);
  QFETCH(QString, xdg);
  QFETCH(QString, named);
  QFETCH(QString, namedBy);
  QFETCH(QString, perUser);
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // Restores HOME and removes both variables even when a check returns early, so later rows and
  // tests start clean.
  auto restore = qScopeGuard([&] {
    qputenv("HOME", oldHome);
    qunsetenv("VOXA_PROGRAM_DIR");
    qunsetenv("XDG_DATA_HOME");
  });
  qputenv("HOME", QFile::encodeName(home.path()));
  SetEnv("VOXA_PROGRAM_DIR", env);
  SetEnv("XDG_DATA_HOME", xdg);
  const ProgramFolderRequest r = ProgramFolderRequestFor(option);
  QCOMPARE(r.named, named);
  QCOMPARE(r.namedBy, namedBy);
  QCOMPARE(r.perUserDir, QString(perUser).replace("HOME", home.path()));
  // Both folders derive from the running test binary: the installed one is ../share/voxa, cleaned.
  QCOMPARE(r.executableDir, QCoreApplication::applicationDirPath());
  QCOMPARE(r.installedDir, QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/voxa"));
}

void tst_ProgramFolder::commandLineOption_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("ok");
  QTest::newRow("none") << QStringList{"voxa"} << "" << true;
  QTest::newRow("separate") << QStringList{"voxa", "--program-dir", "/p"} << "/p" << true;
  // Other arguments are passed over, and in the joined form the value keeps its space.
  QTest::newRow("joined") << QStringList{"voxa", "-style", "fusion", "--program-dir=/p q"} << "/p q" << true;
  QTest::newRow("no value") << QStringList{"voxa", "--program-dir"} << "" << false;
  // The first argument is the program name and is never read as an option.
  QTest::newRow("program name is no option") << QStringList{"--program-dir"} << "" << true;
}

void tst_ProgramFolder::commandLineOption() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, value);
  QFETCH(bool, ok);
  auto r = ProgramDirArgument(arguments);
  QCOMPARE(r.ok(), ok);
  if (ok)
    QCOMPARE(*r, value);
  else
    QCOMPARE(r.error().message, QString("--program-dir needs the folder to use as program folder."));
}

// Root ignores permission bits, so the read-only folder is a real read-only mount.
void tst_ProgramFolder::readOnlyFolderIsReported() {
  QTemporaryDir dir;
  const QByteArray mountPoint = QFile::encodeName(dir.path());
  // Mounting needs privileges the test may lack, so it is skipped rather than failed.
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
    QSKIP("this machine does not allow mounting a file system for the test");
  // Lazy detach, so the unmount succeeds even if something still holds the mount.
  auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
  Put(dir.filePath("VOXA_32.MDB"), "db");
  // Writable before the remount, so the failure below comes from the mount being read-only.
  QVERIFY(CheckProgramFolderWritable(dir.path()).ok());
  QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const Status s = CheckProgramFolderWritable(dir.path());
  QVERIFY(!s.ok());
  QCOMPARE(s.error().message, QString("The program folder '%1' cannot be written (Read-only file system). Settings, "
                                      "reports and scanned sheets cannot be saved until it can: make it writable, or "
                                      "start with --program-dir naming a folder that is.")
                                  .arg(dir.path()));
}

// A first start on a full disk fails, naming the user's database; the start after space was
// made finds the file that attempt left and must still end with it private.
void tst_ProgramFolder::userDatabaseStaysPrivateAfterAFullDisk() {
  // perUser lies under home, so everything the first start creates lands in the small tmpfs
  // mounted there.
  Layout l;
  const QString home = l.root.filePath("home");
  QVERIFY(QDir().mkpath(home));
  const QByteArray mountPoint = QFile::encodeName(home);
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=8k") != 0)
    QSKIP("this machine does not allow mounting a file system for the test");
  auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
  // With umask 022, new files get 0644 unless the program sets their mode itself.
  const mode_t oldMask = ::umask(022);
  auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
  const QString userDb = l.perUser + "/" + kUserProgramDbFileName;

  auto full = DecideProgramFolder(l.Request());
  QVERIFY(!full.ok());
  QVERIFY2(full.error().message.contains(userDb), qPrintable(full.error().message));
  // The remount grows the tmpfs to 1 MB without unmounting it, so the file left by the failed
  // attempt is still there.
  QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT, "size=1m"), 0);
  auto choice = DecideProgramFolder(l.Request());
  QVERIFY2(choice.ok(), choice.ok() ? "" : qPrintable(choice.error().message));
  QCOMPARE(FirstX(l.perUser), QVariant(145));
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(userDb).constData(), &st), 0);
  QCOMPARE(st.st_mode & 0777, 0600u);
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_ProgramFolder.moc"
