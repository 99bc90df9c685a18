#pragma once
// The audio world of a test process, set up before the application object exists: either
// no output device at all, or a private PulseAudio server whose one sink is a null sink.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace voxa {

// No sound server can be reached (and none is started on demand).
void UseNoAudioDevice();

class PulseNullSink {
 public:
  PulseNullSink();
  ~PulseNullSink();
  // Starts the server and points this process (and its children) at it.
  bool Start(QString* error);
  // The playback streams on the server now, one "index<TAB>sink<TAB>..." line each.
  QStringList SinkInputs() const;

 private:
  QTemporaryDir runtimeDir_;
  QProcess server_;
};

// A test main whose process meets the audio world `setUp` makes before Qt starts.
#define VOXA_AUDIO_TEST_MAIN(TestObject, setUp) \
  int main(int argc, char** argv) {             \
    setUp;                                      \
    QApplication app(argc, argv);               \
    TestObject tc;                              \
    return QTest::qExec(&tc, argc, argv);       \
  }

}  // namespace voxa
