// Every writer of client data, reached the way the program reaches it: a file it creates is
// private whatever the umask, an existing file keeps its mode, and whatever sits at its
// temporary name (a FIFO, a link) is neither opened nor followed.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "base/ClientFile.h"
#include "base/ClientStore.h"
#include "base/Clock.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "base/ProgramDb.h"
#include "common/CoreFixtures.h"
#include "common/RunProgram.h"
#include "printing/ReportPages.h"
#include "printing/ReportPainter.h"
#include "scan/ScannedSheet.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {

const QStringList kWriters = {"client file", "damaged copy", "settings", "report file", "report copies (voxa-cli)",
                              "PDF file",    "scanned image"};

struct Written {
  QString target;
  Status status;
};

int ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs `writer` in `dir`; `beforeWrite` is handed the temporary name beside the target once
// everything else is in place, just before the write.
Written RunWriter(const QString& writer, const QString& dir, const std::function<void(const QString&)>& beforeWrite) {
  const QDir folder(dir);
  Written w;
  if (writer == "client file") {
    ClientStore store;
    store.SetDataFolder(dir);
    if (!store.LoadClientFile().ok()) return {{}, MakeError("load")};  // creates the file when missing
    w.target = ClientFile::PathIn(dir);
    beforeWrite(TemporaryFileFor(w.target));
    w.status = ClientFile::WriteRecord(dir, 1, SampleClient("Ann Bell"));
  } else if (writer == "damaged copy") {
    const QString clientFile = ClientFile::PathIn(dir);
    if (!QFile::exists(clientFile)) {
      WriteClientFile(dir, {SampleClient("Ann Bell")});
      QFile f(clientFile);
      if (!f.open(QIODevice::Append) || f.write("half a rec") != 10) return {{}, MakeError("damage")};
      f.close();
      ::chmod(QFile::encodeName(clientFile).constData(), 0600);
    }
    w.target = ClientFile::DamagedCopyPath(dir);
    beforeWrite(TemporaryFileFor(w.target));
    w.status = ClientFile::WriteRecord(dir, 1, SampleClient("Cy Dunn"));
  } else if (writer == "settings") {
    w.target = folder.filePath("VOXA.ini");
    beforeWrite(TemporaryFileFor(w.target));
    w.status = IniFile(w.target).Write("Path", "FilePath", "/data");
  } else if (writer == "report file") {
    w.target = folder.filePath("REPORT.PRN");
    beforeWrite(TemporaryFileFor(w.target));
    w.status = WriteReportFile(w.target, "A report line\r\n");
  } else if (writer == "report copies (voxa-cli)") {
    const QString data = folder.filePath("clients");
    QDir().mkpath(data);
    if (!QFile::exists(ClientFile::PathIn(data))) WriteClientFile(data, {SampleClient("Ann Bell")});
    w.target = folder.filePath("REPORT01.PRN");
    beforeWrite(TemporaryFileFor(w.target));
    const ProgramRun run =
        RunCli({"report", "--program-dir", BuiltProgramDir(), "--data-dir", data, "--all", "--out-dir", dir}, 20000);
    if (run.exitCode != 0) w.status = MakeError(run.err);
  } else if (writer == "PDF file") {
    w.target = folder.filePath("report.pdf");
    beforeWrite(TemporaryFileFor(w.target));
    w.status = SaveReportPdf(w.target, SplitReportPages("A report line\r\n"));
  } else if (writer == "scanned image") {
    // The images are kept whatever the page holds; a blank page is enough.
    ProgramFolder program;
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    if (!db) return {{}, db.error()};
    QImage page(850, 1400, QImage::Format_RGB32);
    page.fill(Qt::white);
    w.target = folder.filePath(kRawImageFile);
    beforeWrite(TemporaryFileFor(w.target));
    SystemClock clock;
    (void)ReadScannedPage(page, dir, **db, clock);
  }
  return w;
}

void AddWriterRows() {
  QTest::addColumn<QString>("writer");
  QTest::addColumn<int>("mask");
  for (const QString& writer : kWriters) QTest::newRow(qPrintable(writer)) << writer << 022;
  // A umask that takes nothing away: the PDF file is still its owner's alone.
  QTest::newRow("PDF file, umask 000") << QString("PDF file") << 0;
}

}  // namespace

