// VOXA.ini: defaults, reading rules and writes that keep the file hand-editable.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/Settings.h"
#include "common/CoreFixtures.h"

using namespace voxa;

class tst_Settings : public QObject {
  Q_OBJECT
 private slots:
  void defaultsWithoutFile();
  void numLockReading_data();
  void numLockReading();
  void printProfileSetting();
  void longPathRoundTrip();
  void writesKeepOtherLines();
  void linesDecodeOneByOne_data();
  void linesDecodeOneByOne();
};

void tst_Settings::defaultsWithoutFile() {
  QTemporaryDir dir;
  Settings s(dir.path());
  // The defaults are "a:" and "c:", NumLock is on, and reading alone never creates the file.
  QCOMPARE(s.GetINIFilePath(), QString("a:"));
  QCOMPARE(s.GetINISndPath(), QString("c:"));
  QVERIFY(s.ReadNumLockSetting());
  QVERIFY(!QFile::exists(s.path()));
}

void tst_Settings::numLockReading_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("on");
  QTest::newRow("True") << "True" << true;
  // Only a case-sensitive "Tru" at the start counts: "Trudge" is on, and "true" is off.
  QTest::newRow("Tru prefix") << "Trudge" << true;
  QTest::newRow("lower case") << "true" << false;
  QTest::newRow("False") << "False" << false;
}

void tst_Settings::numLockReading() {
  QFETCH(QString, value);
  QFETCH(bool, on);
  QTemporaryDir dir;
  QFile f(dir.filePath("VOXA.ini"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("[Settings]\r\nNumLock=" + value.toUtf8() + "\r\n");
  f.close();
  QCOMPARE(Settings(dir.path()).ReadNumLockSetting(), on);
}

void tst_Settings::printProfileSetting() {
  // Off without the key; written as True/False and read back.
  QTemporaryDir dir;
  Settings s(dir.path());
  QVERIFY(!s.ReadPrintProfileSetting());
  QVERIFY(s.SavePrintProfileSetting(true).ok());
  QVERIFY(Settings(dir.path()).ReadPrintProfileSetting());
  // ini() exposes the raw stored text; value_or("") turns a missing key into an empty string that
  // cannot match "True".
  QCOMPARE(s.ini().Read("Settings", "PrintProfileChart").value_or(""), QString("True"));
  QVERIFY(s.SavePrintProfileSetting(false).ok());
  QVERIFY(!Settings(dir.path()).ReadPrintProfileSetting());
}

void tst_Settings::longPathRoundTrip() {
  QTemporaryDir dir;
  Settings s(dir.path());
  const QString path = "/media/staff/USB-STICK/clinic records/adolescent screening/2026/autumn term/DATA";
  // The path is at least 70 characters long.
  QVERIFY(path.size() >= 70);
  QVERIFY(s.SaveINIFilePath(path).ok());
  QCOMPARE(Settings(dir.path()).GetINIFilePath(), path);
  // NumLock is saved both ways and read back through the same object.
  QVERIFY(s.SaveNumLockSetting(false).ok());
  QVERIFY(!s.ReadNumLockSetting());
  QVERIFY(s.SaveNumLockSetting(true).ok());
  QVERIFY(s.ReadNumLockSetting());
}

void tst_Settings::writesKeepOtherLines() {
  QTemporaryDir dir;
  QFile f(dir.filePath("VOXA.ini"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("; staff notes\r\n[Path]\r\nSndPath=/opt/voxa/sound\r\nFilePath=old\r\n\r\n[Other]\r\nKey=1\r\n");
  f.close();
  Settings s(dir.path());
  QVERIFY(s.SaveINIFilePath("/data/new").ok());
  QVERIFY(s.WriteSystemDB("/opt/voxa").ok());
  const QByteArray text = ReadFileBytes(dir.filePath("VOXA.ini"));
  // FilePath is replaced where it stands, and the comment and SndPath before it keep their bytes.
  QVERIFY(text.startsWith("; staff notes\r\n[Path]\r\nSndPath=/opt/voxa/sound\r\nFilePath=/data/new\r\n"));
  QVERIFY(text.contains("[Other]\r\nKey=1\r\n"));
  // A missing section is added; SystemDB is the folder joined with wexnar.mda.
  QVERIFY(text.contains("[Options]\r\nSystemDB=/opt/voxa/wexnar.mda\r\n"));
  QCOMPARE(s.GetINISndPath(), QString("/opt/voxa/sound"));

  // A setting that is already so is not written again: the file is the same file, untouched.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(dir.filePath("VOXA.ini")).constData(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  QVERIFY(s.SaveINIFilePath("/data/new").ok());
  QVERIFY(s.WriteSystemDB("/opt/voxa").ok());
  // Unchanged values leave the file's inode alone, while a real change gives a new inode, so
  // writes replace the file instead of editing it in place.
  QCOMPARE(inode(), before);
  QVERIFY(s.SaveINIFilePath("/data/newer").ok());
  QVERIFY(inode() != before);
}

void tst_Settings::linesDecodeOneByOne_data() {
  QTest::addColumn<QByteArray>("eol");
  QTest::newRow("CR LF") << QByteArray("\r\n");
  QTest::newRow("LF") << QByteArray("\n");
  // A CR alone must also end a line.
  QTest::newRow("CR alone") << QByteArray("\r");
}

// A hand-typed comment in the ANSI code page ("é" as E9) next to a UTF-8 path: each line is
// read in its own encoding, and a write leaves the other lines' bytes as they were.
void tst_Settings::linesDecodeOneByOne() {
  QFETCH(QByteArray, eol);
  QTemporaryDir dir;
  const QByteArray comment = "; caf\xE9 notes";
  const QByteArray path = "FilePath=/media/Jos\xC3\xA9";
  QFile f(dir.filePath("VOXA.ini"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(comment + eol + "[Path]" + eol + path + eol);
  f.close();
  Settings s(dir.path());
  // The UTF-8 line decodes on its own even though the comment before it is not UTF-8.
  QCOMPARE(s.GetINIFilePath(), QString::fromUtf8("/media/José"));
  QVERIFY(s.SaveNumLockSetting(false).ok());
  const QByteArray text = ReadFileBytes(dir.filePath("VOXA.ini"));
  // The lines that were not written keep their bytes and their original line ending.
  QVERIFY(text.startsWith(comment + eol + "[Path]" + eol + path + eol));
  QCOMPARE(s.GetINIFilePath(), QString::fromUtf8("/media/José"));
}

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
