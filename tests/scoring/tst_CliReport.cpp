// voxa-cli report and scores, run as a user runs them, against the program's own chain.
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/CoreFixtures.h"
#include "scoring/ReportBatch.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
// One CLI run: its exit code and its stdout and stderr decoded as UTF-8.
struct Outcome {
  int exitCode;
  QString out, err;
};

Outcome Cli(const QStringList& args) {
  QProcess p;
  p.start(QDir(BuiltProgramDir()).filePath("voxa-cli"), args);
  // A run over 60 seconds comes back as exit code −1 with "timed out" in err, so every exit-code
  // check on it fails.
  if (!p.waitForFinished(60000)) return {-1, {}, "timed out"};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

struct Folders {
  ProgramFolder program;
  QTemporaryDir data;
  // Client 2's name has non-ASCII letters, and its answers are sixty '2's followed by '1's. Client
  // 3 answers '0' throughout, which scoresCsv treats as omitted.
  std::vector<ClientRecord> clients{
      SampleClient("First Client", QString(105, '1')),
      SampleClient(QString::fromUtf8("Carmen Núñez"), QString(60, '2').leftJustified(105, '1')),
      SampleClient("Third Client", QString(105, '0'))};
  // Every test starts with these three clients written to the data folder.
  Folders() { WriteClientFile(data.path(), clients); }
  QStringList Args(const QString& command) const {
    // Callers append to this list with `<<`, for example `--client 2`.
    return {command, "--program-dir", program.path(), "--data-dir", data.path()};
  }
  // A full folder: 51 clients, every third one with an invalid test (its report reads the
  // invalid-test text), the others answering in ways that reach every scale's narrative.
  void Fill() {
    clients.clear();
    for (int i = 1; i <= 51; ++i) {
      QString answers;
      // Items 1-97 get '1' or '2' and items 98-105 get '1' to '4'. For client 1, item 98 gives (98
      // + 19) % 4 = 1, so '2'. Clients 3, 6, …, 51 (17 of them) answer '1' everywhere instead.
      for (int item = 1; item <= 105; ++item) answers += QChar('1' + (item * i + item / 5) % (item > 97 ? 4 : 2));
      clients.push_back(SampleClient(QStringLiteral("Client %1").arg(i), i % 3 == 0 ? QString(105, '1') : answers));
    }
    WriteClientFile(data.path(), clients);
  }
};

// The program's text files, each with how often it was opened while `run` ran, as the kernel
// saw it: every open of a file in the folder is an event.
const QStringList kDataFiles{"voxab.txt",  "voxarpt.txt", "VOXAVA.TXT", "VOXAAL.TXT",
                             "VOXAAD.TXT", "VOXADG.TXT",  "VOXADI.TXT", "VOXANVAL.TXT"};
QMap<QString, int> OpensDuring(const QString& folder, const std::function<void()>& run) {
  // The non-blocking descriptor makes read() fail once the queue is empty, which ends the drain
  // loop.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0 || inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN) < 0) qFatal("inotify");
  QMap<QString, int> opens;
  const auto drain = [&] {
    // The buffer is aligned for inotify_event so the cast below reads whole events. Each event
    // occupies its header plus `len` name bytes.
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        // Events with no name are about the watched folder itself and are not counted.
        if (event->len > 0) ++opens[QFile::decodeName(event->name)];
        p += sizeof(inotify_event) + event->len;
      }
  };
  // The run is synchronous, so every open it caused is already queued when the queue is drained
  // once afterwards.
  run();
  drain();
  close(fd);
  QMap<QString, int> ofData;
  // Only the program's data files are reported, and a file never opened appears with 0.
  for (const QString& name : kDataFiles) ofData[name] = opens.value(name);
  return ofData;
}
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
  void reportAllReadsEachDataFileOnce();
  void printAllReadsEachDataFileOnce();
  void damagedDataFileGivesTheSingleReportsError_data();
  void damagedDataFileGivesTheSingleReportsError();
  void allReportsMakeTheirFolder();
};

void tst_CliReport::reportIsTheProgramsReport_data() {
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("option");
  QTest::newRow("client 2, standard") << 2 << 0;
  QTest::newRow("client 1, both") << 1 << 2;
  QTest::newRow("client 3, one page") << 3 << 1;
}