class tst_PrivateFiles : public QObject {
  Q_OBJECT
 private slots:
  void newFilesArePrivate_data() { AddWriterRows(); }
  void newFilesArePrivate();
  void plantedTemporaryIsNeverOpened_data();
  void plantedTemporaryIsNeverOpened();
  void damagedCopyKeepsTheClientFileMode_data();
  void damagedCopyKeepsTheClientFileMode();
};

void tst_PrivateFiles::newFilesArePrivate() {
  QFETCH(QString, writer);
  QFETCH(int, mask);
  QTemporaryDir dir;
  const mode_t oldMask = ::umask(mode_t(mask));
  const Written first = RunWriter(writer, dir.path(), [](const QString&) {});
  const int created = ModeOf(first.target);
  // A file that is there keeps the mode it has.
  ::chmod(QFile::encodeName(first.target).constData(), 0640);
  const Written second = RunWriter(writer, dir.path(), [](const QString&) {});
  const int kept = ModeOf(second.target);
  ::umask(oldMask);
  QVERIFY2(first.status.ok(), qPrintable(first.status.ok() ? QString() : first.status.error().message));
  QVERIFY2(second.status.ok(), qPrintable(second.status.ok() ? QString() : second.status.error().message));
  QCOMPARE(QString::number(created, 8), QString("600"));
  QCOMPARE(QString::number(kept, 8), QString("640"));
}

void tst_PrivateFiles::plantedTemporaryIsNeverOpened_data() {
  QTest::addColumn<QString>("writer");
  QTest::addColumn<QString>("planted");
  for (const QString& writer : kWriters)
    for (const char* planted : {"FIFO", "dangling link", "link to a file"})
      QTest::newRow(qPrintable(writer + ", " + planted)) << writer << QString(planted);
}

// A FIFO would block the write for ever (the window stops painting); a link would carry the
// client data to wherever it points, and be renamed over the file.
void tst_PrivateFiles::plantedTemporaryIsNeverOpened() {
  QFETCH(QString, writer);
  QFETCH(QString, planted);
  QTemporaryDir dir, elsewhere;
  const QString victim = elsewhere.filePath("victim");
  if (planted == "link to a file") {
    QFile f(victim);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("someone else's file\n");
    f.close();
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0644) == 0);
  }
  QString tmp;
  const Written w = RunWriter(writer, dir.path(), [&](const QString& name) {
    tmp = name;
    const QByteArray native = QFile::encodeName(name);
    if (planted == "FIFO")
      QVERIFY(::mkfifo(native.constData(), 0600) == 0);
    else
      QVERIFY(::symlink(QFile::encodeName(victim).constData(), native.constData()) == 0);
  });
  QVERIFY2(w.status.ok(), qPrintable(w.status.ok() ? QString() : w.status.error().message));
  // The write went to the file itself, and nothing is left at the temporary name.
  const QFileInfo target(w.target);
  QVERIFY(!target.isSymLink());
  QVERIFY(target.isFile());
  QVERIFY(target.size() > 0);
  QVERIFY(!QFileInfo(tmp).exists() && !QFileInfo(tmp).isSymLink());
  if (planted == "dangling link") {
    QVERIFY(!QFileInfo::exists(victim));
  } else if (planted == "link to a file") {
    QCOMPARE(ReadFileBytes(victim), QByteArray("someone else's file\n"));
    QCOMPARE(ModeOf(victim), 0644);
  }
}

void tst_PrivateFiles::damagedCopyKeepsTheClientFileMode_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("0600") << 0600;
  QTest::newRow("0640") << 0640;
}

void tst_PrivateFiles::damagedCopyKeepsTheClientFileMode() {
  QFETCH(int, mode);
  QTemporaryDir dir;
  const mode_t oldMask = ::umask(022);
  (void)RunWriter("damaged copy", dir.path(), [&](const QString&) {
    ::chmod(QFile::encodeName(ClientFile::PathIn(dir.path())).constData(), mode_t(mode));
  });
  ::umask(oldMask);
  QCOMPARE(ModeOf(ClientFile::DamagedCopyPath(dir.path())), mode);
  QCOMPARE(ModeOf(ClientFile::PathIn(dir.path())), mode);
}

QTEST_MAIN(tst_PrivateFiles)
#include "tst_PrivateFiles.moc"
