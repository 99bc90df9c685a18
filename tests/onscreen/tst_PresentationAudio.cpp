// Spoken audio on a real sound server: a private PulseAudio with a null sink, voice files made
// by voxa-cli, playback streams observed with pactl.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include "AudioEnvironment.h"
#include "PresentFixture.h"
#include "base/ProgramDb.h"
#include "common/RunProgram.h"
#include "onscreen/AudioPlayer.h"
#include "onscreen/QuestionBank.h"

using namespace voxa;

namespace {
PulseNullSink* gSink = nullptr;

void StartSink() {
  static PulseNullSink sink;
  QString error;
  if (!sink.Start(&error)) qFatal("%s", qPrintable(error));
  gSink = &sink;
}

QString StreamIndex(const QString& line) { return line.section('\t', 0, 0); }

// Waits (events running) until exactly one stream plays and it is not `previous`.
QString WaitForNewStream(const QString& previous, int timeoutMs = 8000) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    QCoreApplication::processEvents();
    const QStringList streams = gSink->SinkInputs();
    if (streams.size() == 1 && StreamIndex(streams[0]) != previous) return StreamIndex(streams[0]);
    QThread::msleep(30);
  }
  return QString("none; streams now: %1").arg(gSink->SinkInputs().join(" | "));
}

// The stream playing now, waiting a little for one; empty when none comes. Its index may differ
// from the one first seen for the same sound: the sound server may set a starting stream up
// again under a new index.
QString StreamNow(int timeoutMs = 2000) {
  QElapsedTimer t;
  t.start();
  do {
    const QStringList streams = gSink->SinkInputs();
    if (!streams.isEmpty()) return StreamIndex(streams.last());
    QThread::msleep(30);
  } while (t.elapsed() < timeoutMs);
  return {};
}

// Lets events run for a while, so that an unwanted stream or message would show up.
void RunFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}
}  // namespace

class tst_PresentationAudio : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void answerRowsPlayAndCutEachOther();
  void missingLanguageFolderIsSilent();
  void notAWavShowsSoundError();
  void unplayableFileWarnsOnceAndTheTestGoesOn_data();
  void unplayableFileWarnsOnceAndTheTestGoesOn();

 private:
  QTemporaryDir sound_;
};

void tst_PresentationAudio::initTestCase() {
  const ProgramRun run = RunCli(
      {"make-voice-files", "--program-dir", BuiltProgramDir(), "--sound-dir", sound_.path(), "--language", "English"});
  QCOMPARE(run.exitCode, 0);
}

