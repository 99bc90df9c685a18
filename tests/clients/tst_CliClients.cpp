// voxa-cli clients on real client files.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "base/ClientFile.h"
#include "common/CoreFixtures.h"
#include "common/RunProgram.h"

using namespace voxa;

class tst_CliClients : public QObject {
  Q_OBJECT
 private slots:
  void listsEveryClientAsJson();
  void errors_data();
  void errors();
};

void tst_CliClients::listsEveryClientAsJson() {
  QTemporaryDir dir;
  // The second client has a name with letters outside ASCII and a 105-character response string
  // (100 twos then "43210"), so its JSON line must carry both unchanged; the SSN and date of birth
  // checked below are the values the test expects SampleClient to fill in.
  ClientRecord second = SampleClient(QString::fromUtf8("Zoë Ibáñez"), QString(100, '2') + "43210");
  WriteClientFile(dir.path(), {SampleClient("Ann"), second});
  const ProgramRun run = RunCli({"clients", "--data-dir", dir.path()});
  QCOMPARE(run.exitCode, 0);
  // Each client is one JSON object on its own line, with empty lines dropped, so lines[1] is the
  // second client and reports slot 2.
  const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 2);
  const QJsonObject o = QJsonDocument::fromJson(lines[1].toUtf8()).object();
  QCOMPARE(o["slot"].toInt(), 2);
  QCOMPARE(o["name"].toString(), QString::fromUtf8("Zoë Ibáñez"));
  QCOMPARE(o["ssn"].toString(), QString("123-45-6789"));
  QCOMPARE(o["dob"].toString(), QString("04/15/2011"));
  QCOMPARE(o["responses"].toString(), QString(100, '2') + "43210");
  QCOMPARE(o["nameDeleted"].toString(), QString("0"));
}

// Exit code 1 marks a folder or file that cannot be read and 2 a bad command line; each row names
// a piece of text that stderr must contain.
void tst_CliClients::errors_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("damage");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  QTest::newRow("missing folder") << QStringList{"clients", "--data-dir", "/no/such/voxa"} << false << 1
                                  << "/no/such/voxa";
  // The "@" argument is replaced with the temporary folder's path in errors(), after a valid
  // client file with extra bytes appended has been written there.
  QTest::newRow("damaged file") << QStringList{"clients", "--data-dir", "@"} << true << 1 << "damaged";
  QTest::newRow("no folder given") << QStringList{"clients"} << false << 2 << "--data-dir";
  QTest::newRow("unknown option") << QStringList{"clients", "--data", "x"} << false << 2 << "--data";
}

void tst_CliClients::errors() {
  QFETCH(QStringList, args);
  QFETCH(bool, damage);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  QTemporaryDir dir;
  // A client file that was valid gets extra bytes appended, and the command is expected to refuse
  // it as damaged.
  if (damage) {
    WriteClientFile(dir.path(), {SampleClient("Ann")});
    QFile f(ClientFile::PathIn(dir.path()));
    QVERIFY(f.open(QIODevice::Append));
    f.write("tail");
  }
  args.replaceInStrings("@", dir.path());
  const ProgramRun run = RunCli(args);
  QCOMPARE(run.exitCode, exitCode);
  QVERIFY2(run.err.contains(message), qPrintable(run.err));
  // No error case writes anything to stdout, so a script that reads the JSON lines sees no partial
  // output.
  QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CliClients)
#include "tst_CliClients.moc"
