// The reports of the demo clients, byte for byte as stored: any change to the report writer,
// the scoring or the sample texts shows here as a difference to look at.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "common/CoreFixtures.h"
#include "common/RunProgram.h"

using namespace voxa;

class tst_GoldenReports : public QObject {
  Q_OBJECT
 private slots:
  // Adds fifteen rows, one for each of the five demo clients under each of options 0, 1 and 2, and
  // each row has a stored golden file named client<N>-option<M>.PRN.
  void demoReports_data();
  void demoReports();
  void allReportsInOneRun();
};

void tst_GoldenReports::demoReports_data() {
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("option");
  for (int client = 1; client <= 5; ++client)
    for (int option = 0; option <= 2; ++option)
      QTest::addRow("client %d, option %d", client, option) << client << option;
}

void tst_GoldenReports::demoReports() {
  QFETCH(int, client);
  QFETCH(int, option);
  // The report goes into a temporary folder that is removed when the test ends, so a run never
  // writes over the golden files in the source tree.
  QTemporaryDir out;
  const QString written = out.filePath("REPORT.PRN");
  const ProgramRun run =
      RunCli({"report", "--program-dir", BuiltProgramDir(), "--data-dir", QDir(SourceDir()).filePath("data/demo"),
              "--client", QString::number(client), "--option", QString::number(option), "--out", written});
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  const QString golden =
      QDir(SourceDir()).filePath(QStringLiteral("tests/scoring/golden/client%1-option%2.PRN").arg(client).arg(option));
  const QByteArray expected = ReadFileBytes(golden);
  // An empty golden file fails here with its path named, so the byte comparison below never runs
  // against nothing.
  QVERIFY2(!expected.isEmpty(), qPrintable(golden));
  const QByteArray actual = ReadFileBytes(written);
  if (actual != expected) {
    // Counts the leading bytes the two files share. For "ABCD" against "ABXD" this stops at 2;
    // when one file is a prefix of the other, it stops at the shorter length.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    QFAIL(qPrintable(QStringLiteral("%1 differs from the report from byte %2 on").arg(golden).arg(at)));
  }
}

// One process for every client gives the same bytes as one run per client.
void tst_GoldenReports::allReportsInOneRun() {
  QTemporaryDir out;
  // With --all and --out-dir, one process writes a report for every client into the folder, all
  // with option 2.
  const ProgramRun run = RunCli({"report", "--all", "--program-dir", BuiltProgramDir(), "--data-dir",
                                 QDir(SourceDir()).filePath("data/demo"), "--option", "2", "--out-dir", out.path()});
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  // Exactly five files are expected, so a stray or missing report fails here before the byte
  // checks.
  QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 5);
  for (int client = 1; client <= 5; ++client)
    QCOMPARE(ReadFileBytes(out.filePath(QStringLiteral("REPORT%1.PRN").arg(client, 2, 10, QChar('0')))),
             ReadFileBytes(
                 QDir(SourceDir()).filePath(QStringLiteral("tests/scoring/golden/client%1-option2.PRN").arg(client))));
}

QTEST_GUILESS_MAIN(tst_GoldenReports)
#include "tst_GoldenReports.moc"
