// voxa-cli laid out as an installed program (bin/ and share/voxa/) and run by a user whose
// home is empty: the per-user program folder, made and mended at each start, and an upgrade
// of the shipped files reaching the user.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/CoreFixtures.h"
#include "common/RunProgram.h"

using namespace voxa;

namespace {
struct Installed {
  QTemporaryDir root;
  ProgramFolder shipped;  // the built program files
  QString bin = root.filePath("usr/bin");
  QString share = root.filePath("usr/share/voxa");
  QString home = root.filePath("home");
  QString data = root.filePath("data");
  QString perUser = home + "/.local/share/VOXA";
  QTemporaryDir runtime;  // made private, as a session's runtime folder is
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

  Installed() {
    QDir().mkpath(bin);
    QDir().mkpath(share);
    QDir().mkpath(home);
    QDir().mkpath(data);
    QVERIFY(QFile::copy(QDir(BuiltProgramDir()).filePath("voxa-cli"), bin + "/voxa-cli"));
    for (const QString& name : QDir(shipped.path()).entryList(QDir::Files))
      QVERIFY(QFile::copy(shipped.File(name), share + "/" + name));
    QVERIFY(QFile::copy(SourceDir() + "/data/demo/DATA401.VOX", data + "/DATA401.VOX"));
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.remove("XDG_DATA_HOME");
    env.remove("VOXA_PROGRAM_DIR");
  }
  ProgramRun Run(const QStringList& args) const { return RunProgram(bin + "/voxa-cli", args, 60000, env); }
  QStringList Linked(const ProgramRun& r) const { return r.out.split('\n').filter(QRegularExpression("^linked ")); }
};
}  // namespace

class tst_InstalledCli : public QObject {
  Q_OBJECT
 private slots:
  void perUserFolderOfAnInstalledProgram();
  void upgradeReachesTheNextReport();
  void namedFolderWins();
};

void tst_InstalledCli::perUserFolderOfAnInstalledProgram() {
  Installed i;
  ProgramRun where = i.Run({"where"});
  QCOMPARE(where.exitCode, 0);
  QCOMPARE(where.out.section('\n', 0, 0), i.perUser);
  QCOMPARE(i.Linked(where).size(), QDir(i.share).entryList(QDir::Files).size());
  QVERIFY(QFileInfo(i.perUser + "/voxarpt.txt").isSymLink());

  // The report is the build tree's, byte for byte.
  ProgramRun report = i.Run({"report", "--data-dir", i.data, "--client", "1"});
  QVERIFY2(report.exitCode == 0, qPrintable(report.err));
  QVERIFY2(report.err.isEmpty(), qPrintable(report.err));
  const QString expected = i.root.filePath("expected.prn");
  ProgramRun built =
      RunCli({"report", "--program-dir", i.shipped.path(), "--data-dir", i.data, "--client", "1", "--out", expected});
  QCOMPARE(built.exitCode, 0);
  const QByteArray bytes = ReadFileBytes(i.perUser + "/REPORT.PRN");
  QVERIFY(!bytes.isEmpty());
  QCOMPARE(bytes, ReadFileBytes(expected));

  // The user's secret code survives the next starts; a deleted shipped link comes back alone.
  QCOMPARE(i.Run({"set-secret-code", "K"}).exitCode, 0);
  const QByteArray settings = ReadFileBytes(i.perUser + "/VOXA.ini");
  QVERIFY(settings.contains("SecretCode="));
  const QByteArray narrative = ReadFileBytes(i.perUser + "/VOXAAL.TXT");
  QVERIFY(QFile::remove(i.perUser + "/voxab.txt"));
  where = i.Run({"where"});
  QCOMPARE(where.exitCode, 0);
  QCOMPARE(i.Linked(where), QStringList{"linked voxab.txt"});
  QCOMPARE(ReadFileBytes(i.perUser + "/voxab.txt"), ReadFileBytes(i.share + "/voxab.txt"));
  QCOMPARE(ReadFileBytes(i.perUser + "/VOXA.ini"), settings);
  QCOMPARE(ReadFileBytes(i.perUser + "/VOXAAL.TXT"), narrative);
  QCOMPARE(ReadFileBytes(i.perUser + "/REPORT.PRN"), bytes);
}

void tst_InstalledCli::upgradeReachesTheNextReport() {
  Installed i;
  QCOMPARE(i.Run({"set-secret-code", "K"}).exitCode, 0);
  QCOMPARE(i.Run({"report", "--data-dir", i.data, "--client", "1"}).exitCode, 0);
  const QByteArray settings = ReadFileBytes(i.perUser + "/VOXA.ini");
  const QByteArray positions = ReadFileBytes(i.perUser + "/VOXA_USR.MDB");
  QVERIFY(!positions.isEmpty());

  // The package manager replaces the report text with a corrected one: the first scale name
  // (the fifth line names the scales, which every report prints) in small letters.
  QByteArray text = ReadFileBytes(i.share + "/voxarpt.txt");
  const QList<QByteArray> lines = text.split('\n');
  QVERIFY(lines.size() > 4);
  const QByteArray scale = QString::fromLatin1(lines[4]).section('"', 1, 1).toLatin1();
  QVERIFY(!scale.isEmpty());
  QVERIFY(ReadFileBytes(i.perUser + "/REPORT.PRN").contains(scale));
  text.replace('"' + scale + '"', '"' + scale.toLower() + '"');
  const QString next = i.share + "/voxarpt.txt.new";
  {
    QFile f(next);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QVERIFY(QFile::remove(i.share + "/voxarpt.txt"));
  QVERIFY(QFile::rename(next, i.share + "/voxarpt.txt"));

  ProgramRun report = i.Run({"report", "--data-dir", i.data, "--client", "1"});
  QVERIFY2(report.exitCode == 0, qPrintable(report.err));
  QVERIFY(ReadFileBytes(i.perUser + "/REPORT.PRN").contains(scale.toLower()));
  QCOMPARE(ReadFileBytes(i.perUser + "/VOXA.ini"), settings);
  QCOMPARE(ReadFileBytes(i.perUser + "/VOXA_USR.MDB"), positions);
}

void tst_InstalledCli::namedFolderWins() {
  Installed i;
  i.env.insert("VOXA_PROGRAM_DIR", i.shipped.path());
  ProgramRun where = i.Run({"where"});
  QCOMPARE(where.exitCode, 0);
  QCOMPARE(where.out, i.shipped.path() + "\nnamed by VOXA_PROGRAM_DIR\nwritable\n");
  where = i.Run({"where", "--program-dir", i.data});
  QCOMPARE(where.out, i.data + "\nnamed by --program-dir\nwritable\n");
  QVERIFY(!QFileInfo::exists(i.perUser));

  // The build tree's voxa-cli uses its own folder, which holds the program files.
  ProgramRun built = RunCli({"where"});
  QCOMPARE(built.out.section('\n', 0, 1),
           BuiltProgramDir() + "\nthe folder of the program, which holds the program files");
}

QTEST_GUILESS_MAIN(tst_InstalledCli)
#include "tst_InstalledCli.moc"
