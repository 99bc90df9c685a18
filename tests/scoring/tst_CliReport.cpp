// voxa-cli report and scores, run as a user runs them, against the program's own chain.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "common/CoreFixtures.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
struct Outcome {
  int exitCode;
  QString out, err;
};

Outcome Cli(const QStringList& args) {
  QProcess p;
  p.start(QDir(BuiltProgramDir()).filePath("voxa-cli"), args);
  if (!p.waitForFinished(60000)) return {-1, {}, "timed out"};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

struct Folders {
  ProgramFolder program;
  QTemporaryDir data;
  std::vector<ClientRecord> clients{
      SampleClient("First Client", QString(105, '1')),
      SampleClient(QString::fromUtf8("Carmen Núñez"), QString(60, '2').leftJustified(105, '1')),
      SampleClient("Third Client", QString(105, '0'))};
  Folders() { WriteClientFile(data.path(), clients); }
  QStringList Args(const QString& command) const {
    return {command, "--program-dir", program.path(), "--data-dir", data.path()};
  }
};
}  // namespace

class tst_CliReport : public QObject {
  Q_OBJECT
 private slots:
  void reportIsTheProgramsReport_data();
  void reportIsTheProgramsReport();
  void reportToFile();
  void scoresCsv();
  void scoresJson();
  void outsideTextIsWrittenSafely();
  void badArguments_data();
  void badArguments();
  void badDataFileWritesNoReport();
  void allReportsMakeTheirFolder();
};

void tst_CliReport::reportIsTheProgramsReport_data() {
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("option");
  QTest::newRow("client 2, standard") << 2 << 0;
  QTest::newRow("client 1, both") << 1 << 2;
  QTest::newRow("client 3, one page") << 3 << 1;
}

void tst_CliReport::reportIsTheProgramsReport() {
  QFETCH(int, client);
  QFETCH(int, option);
  Folders f;
  const Outcome o =
      Cli(f.Args("report") << "--client" << QString::number(client) << "--option" << QString::number(option));
  QCOMPARE(o.exitCode, 0);
  const QByteArray written = ReadFileBytes(f.program.File("REPORT.PRN"));

  AppState state(f.program.path());
  state.clients.SetDataFolder(f.data.path());
  QVERIFY(state.clients.LoadClientFile().ok());
  state.clients.CurrentClient = static_cast<qint16>(client);
  state.ReportOption = static_cast<qint16>(option);
  QVERIFY(ScoreAndPrintClient(state).ok());
  QCOMPARE(written, ReadFileBytes(f.program.File("REPORT.PRN")));
  QVERIFY(written.contains(client == 2 ? QByteArray("Carmen N\xfa\xf1"
                                                    "ez")
                                       : QByteArray("Client")));
}

void tst_CliReport::reportToFile() {
  Folders f;
  QTemporaryDir out;
  const QString path = out.filePath("client2.prn");
  const Outcome o = Cli(f.Args("report") << "--client"
                                         << "2"
                                         << "--out" << path);
  QCOMPARE(o.exitCode, 0);
  QCOMPARE(ReadFileBytes(path), *ScoreClientReport(f.program.path(), f.clients[1], 2, 0));
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
}

void tst_CliReport::scoresCsv() {
  Folders f;
  const Outcome o = Cli(f.Args("scores"));
  QCOMPARE(o.exitCode, 0);
  const QStringList lines = o.out.trimmed().split('\n');
  QCOMPARE(lines.size(), 1 + 3 * 5);
  QCOMPARE(lines[0],
           QString("slot,client,scale,scale_name,raw,percentile,omitted,endorsed,risk_range,risk_name,scored"));
  const ScoreState s = *ScoreClient(f.program.path(), f.clients[1], 2);
  const QStringList alcohol = lines[1 + 5 + 1].split(',');
  QCOMPARE(alcohol.mid(0, 4), (QStringList{"2", QString::fromUtf8("Carmen Núñez"), "2", "ALCOHOL"}));
  QCOMPARE(alcohol[4].toInt(), s.RawScore[2]);
  QCOMPARE(alcohol[5].toInt(), s.Percentile[2]);
  QCOMPARE(alcohol[6].toInt(), s.OmitCount[2]);
  QCOMPARE(alcohol[7].toInt(), s.EndorsedCount[2]);
  QCOMPARE(alcohol[8].toInt(), RiskRange(s.Percentile[2]));
  // All answers omitted: no scale scored.
  QVERIFY(lines[11].endsWith(",false"));
  QVERIFY(lines[15].endsWith(",false"));
}

void tst_CliReport::scoresJson() {
  Folders f;
  const Outcome o = Cli(f.Args("scores") << "--client"
                                         << "2"
                                         << "--format"
                                         << "json");
  QCOMPARE(o.exitCode, 0);
  const QStringList lines = o.out.trimmed().split('\n');
  QCOMPARE(lines.size(), 1);
  const QJsonObject obj = QJsonDocument::fromJson(lines[0].toUtf8()).object();
  QCOMPARE(obj["slot"].toInt(), 2);
  QCOMPARE(obj["client"].toString(), QString::fromUtf8("Carmen Núñez"));
  const QJsonArray scales = obj["scales"].toArray();
  QCOMPARE(scales.size(), 5);
  const ScoreState s = *ScoreClient(f.program.path(), f.clients[1], 2);
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(scales[i]["scale"].toInt(), i + 1);
    QCOMPARE(scales[i]["percentile"].toInt(), s.Percentile[i + 1]);
    QCOMPARE(scales[i]["raw"].toInt(), s.RawScore[i + 1]);
  }
  QCOMPARE(scales[0]["name"].toString(), QString("TRUTHFULNESS"));
}

