// Voice files spoken by espeak-ng: through voxa-cli, and from the Options menu with Cancel.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include "PresentFixture.h"
#include "WavCheck.h"
#include "base/ProgramDb.h"
#include "common/RunProgram.h"
#include "shell/frmMainMenu.h"
#include "onscreen/VoiceFiles.h"

using namespace voxa;

// Runs the voice-file maker two ways: through the voxa-cli binary, and through the main menu's
// install action. Each case checks which WAV files appear, that every one is complete, and what is
// reported on stdout, stderr or in dialogs.
class tst_VoiceFiles : public QObject {
  Q_OBJECT
 private slots:
  void cliMakesEveryFile();
  void cliLanguageOption_data();
  void cliLanguageOption();
  void unsafeNamesAreSkipped();
  void unusableNamesAndTextsAreSkippedAndReported();
  void cliRefusesAnUnusableDatabase_data();
  void cliRefusesAnUnusableDatabase();
  void installFromOptionsMenu();
};

namespace {
// Every file under `folder`, relative to it, hidden ones included.
QStringList FilesUnder(const QString& folder) {
  QStringList files;
  // Paths are made relative to `folder`, so they compare directly with strings such as
  // "English/Q001.wav". Sorting makes list comparisons independent of directory order.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

// The set of file names VoiceTexts gives for `language` from the program database. Tests use it as
// the exact list of files the maker must produce.
QSet<QString> ExpectedNames(const QString& programFolder, const QString& language) {
  auto db = ProgramDb::Open(QDir(programFolder).filePath(ProgramDb::kFileName));
  auto texts = VoiceTexts(**db, programFolder, language);
  QSet<QString> names;
  for (const VoiceText& t : *texts) names << t.fileName;
  return names;
}

// A file counts as bad if its name lacks the .wav suffix or its bytes fail IsWholeWav. An empty
// result means every listed file is a complete WAV.
QStringList BadWavs(const QString& folder, const QStringList& files) {
  QStringList bad;
  for (const QString& f : files)
    if (!f.endsWith(".wav") || !IsWholeWav(ReadFileBytes(QDir(folder).filePath(f)))) bad << f;
  return bad;
}
}  // namespace

void tst_VoiceFiles::cliMakesEveryFile() {
  ProgramFolder program;  // no SndPath: the sound folder is the program folder
  // With no --language option both languages are made. With no --sound-dir option the files go
  // under the program folder.
  const ProgramRun run = RunCli({"make-voice-files", "--program-dir", program.path()});
  QCOMPARE(run.exitCode, 0);
  const QString root = program.File("VOXA/sound");
  const QStringList files = FilesUnder(root);
  QSet<QString> expected;
  for (const QString language : {"English", "Spanish"})
    for (const QString& name : ExpectedNames(program.path(), language)) expected << language + "/" + name;
  // Comparing as sets checks both directions: no expected file is missing and no extra file was
  // made.
  QCOMPARE(QSet<QString>(files.begin(), files.end()), expected);
  QVERIFY(expected.contains("English/Inst0.wav") && expected.contains("Spanish/Inst2.wav"));
  QVERIFY(expected.contains("English/Q105.wav") && expected.contains("English/ATRUE.wav"));
  QCOMPARE(BadWavs(root, files), QStringList());
  // The count on stdout is the total over both languages, taken from the files actually found on
  // disk.
  QVERIFY2(run.out.startsWith(QString("%1 voice files (English, Spanish) made in ").arg(files.size())),
           qPrintable(run.out));
  // Counted per language: the files of that language, not of both.
  for (const QString language : {"English", "Spanish"}) {
    // Progress starts at "0 of N", where N is the number of files for that language alone.
    const QString line = QString("Making voice files: %1, 0 of %2\n")
                             .arg(language)
                             .arg(ExpectedNames(program.path(), language).size());
    QVERIFY2(run.err.contains(line), qPrintable(run.err));
  }
}

// A known language makes only its own folder. An unknown language ends with exit code 2 and makes
// no language folder at all.
void tst_VoiceFiles::cliLanguageOption_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QStringList>("folders");
  QTest::newRow("Spanish") << "Spanish" << 0 << QStringList({"Spanish"});
  QTest::newRow("unknown") << "Klingon" << 2 << QStringList();
}

