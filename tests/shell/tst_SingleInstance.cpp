// Two real starts of the program: the second brings the first to the front and ends.
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "common/Fixtures.h"
#include "common/RunProgram.h"
#include "shell/SingleInstance.h"

using namespace voxa;

// Holds one slot that starts the built program twice as separate processes, so the single-instance
// check is tested across real process boundaries.
class tst_SingleInstance : public QObject {
  Q_OBJECT
 private slots:
  void secondStartRaisesFirstAndEnds();
};

// Copies the built program into a fresh program folder whose VOXA.ini points at a temporary data
// folder. It then waits until the first process answers on the single-instance key and has set up
// its data file. Finally it starts a second process and expects it to end with code 0 while the
// first reports being raised and keeps running.
void tst_SingleInstance::secondStartRaisesFirstAndEnds() {
  {
    // If something already answers on the default key, the second start below would reach that
    // program instead of the copy started here, so the test is skipped.
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::DefaultKey());
    if (probe.waitForConnected(200)) QSKIP("a VOXA program is already running for this user");
  }
  ProgramFolder program;
  QTemporaryDir data;
  const QString exe = program.File("voxa");
  QVERIFY(QFile::copy(QDir(BuiltProgramDir()).filePath("voxa"), exe));
  QFile ini(program.File("VOXA.ini"));
  QVERIFY(ini.open(QIODevice::WriteOnly));
  ini.write("[Path]\r\nFilePath=" + data.path().toUtf8() + "\r\n");
  ini.close();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets both processes open their windows without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess first;
  first.setProcessEnvironment(env);
  // Merged channels let readAll at the end see the first process's standard error as well as its
  // output.
  first.setProcessChannelMode(QProcess::MergedChannels);
  first.start(exe, {});
  QVERIFY(first.waitForStarted());
  // A failing QVERIFY returns from the test at once, so the guard is what kills the first process
  // on every way out.
  auto stop = qScopeGuard([&] {
    first.kill();
    first.waitForFinished();
  });
  // The lambda runs again on each retry with a new socket, giving each try 100 ms and the whole
  // wait 15 s.
  QTRY_VERIFY_WITH_TIMEOUT(
      [] {
        QLocalSocket s;
        s.connectToServer(SingleInstance::DefaultKey());
        return s.waitForConnected(100);
      }(),
      15000);
  // The first start has set itself up on the data folder.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(data.path()).filePath("DATA401.VOX")), 15000);

  const ProgramRun second = RunProgram(exe, {}, 15000, env);
  QVERIFY2(!second.crashed, qPrintable(second.err));
  QCOMPARE(second.exitCode, 0);
  QByteArray firstOutput;
  // readAll empties the buffer, so output is gathered across retries; otherwise a message split
  // over two reads would never be matched.
  QTRY_VERIFY_WITH_TIMEOUT((firstOutput += first.readAll()).contains("brought to the front"), 5000);
  // A still-running first process shows the second only signalled it and did not take over or end
  // it.
  QCOMPARE(first.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
