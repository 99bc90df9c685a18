// --help on every command of voxa-cli and on voxa-sheetgen: the usage, and one line of real
// description for every option.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "common/CoreFixtures.h"

using namespace voxa;

namespace {
struct Outcome {
  // -1 marks a run that did not finish.
  int exitCode = -1;
  QString out, err;
};

Outcome Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // Waits at most 60 seconds; on a timeout only err is filled, with "timed out".
  if (!p.waitForFinished(60000)) return {-1, {}, "timed out"};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString Cli() { return QDir(BuiltProgramDir()).filePath("voxa-cli"); }

// The options a usage line names: "--out", "--program-dir", ...
QStringList OptionsOf(const QString& usage) {
  QStringList options;
  // --help is left out because every usage has it, and each name is listed once; "usage: voxa-cli
  // report --out FILE [--out2]" gives {"--out", "--out2"}.
  static const QRegularExpression option(QStringLiteral("--[a-z-]+"));
  for (auto it = option.globalMatch(usage); it.hasNext();) {
    const QString name = it.next().captured(0);
    if (!options.contains(name) && name != "--help") options << name;
  }
  return options;
}

// The description given for `option` in an options list, or empty.
QString Description(const QString& help, const QString& option) {
  for (const QString& line : help.split('\n')) {
    const QString t = line.trimmed();
    if (!t.startsWith(option + ' ') && t != option) continue;
    // The description is the text after the first run of two or more spaces; for "--out FILE
    // Where to write", mid gives " FILE   Where to write", and section 1 gives "Where to write".
    return t.mid(option.size()).section(QRegularExpression("\\s{2,}"), 1).trimmed();
  }
  return {};
}
}  // namespace

class tst_CliHelp : public QObject {
  Q_OBJECT
 private slots:
  void commandHelp_data();
  void commandHelp();
  void commandList();
  void sheetGeneratorHelp();
};

void tst_CliHelp::commandHelp_data() {
  QTest::addColumn<QString>("command");
  for (const char* c :
       {"blank-sheet", "clients", "make-voice-files", "read-sheet", "report", "scores", "set-secret-code", "where"})
    QTest::newRow(c) << c;
}

void tst_CliHelp::commandHelp() {
  QFETCH(QString, command);
  const Outcome run = Run(Cli(), {command, "--help"});
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(run.out.startsWith("usage: voxa-cli " + command), qPrintable(run.out));
  const QString usage = run.out.section('\n', 0, 0);
  const QString summary = run.out.section('\n', 2, 2);
  QVERIFY2(summary.size() > 20, qPrintable(run.out));
  for (const QString& option : OptionsOf(usage)) {
    const QString description = Description(run.out, option);
    QVERIFY2(description.size() > 15, qPrintable(option + " has no description in:\n" + run.out));
    // A description that only repeats the option's name, without its dashes, is rejected.
    QVERIFY2(!description.startsWith(option.mid(2)), qPrintable(option + " is described by its name"));
  }
}

void tst_CliHelp::commandList() {
  const Outcome run = Run(Cli(), {"--help"});
  QCOMPARE(run.exitCode, 0);
  QVERIFY(run.out.contains("voxa-cli blank-sheet"));
  // The top-level help lists the commands and points to the help for each one.
  QVERIFY(run.out.contains("voxa-cli COMMAND --help"));
}

void tst_CliHelp::sheetGeneratorHelp() {
  // voxa-sheetgen is built in ../tools, beside the program folder.
  const Outcome run = Run(QDir(BuiltProgramDir()).filePath("../tools/voxa-sheetgen"), {"--help"});
  QCOMPARE(run.exitCode, 0);
  for (const QString option :
       {"--program-dir", "--out", "--sex", "--race", "--education", "--id", "--age", "--dob", "--responses", "--mark",
        "--angle", "--offset", "--seed", "--dpi", "--noise", "--grey", "--blank"}) {
    QString line;
    for (const QString& l : run.out.split('\n'))
      if (l.trimmed().startsWith(option + ' ')) line = l.trimmed();
    QVERIFY2(!line.isEmpty(), qPrintable(option + " missing from:\n" + run.out));
    // Same rule as Description: the text after the first run of two or more spaces.
    const QString description = line.section(QRegularExpression("\\s{2,}"), 1).trimmed();
    QVERIFY2(description.size() > 15, qPrintable(line));
    QVERIFY2(description != option.mid(2), qPrintable(line));
  }
}

QTEST_MAIN(tst_CliHelp)
#include "tst_CliHelp.moc"