void tst_VoiceFiles::cliLanguageOption() {
  QFETCH(QString, language);
  QFETCH(int, exitCode);
  QFETCH(QStringList, folders);
  QTemporaryDir sound;
  const ProgramRun run = RunCli(
      {"make-voice-files", "--program-dir", BuiltProgramDir(), "--sound-dir", sound.path(), "--language", language});
  QCOMPARE(run.exitCode, exitCode);
  // entryList of a folder that does not exist is empty, so the Klingon row also checks that
  // nothing was created.
  QCOMPARE(QDir(sound.filePath("VOXA/sound")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
  if (exitCode) QVERIFY2(run.err.contains("unknown language 'Klingon'"), qPrintable(run.err));
}

// Row 1's audio name is changed to climb two folders up. The maker still succeeds through the
// library call, the other rows' files are made, and nothing lands outside VOXA/sound/English.
void tst_VoiceFiles::unsafeNamesAreSkipped() {
  PresentFixture f;
  f.AlterBank("UPDATE English SET QuestionAudio='../../Q001' WHERE ID=1");
  QTemporaryDir sound;
  auto run = MakeVoiceFiles(f.program.path(), sound.path(), {"English"});
  QVERIFY(run.ok());
  const QStringList files = FilesUnder(sound.path());
  QVERIFY(files.contains("VOXA/sound/English/Q002.wav"));
  QVERIFY(!files.contains("VOXA/Q001.wav") && !files.contains("VOXA/sound/English/Q001.wav"));
  for (const QString& file : files) QVERIFY2(file.startsWith("VOXA/sound/English/"), qPrintable(file));
}

// A name too long for a file and a text longer than is spoken stop only their own file.
void tst_VoiceFiles::unusableNamesAndTextsAreSkippedAndReported() {
  PresentFixture f;
  // 300 characters; the message reports 304 because the name includes ".wav".
  const QString longName = QString(300, 'N');
  f.AlterBank(QString("UPDATE English SET QuestionAudio='%1' WHERE ID=15").arg(longName));
  // 10000 repetitions of "word " is 50000 characters. The message reports 49999, which is still
  // far above the 4000 limit.
  f.AlterBank(QString("UPDATE English SET TestQuestion='%1' WHERE ID=20").arg(QString("word ").repeated(10000)));
  const QSet<QString> expected = ExpectedNames(f.program.path(), "English");
  QTemporaryDir sound;
  const ProgramRun run = RunCli(
      {"make-voice-files", "--program-dir", f.program.path(), "--sound-dir", sound.path(), "--language", "English"});
  // Exit code 1 marks a run where some files failed, yet every other file is still made and
  // counted.
  QCOMPARE(run.exitCode, 1);
  const QStringList files = FilesUnder(sound.filePath("VOXA/sound/English"));
  // Exactly the two rows' files are missing. Q016 and Q105 show the run went on past both
  // failures.
  QCOMPARE(files.size(), expected.size() - 2);
  QVERIFY(files.contains("Q016.wav") && files.contains("Q105.wav") && !files.contains("Q020.wav"));
  QCOMPARE(BadWavs(sound.filePath("VOXA/sound/English"), files), QStringList());
  QVERIFY2(run.out.startsWith(QString("%1 voice files (English) made").arg(files.size())), qPrintable(run.out));
  QVERIFY2(run.err.contains(longName.left(60) + " (English) was not made: the name is 304 characters long"),
           qPrintable(run.err));
  QVERIFY2(run.err.contains("Q020.wav (English) was not made: its text is 49999 characters long; at most 4000"),
           qPrintable(run.err));
}

void tst_VoiceFiles::cliRefusesAnUnusableDatabase_data() {
  // An empty `sql` truncates the database file to zero bytes. With no language given, the message
  // says no bank is held; with --language English it names that bank. Dropping TestQuestion is
  // reported against row 1.
  QTest::addColumn<QString>("sql");  // empty: the database file is emptied
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("error");
  QTest::newRow("empty database") << QString() << QStringList() << "holds no question bank";
  QTest::newRow("empty database, English")
      << QString() << QStringList{"--language", "English"} << "The question bank \"English\" cannot be used";
  QTest::newRow("no statements") << "ALTER TABLE English DROP COLUMN TestQuestion" << QStringList()
                                 << "row 1 has no statement (TestQuestion)";
}

void tst_VoiceFiles::cliRefusesAnUnusableDatabase() {
  QFETCH(QString, sql);
  QFETCH(QStringList, arguments);
  QFETCH(QString, error);
  PresentFixture f;
  if (sql.isEmpty())
    QVERIFY(QFile(f.program.File(ProgramDb::kFileName)).resize(0));
  else
    f.AlterBank(sql);
  QTemporaryDir sound;
  const ProgramRun run = RunCli(
      QStringList{"make-voice-files", "--program-dir", f.program.path(), "--sound-dir", sound.path()} + arguments);
  // A refused database gives exit code 1, no success summary on stdout and no files under the
  // sound folder.
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains(error), qPrintable(run.err));
  QVERIFY2(!run.out.contains("voice files"), qPrintable(run.out));
  QCOMPARE(FilesUnder(sound.path()), QStringList());
}

// Drives the Options menu action against a temporary sound folder. The first run is cancelled
// partway through; the second run is left to finish.
void tst_VoiceFiles::installFromOptionsMenu() {
  PresentFixture f;
  QTemporaryDir sound;
  f.state.SoundFolder = sound.path();
  frmMainMenu menu(f.ui);
  auto* action = menu.findChild<QAction*>("mnuOptionsInstallVoice");
  QVERIFY(action);

  // Cancel with Escape once some files are made.
  int valueAtCancel = -1;
  QTimer watcher;
  // A 1 ms timer polls for the progress dialog. It can only fire while the install processes
  // events inside trigger().
  connect(&watcher, &QTimer::timeout, [&] {
    auto* progress = menu.findChild<QProgressDialog*>("frmInstallVoice");
    // valueAtCancel < 0 makes sure Escape is pressed only once, the first time progress reaches
    // 20.
    if (progress && progress->isVisible() && progress->value() >= 20 && valueAtCancel < 0) {
      valueAtCancel = progress->value();
      QTest::keyClick(progress, Qt::Key_Escape);
    }
  });
  watcher.start(1);
  action->trigger();
  watcher.stop();
  QVERIFY(valueAtCancel >= 20);
  const QStringList partial = FilesUnder(sound.path());
  // The cancel stopped the work well short of the full set. Every file made before it is still a
  // complete WAV.
  QVERIFY(partial.size() >= 20 && partial.size() < 100);
  QCOMPARE(BadWavs(sound.path(), partial), QStringList());
  QCOMPARE(f.dialogs.Texts(),
           QStringList({QString("Installation cancelled. %1 voice files were made; install again to make them all.")
                            .arg(partial.size())}));

  // Clears the recorded messages so the second run's message is checked on its own.
  f.dialogs.Clear();
  // A second install with no cancel completes the set. Its message gives the total count and the
  // VOXA/sound folder.
  action->trigger();
  const QStringList all = FilesUnder(sound.path());
  QCOMPARE(BadWavs(sound.path(), all), QStringList());
  QCOMPARE(f.dialogs.Texts(), QStringList({QString("%1 voice files were installed in %2.")
                                               .arg(all.size())
                                               .arg(QDir(sound.path()).filePath("VOXA/sound"))}));
  QCOMPARE(f.dialogs.shown[0].title, QString("Install Voice Files"));
}

QTEST_MAIN(tst_VoiceFiles)
#include "tst_VoiceFiles.moc"
