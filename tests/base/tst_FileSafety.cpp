// Client data on disk stays private and whole: the file keeps its mode and its link, a copy
// left by a killed write is removed, special files are refused at once, a full disk is
// reported and leaves the old file as it was.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "base/ClientFile.h"
#include "base/ClientStore.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "common/CoreFixtures.h"

using namespace voxa;

namespace {
// The client file's path inside a temporary folder.
QString PathOf(const QTemporaryDir& dir) { return ClientFile::PathIn(dir.path()); }

// Writes slot 1 again with a new name through the store, as every window does.
Status RewriteFirst(const QString& folder) {
  ClientStore store;
  store.SetDataFolder(folder);
  // A failed load becomes a plain "load" error so that the caller just sees a failed Status.
  if (Status s = store.LoadClientFile().ok() ? Status() : MakeError("load"); !s) return s;
  store.Slot(1).Set(ClientField::Name, "Changed Name");
  return store.WriteClientRecord(1);
}
}  // namespace

class tst_FileSafety : public QObject {
  Q_OBJECT
 private slots:
  void writeKeepsMode();
  void leftOverTemporaryIsRemoved_data();
  void leftOverTemporaryIsRemoved();
  void linkStaysALink();
  void specialFilesAreRefusedAtOnce();
  void fullDiskKeepsOldFiles();
  void killedWritesLeaveOldOrNew();
};

// The 0600 set here must come through a rewrite unchanged, and the new name must start the file,
// since slot 1 begins with the name.
void tst_FileSafety::writeKeepsMode() {
  QTemporaryDir dir;
  WriteClientFile(dir.path(), {SampleClient("Ann Bell")});
  QVERIFY(::chmod(QFile::encodeName(PathOf(dir)).constData(), 0600) == 0);
  QVERIFY(RewriteFirst(dir.path()).ok());
  struct stat st {};
  QVERIFY(::stat(QFile::encodeName(PathOf(dir)).constData(), &st) == 0);
  QCOMPARE(int(st.st_mode & 0777), 0600);
  QVERIFY(ReadFileBytes(PathOf(dir)).startsWith("Changed Name"));
}

void tst_FileSafety::leftOverTemporaryIsRemoved_data() {
  QTest::addColumn<QString>("left");
  QTest::newRow("copy") << "copy";
  QTest::newRow("FIFO") << "FIFO";
  QTest::newRow("dangling link") << "dangling link";
}

// Each row puts something at the temporary name before a load: a record copy, a FIFO or a link to
// a missing path. The load must read only the real file (one client, Ann Bell), remove what it
// found and not create the link's target.
void tst_FileSafety::leftOverTemporaryIsRemoved() {
  QFETCH(QString, left);
  QTemporaryDir dir, elsewhere;
  WriteClientFile(dir.path(), {SampleClient("Ann Bell")});
  QFile tmp(TemporaryFileFor(PathOf(dir)));
  const QByteArray native = QFile::encodeName(tmp.fileName());
  if (left == "copy") {
    QVERIFY(tmp.open(QIODevice::WriteOnly));
    tmp.write(SampleClient("Left Over").bytes());
    tmp.close();
  } else if (left == "FIFO") {
    QVERIFY(::mkfifo(native.constData(), 0600) == 0);
  } else {
    QVERIFY(::symlink(QFile::encodeName(elsewhere.filePath("gone")).constData(), native.constData()) == 0);
  }
  ClientStore store;
  store.SetDataFolder(dir.path());
  QVERIFY(store.LoadClientFile().ok());
  QCOMPARE(store.ClientCount, qint16(1));
  QCOMPARE(store.Slot(1).Trimmed(ClientField::Name), QString("Ann Bell"));
  struct stat st {};
  // lstat rather than stat, so that a dangling link still counts as present.
  QVERIFY(::lstat(native.constData(), &st) != 0);
  QVERIFY(!QFile::exists(elsewhere.filePath("gone")));
}

// The client file is a link into another folder; after the rewrite it must still be a link, the
// change must be in the target, and the folder must hold only the link.
void tst_FileSafety::linkStaysALink() {
  QTemporaryDir dir, target;
  WriteClientFile(target.path(), {SampleClient("Ann Bell")});
  QVERIFY(QFile::link(PathOf(target), PathOf(dir)));
  QVERIFY(RewriteFirst(dir.path()).ok());
  QVERIFY(QFileInfo(PathOf(dir)).isSymLink());
  QVERIFY(ReadFileBytes(PathOf(target)).startsWith("Changed Name"));
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size() == 1);
}

void tst_FileSafety::specialFilesAreRefusedAtOnce() {
  QTemporaryDir dir;
  // A FIFO stands where the client file should be, so opening it to read would wait for a writer.
  QVERIFY(::mkfifo(QFile::encodeName(PathOf(dir)).constData(), 0600) == 0);
  QElapsedTimer clock;
  clock.start();
  ClientStore store;
  store.SetDataFolder(dir.path());
  auto loaded = store.LoadClientFile();
  QVERIFY(!loaded.ok());
  QVERIFY2(loaded.error().message.contains("not a regular file"), qPrintable(loaded.error().message));
  // /dev/zero never ends, so a whole-file read of it must be refused; a folder gets a message of
  // its own.
  auto zero = ReadWholeFile("/dev/zero");
  QVERIFY(!zero.ok());
  auto folder = ReadWholeFile(dir.path());
  QVERIFY(!folder.ok() && folder.error().message.contains("it is a folder"));
}