// Names come from outside: in a CSV a spreadsheet must not run them as formulas, and in the
// report file their control bytes (a scrambled name can hold bytes 0 to 6) must not reach
// the printer.
void tst_CliReport::outsideTextIsWrittenSafely() {
  Folders f;
  ClientRecord formula = SampleClient("=HYPERLINK(\"x\",1)");
  ClientRecord control = SampleClient("A");
  control.SetRawField(ClientField::Name, QByteArray("Ab\x01\x0C\x06z"));
  WriteClientFile(f.data.path(), {formula, control});
  const Outcome csv = Cli(f.Args("scores") << "--client"
                                           << "1");
  QCOMPARE(csv.exitCode, 0);
  QVERIFY2(csv.out.contains("\"'=HYPERLINK(\"\"x\"\",1)\""), qPrintable(csv.out));

  QTemporaryDir out;
  const QString written = out.filePath("REPORT.PRN");
  const Outcome report = Cli(f.Args("report") << "--client"
                                              << "2"
                                              << "--out" << written);
  QCOMPARE(report.exitCode, 0);
  const QByteArray bytes = ReadFileBytes(written);
  QVERIFY(bytes.contains("Ab   z"));
  for (char c : bytes) QVERIFY(uchar(c) >= 0x20 || c == '\r' || c == '\n' || c == '\f');
  for (const QByteArray& line : bytes.split('\n'))
    if (line.contains("Ab   z")) QVERIFY(!line.contains('\f'));
}

void tst_CliReport::badArguments_data() {
  QTest::addColumn<QStringList>("extra");
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  QTest::newRow("no client") << QStringList{} << "report" << 2 << "missing option --client";
  QTest::newRow("client 0") << QStringList{"--client", "0"} << "report" << 2 << "--client must be a client number";
  QTest::newRow("client x") << QStringList{"--client", "x"} << "report" << 2 << "--client must be a client number";
  QTest::newRow("client 4 of 3") << QStringList{"--client", "4"} << "report" << 1 << "there is no client 4";
  QTest::newRow("option 3") << QStringList{"--client", "1", "--option", "3"} << "report" << 2 << "--option must be";
  QTest::newRow("format xml") << QStringList{"--format", "xml"} << "scores" << 2 << "--format must be csv or json";
  QTest::newRow("unknown option") << QStringList{"--colour", "red"} << "scores" << 2 << "unknown option --colour";
}

void tst_CliReport::badArguments() {
  QFETCH(QStringList, extra);
  QFETCH(QString, command);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  Folders f;
  const Outcome o = Cli(f.Args(command) + extra);
  QCOMPARE(o.exitCode, exitCode);
  QVERIFY2(o.err.contains(message), qPrintable(o.err));
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
}

void tst_CliReport::badDataFileWritesNoReport() {
  Folders f;
  // Cut after line 20, in the middle of the norms.
  const QByteArray tables = ReadFileBytes(f.program.File("voxab.txt"));
  qsizetype cut = 0;
  for (int line = 0; line < 20; ++line) cut = tables.indexOf("\r\n", cut) + 2;
  QFile::resize(f.program.File("voxab.txt"), cut);
  Outcome o = Cli(f.Args("report") << "--client"
                                   << "1");
  QCOMPARE(o.exitCode, 1);
  QVERIFY2(o.err.contains("voxab.txt") && o.err.contains("the file ends before"), qPrintable(o.err));
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
  o = Cli(f.Args("scores"));
  QCOMPARE(o.exitCode, 1);
  QVERIFY(o.out.isEmpty());
  o = Cli({"report", "--program-dir", f.program.File("nowhere"), "--data-dir", f.data.path(), "--client", "1"});
  QCOMPARE(o.exitCode, 1);
  QVERIFY(o.err.contains("program folder"));

  // An old report that cannot be removed (here a folder in its place, which no user can
  // unlink) is named, so that nobody prints it as this client's.
  QVERIFY(QDir(f.program.path()).mkpath("REPORT.PRN/held"));
  o = Cli(f.Args("report") << "--client"
                           << "1");
  QCOMPARE(o.exitCode, 1);
  QVERIFY2(o.err.contains("the file ends before") &&
               o.err.contains("The old report file '" + f.program.File("REPORT.PRN") + "' could not be removed"),
           qPrintable(o.err));
}

// --out-dir names a folder that is not there yet: it is made, private to the user, and every
// client's report written into it.
void tst_CliReport::allReportsMakeTheirFolder() {
  Folders f;
  QTemporaryDir parent;
  const QString outDir = parent.filePath("reports/today");
  const Outcome run = Cli(f.Args("report") << "--all"
                                           << "--out-dir" << outDir);
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  for (const char* name : {"REPORT01.PRN", "REPORT02.PRN", "REPORT03.PRN"})
    QVERIFY2(QFile::exists(QDir(outDir).filePath(name)), name);
  for (const QString& folder : {parent.filePath("reports"), outDir})
    QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther |
                                           QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions{});
}

QTEST_GUILESS_MAIN(tst_CliReport)
#include "tst_CliReport.moc"