// Compares the CLI's REPORT.PRN with the one ScoreAndPrintClient writes in-process to the same
// path. The CLI bytes are read first, because the in-process run overwrites the file.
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
  // In Windows-1252, ú is 0xFA and ñ is 0xF1. The literal is split because "e" is a hex digit and
  // would otherwise extend the \xf1 escape.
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
  // With --out the report goes only to that path, and the default REPORT.PRN is not created.
  QCOMPARE(ReadFileBytes(path), *ScoreClientReport(f.program.path(), f.clients[1], 2, 0));
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
}

void tst_CliReport::scoresCsv() {
  Folders f;
  const Outcome o = Cli(f.Args("scores"));
  QCOMPARE(o.exitCode, 0);
  const QStringList lines = o.out.trimmed().split('\n');
  // A header line plus five scale rows for each of the three clients.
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
  // The leading "=" gets an apostrophe, and the field is quoted with its inner quotes doubled.
  QVERIFY2(csv.out.contains("\"'=HYPERLINK(\"\"x\"\",1)\""), qPrintable(csv.out));

  QTemporaryDir out;
  const QString written = out.filePath("REPORT.PRN");
  const Outcome report = Cli(f.Args("report") << "--client"
                                              << "2"
                                              << "--out" << written);
  QCOMPARE(report.exitCode, 0);
  const QByteArray bytes = ReadFileBytes(written);
  // Bytes 0x01, 0x0C and 0x06 each become a space, so "Ab\x01\x0C\x06z" is written as "Ab   z".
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
  // Argument errors exit with 2. Asking for client 4 of 3 is a well-formed request that fails on
  // the data and exits with 1.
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
  // No argument error may leave a report behind.
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
}

void tst_CliReport::badDataFileWritesNoReport() {
  Folders f;
  // Cut after line 20, in the middle of the norms.
  const QByteArray tables = ReadFileBytes(f.program.File("voxab.txt"));
  qsizetype cut = 0;
  // After the loop, cut is the offset just past the 20th CR LF, so the file keeps exactly 20 whole
  // lines.
  for (int line = 0; line < 20; ++line) cut = tables.indexOf("\r\n", cut) + 2;
  QFile::resize(f.program.File("voxab.txt"), cut);
  Outcome o = Cli(f.Args("report") << "--client"
                                   << "1");
  QCOMPARE(o.exitCode, 1);
  QVERIFY2(o.err.contains("voxab.txt") && o.err.contains("the file ends before"), qPrintable(o.err));
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));
  o = Cli(f.Args("scores"));
  QCOMPARE(o.exitCode, 1);
  // Broken tables must not produce partial CSV output.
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

// One run for every client: each text file is opened once, and every report is byte for byte
// the report of that client alone.
void tst_CliReport::reportAllReadsEachDataFileOnce() {
  Folders f;
  f.Fill();
  QTemporaryDir out;
  Outcome o;
  // The opens are counted for the CLI process while it writes all 51 reports at option 2.
  const auto opens = OpensDuring(f.program.path(), [&] {
    o = Cli(f.Args("report") << "--all"
                             << "--out-dir" << out.path() << "--option"
                             << "2");
  });
  QVERIFY2(o.exitCode == 0, qPrintable(o.err));
  for (const QString& name : kDataFiles)
    QVERIFY2(opens[name] == 1, qPrintable(name + ": " + QString::number(opens[name])));
  for (int slot = 1; slot <= 51; ++slot) {
    const auto single = ScoreClientReport(f.program.path(), f.clients[slot - 1], static_cast<qint16>(slot), 2);
    QVERIFY(single.ok());
    // Batch files are named with two zero-padded digits, REPORT01.PRN to REPORT51.PRN. Each must
    // equal that client's single report.
    QCOMPARE(ReadFileBytes(out.filePath(QStringLiteral("REPORT%1.PRN").arg(slot, 2, 10, QChar('0')))), *single);
  }
}