void tst_PresentationAudio::answerRowsPlayAndCutEachOther() {
  // The spoken "True" lasts well under a second and may end by itself before it is seen
  // playing on a loaded machine; a long recording in its place is surely cut off by the next.
  const QDir voices(sound_.filePath("VOXA/sound/English"));
  QVERIFY(QFile::remove(voices.filePath("ATRUE.wav")));
  QVERIFY(QFile::copy(voices.filePath("Inst0.wav"), voices.filePath("ATRUE.wav")));
  PresentFixture f;
  f.state.SoundFolder = sound_.path();
  frmPresentQA w(f.ui, "English");
  bool audioOn = false, stillPlaying = false;
  QString intro, statement, row0, row1, playing0, playing1, help;
  WhenModal([&](QWidget*) {
    Settle();
    audioOn = w.audio().AudioOn();
    intro = WaitForNewStream({});
    LeaveInstructions();
    LeaveInstructions();
    statement = WaitForNewStream(intro);
    PressKey(Qt::Key_Down);
    help = Find<QLabel>(&w, "MsgPanel")->text();
    row0 = WaitForNewStream(statement);
    playing0 = w.audio().PlayingFile();
    const QString answerNow = StreamNow();
    stillPlaying = !answerNow.isEmpty();
    if (stillPlaying) row0 = answerNow;
    PressKey(Qt::Key_Down);
    row1 = WaitForNewStream(row0);
    playing1 = w.audio().PlayingFile();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QVERIFY2(f.dialogs.shown.empty(), qPrintable(f.dialogs.Texts().join(" | ")));
  QVERIFY(audioOn);
  QCOMPARE(help, QString("Press enter to select this answer. Press Tab or Arrows to hear question again."));
  for (const QString& id : {intro, statement, row0, row1}) QVERIFY2(!id.startsWith("none"), qPrintable(id));
  QCOMPARE(playing0, QString("ATRUE.wav"));
  QCOMPARE(playing1, QString("AFALSE.wav"));
  QVERIFY(stillPlaying);  // the answer was cut off, not finished
}

void tst_PresentationAudio::missingLanguageFolderIsSilent() {
  PresentFixture f;
  f.state.SoundFolder = sound_.path();  // voices were made for English only
  frmPresentQA w(f.ui, "Spanish");
  QStringList streams;
  WhenModal([&](QWidget*) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    RunFor(700);
    streams = gSink->SinkInputs();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QVERIFY(w.audio().AudioOn());
  QCOMPARE(streams, QStringList());
  QVERIFY(f.dialogs.shown.empty());
}

void tst_PresentationAudio::notAWavShowsSoundError() {
  PresentFixture f;
  QTemporaryDir broken;
  QDir().mkpath(broken.filePath("VOXA/sound/English"));
  QFile file(broken.filePath("VOXA/sound/English/Inst0.wav"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("This is a text file, not a sound.\n").repeated(50));
  file.close();
  f.state.SoundFolder = broken.path();
  frmPresentQA w(f.ui, "English");
  WhenModal([&](QWidget*) {
    QElapsedTimer t;
    t.start();
    while (f.dialogs.shown.empty() && t.elapsed() < 8000) RunFor(50);
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QCOMPARE(f.dialogs.shown[0].title, QString("Sound Error"));
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QVERIFY2(f.dialogs.shown[0].text.startsWith("Error ") && f.dialogs.shown[0].text.contains(':') &&
               !f.dialogs.shown[0].text.contains(": "),
           qPrintable(f.dialogs.shown[0].text));
}

void tst_PresentationAudio::unplayableFileWarnsOnceAndTheTestGoesOn_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("onAnswer");  // the first answer's file of item 1, else its statement
  for (const char* kind : {"empty", "random", "zero channels"}) {
    QTest::newRow(qPrintable(QString("%1, statement").arg(kind))) << QString(kind) << false;
    QTest::newRow(qPrintable(QString("%1, answer").arg(kind))) << QString(kind) << true;
  }
}

// Each return of the focus to the statement (or the answer row) plays its file again: a bad
// file must give one message, then silence, never a box after every box.
void tst_PresentationAudio::unplayableFileWarnsOnceAndTheTestGoesOn() {
  QFETCH(QString, kind);
  QFETCH(bool, onAnswer);
  PresentFixture f;
  QString badName;
  {
    auto db = ProgramDb::Open(f.program.File(ProgramDb::kFileName));
    QVERIFY(db.ok());
    auto bank = LoadQuestionBank(**db, "English");
    QVERIFY(bank.ok());
    badName = (onAnswer ? (*bank)[0].ChoiceAudio[0] : (*bank)[0].QuestionAudio) + ".wav";
  }
  QTemporaryDir sound;
  const QDir made(sound_.filePath("VOXA/sound/English"));
  const QDir voices(sound.filePath("VOXA/sound/English"));
  QVERIFY(QDir().mkpath(voices.path()));
  for (const QString& name : made.entryList(QDir::Files))
    QVERIFY(QFile::copy(made.filePath(name), voices.filePath(name)));
  QByteArray bytes;
  if (kind == "random") {
    QRandomGenerator random(25);
    for (int i = 0; i < 20000; ++i) bytes.append(char(random.bounded(256)));
  } else if (kind == "zero channels") {
    bytes = ReadFileBytes(voices.filePath(badName));
    QVERIFY(bytes.mid(20, 4) == QByteArray("\x01\x00\x01\x00", 4));  // PCM, mono
    bytes[22] = 0;
  }
  {
    QFile bad(voices.filePath(badName));
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(bad.write(bytes), qint64(bytes.size()));
  }
  f.state.SoundFolder = sound.path();
  frmPresentQA w(f.ui, "English");
  auto soundErrors = [&] {
    return int(std::count_if(f.dialogs.shown.begin(), f.dialogs.shown.end(),
                             [](const ShownMessage& m) { return m.title == "Sound Error"; }));
  };
  auto waitForError = [&] {
    QElapsedTimer t;
    t.start();
    while (soundErrors() == 0 && t.elapsed() < 8000) RunFor(50);
  };
  QString goodStream;
  bool openAfterwards = false;
  WhenModal([&](QWidget*) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();                   // item 1: the statement plays
    if (onAnswer) PressKey(Qt::Key_Down);  // the first answer plays
    waitForError();
    // The focus comes back again and again, as it does after a box is closed.
    for (int round = 0; round < 3; ++round) {
      if (onAnswer) {
        PressKey(Qt::Key_Down);  // the second answer
        PressKey(Qt::Key_Up);    // the first again
      } else {
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Tab);  // back to the statement
      }
      RunFor(600);
    }
    // The other sounds of the item still play.
    PressKey(Qt::Key_Down);  // from the statement the first answer, from the first answer the second
    goodStream = WaitForNewStream({});
    openAfterwards = w.isVisible();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  QCOMPARE(w.exec(), int(QDialog::Rejected));
  QVERIFY(openAfterwards);
  QCOMPARE(soundErrors(), 1);
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QVERIFY2(!goodStream.startsWith("none"), qPrintable(goodStream));
  // Shift+Alt+F10 abandoned the new client as always.
  QCOMPARE(f.state.clients.CurrentClient, qint16(1));
  QCOMPARE(f.state.clients.ClientCount, qint16(2));
}

VOXA_AUDIO_TEST_MAIN(tst_PresentationAudio, StartSink())
#include "tst_PresentationAudio.moc"