void tst_FileSafety::fullDiskKeepsOldFiles() {
  // A small tmpfs of our own, filled to the last byte.
  QTemporaryDir mountPoint;
  // Without root, or if the mount fails, the test is skipped.
  if (::geteuid() != 0 ||
      ::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
    QSKIP("mounting a small tmpfs needs root");
  const QString folder = mountPoint.path();
  WriteClientFile(folder, {SampleClient("Ann Bell")});
  const QString ini = QDir(folder).filePath("VOXA.ini");
  {
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Path]\r\nFilePath=/data\r\n");
  }
  const QString clientFile = ClientFile::PathIn(folder);
  const QByteArray clientsBefore = ReadFileBytes(clientFile);
  const QByteArray iniBefore = ReadFileBytes(ini);
  {
    QFile filler(QDir(folder).filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'x');
    // Unbuffered 1 KiB writes until one comes up short, leaving the 64k tmpfs with no free space.
    while (filler.write(block) == block.size()) {
    }
  }
  // Three writers try the full disk: a client record, an INI setting and a rebuildable report;
  // each must fail and name its file.
  const Status client = RewriteFirst(folder);
  const Status settings = IniFile(ini).Write("Options", "NumLockAlwaysOn", "False");
  const Status report = WriteFileAtomically(QDir(folder).filePath("REPORT.PRN"), QByteArray(2000, 'r'),
                                            "the report file", Durability::Rebuildable);
  const QByteArray clientsAfter = ReadFileBytes(clientFile);
  const QByteArray iniAfter = ReadFileBytes(ini);
  QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  // Unmounted before the checks below, so that a failing check still leaves no mount behind.
  QVERIFY(::umount(QFile::encodeName(folder).constData()) == 0);

  QVERIFY(!client.ok());
  QVERIFY2(client.error().message.contains("DATA401.VOX"), qPrintable(client.error().message));
  QVERIFY(!settings.ok());
  QVERIFY2(settings.error().message.contains("VOXA.ini"), qPrintable(settings.error().message));
  QVERIFY(!report.ok());
  QVERIFY2(report.error().message.contains("REPORT.PRN"), qPrintable(report.error().message));
  QCOMPARE(clientsAfter, clientsBefore);
  QCOMPARE(iniAfter, iniBefore);
  // The listing is sorted first, so the order compared is fixed.
  QCOMPARE(left, (QStringList{"DATA401.VOX", "VOXA.ini", "filler"}));  // no temporary copy left
}

namespace {
// Started with this flag and a folder, the test binary runs WriteLoop instead of the tests.
constexpr const char* kWriteLoop = "--write-loop";

// The child of the kill test: writes slot 1 with one name, then the other, until killed.
int WriteLoop(const QString& folder) {
  ClientStore store;
  store.SetDataFolder(folder);
  // Exit codes 2 and 3 mark a failed load or write; a kill gives CrashExit instead.
  if (!store.LoadClientFile()) return 2;
  for (int i = 0;; ++i) {
    store.Slot(1).Set(ClientField::Name, i % 2 ? "Writer B" : "Writer A");
    if (!store.WriteClientRecord(1)) return 3;
  }
}
}  // namespace

// A program killed at any moment of a write leaves the old file or the new one, never a mix,
// and its temporary copy goes at the next load.
void tst_FileSafety::killedWritesLeaveOldOrNew() {
  QTemporaryDir dir;
  WriteClientFile(dir.path(), {SampleClient("Ann Bell"), SampleClient("Cy Dunn"), SampleClient("Eve Fox")});
  // The exact file after writing "Writer A" and after "Writer B"; the child alternates those two
  // names, so any whole write leaves one of them.
  QByteArray versions[2];
  for (int v = 0; v < 2; ++v) {
    ClientStore store;
    store.SetDataFolder(dir.path());
    QVERIFY(store.LoadClientFile().ok());
    store.Slot(1).Set(ClientField::Name, v ? "Writer B" : "Writer A");
    QVERIFY(store.WriteClientRecord(1).ok());
    versions[v] = ReadFileBytes(PathOf(dir));
  }
  int leftOver = 0;
  for (int run = 0; run < 30; ++run) {
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {kWriteLoop, dir.path()});
    QVERIFY(writer.waitForStarted());
    // From 2000 µs up to 2000 + 29 × 700 = 22300 µs.
    QThread::usleep(2000 + run * 700);  // later each time, to land in every part of a write
    writer.kill();
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);  // still writing when killed
    const QByteArray left = ReadFileBytes(PathOf(dir));
    QVERIFY2(left == versions[0] || left == versions[1], qPrintable(QString("run %1").arg(run)));
    // A temporary copy may or may not remain after a kill; it is only counted, and the next load
    // must delete it.
    leftOver += QFile::exists(TemporaryFileFor(PathOf(dir)));
    ClientStore store;
    store.SetDataFolder(dir.path());
    QVERIFY(store.LoadClientFile().ok());
    QVERIFY(!QFile::exists(TemporaryFileFor(PathOf(dir))));
  }
  qInfo("%d of 30 kills left a temporary copy, removed at the next load", leftOver);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Three arguments: the program, the flag and the folder.
  if (argc == 3 && qstrcmp(argv[1], kWriteLoop) == 0) return WriteLoop(QString::fromLocal8Bit(argv[2]));
  tst_FileSafety test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_FileSafety.moc"