// The supervisor's print-all scores every client into its numbered copy with one reading of
// the text files; each copy is the report of that client alone.
void tst_CliReport::printAllReadsEachDataFileOnce() {
  Folders f;
  f.Fill();
  AppState state(f.program.path());
  state.clients.SetDataFolder(f.data.path());
  QVERIFY(state.clients.LoadClientFile().ok());
  state.ReportOption = 2;
  Status scored;
  const auto opens =
      OpensDuring(f.program.path(), [&] { scored = ScoreReportBatch(state, NumberBySlot(state.clients.ClientCount)); });
  // error() is read only when the status failed.
  QVERIFY2(scored.ok(), qPrintable(scored.ok() ? QString() : scored.error().message));
  for (const QString& name : kDataFiles)
    QVERIFY2(opens[name] == 1, qPrintable(name + ": " + QString::number(opens[name])));
  for (qint16 slot = 1; slot <= 51; ++slot)
    QCOMPARE(ReadFileBytes(BatchCopyPath(f.program.path(), slot)),
             *ScoreClientReport(f.program.path(), f.clients[slot - 1], slot, 2));
}

void tst_CliReport::damagedDataFileGivesTheSingleReportsError_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("damage");
  QTest::newRow("scoring tables cut short") << "voxab.txt"
                                            << "cut";
  QTest::newRow("report texts missing") << "voxarpt.txt"
                                        << "remove";
  QTest::newRow("a narrative without its sections") << "VOXAAD.TXT"
                                                    << "empty";
  QTest::newRow("the invalid-test text missing") << "VOXANVAL.TXT"
                                                 << "remove";
}

// Read once or per client, a damaged file stops the batch with the error the first client
// that meets it gets from a report of its own, and no report of that client is written.
void tst_CliReport::damagedDataFileGivesTheSingleReportsError() {
  QFETCH(QString, file);
  QFETCH(QString, damage);
  Folders f;
  const QString path = f.program.File(file);
  // "cut" halves the file, "remove" deletes it, and "empty" truncates it to zero bytes.
  if (damage == "cut") QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
  if (damage == "remove") QVERIFY(QFile::remove(path));
  if (damage == "empty") QVERIFY(QFile::resize(path, 0));
  QTemporaryDir out, single;
  int failing = 0;
  Outcome expected;
  // Finds the first of the three slots whose own report fails. That run's exit code and stderr
  // become the batch's expected result.
  for (int slot = 1; slot <= 3 && !failing; ++slot) {
    expected = Cli(f.Args("report") << "--client" << QString::number(slot) << "--out" << single.filePath("r.prn"));
    if (expected.exitCode != 0) failing = slot;
  }
  // Each damage must make at least one single report fail.
  QVERIFY(failing > 0);
  const Outcome all = Cli(f.Args("report") << "--all"
                                           << "--out-dir" << out.path());
  QCOMPARE(all.exitCode, expected.exitCode);
  QCOMPARE(all.err, expected.err);
  // Reports before the failing slot may exist, but the failing client's file must not.
  QVERIFY(!QFile::exists(out.filePath(QStringLiteral("REPORT%1.PRN").arg(failing, 2, 10, QChar('0')))));

  AppState state(f.program.path());
  state.clients.SetDataFolder(f.data.path());
  QVERIFY(state.clients.LoadClientFile().ok());
  state.clients.CurrentClient = static_cast<qint16>(failing);
  const Status alone = ScoreAndPrintClient(state);
  QVERIFY(!alone.ok());
  // The batch must also leave CurrentClient at the slot set before it ran.
  const Status batch = ScoreReportBatch(state, NumberBySlot(3));
  QVERIFY(!batch.ok());
  QCOMPARE(batch.error().message, alone.error().message);
  QCOMPARE(state.clients.CurrentClient, qint16(failing));
}

// --out-dir names a folder that is not there yet: it is made, private to the user, and every
// client's report written into it.
void tst_CliReport::allReportsMakeTheirFolder() {
  Folders f;
  QTemporaryDir parent;
  // Both "reports" and "today" are missing, so two folders must be made.
  const QString outDir = parent.filePath("reports/today");
  const Outcome run = Cli(f.Args("report") << "--all"
                                           << "--out-dir" << outDir);
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  for (const char* name : {"REPORT01.PRN", "REPORT02.PRN", "REPORT03.PRN"})
    QVERIFY2(QFile::exists(QDir(outDir).filePath(name)), name);
  // Neither new folder may grant any read, write or search bit to group or others.
  for (const QString& folder : {parent.filePath("reports"), outDir})
    QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther |
                                           QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions{});
}

QTEST_GUILESS_MAIN(tst_CliReport)
#include "tst_CliReport.moc"
