/*
 * Sets up the audio surroundings of a test process through environment variables before Qt starts.
 * UseNoAudioDevice points PulseAudio clients at a socket path in a private temporary directory
 * where no server listens. PulseNullSink instead launches a private pulseaudio with a null sink in
 * its own runtime directory, then polls pactl until that sink is listed. Both write a client.conf
 * with autospawn off so that clients never start a server themselves. The destructor stops the
 * server, and SinkInputs lists the current playback streams through pactl.
 */
#include "AudioEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace voxa {

namespace {
QTemporaryDir& PrivateDir() {
  // Function-local static: created on first use and kept for the whole process, so the environment
  // variables keep pointing at an existing folder.
  static QTemporaryDir dir;
  return dir;
}

// A client configuration that never starts a server on its own.
void NoAutospawn(const QString& folder) {
  const QString conf = QDir(folder).filePath("client.conf");
  QFile f(conf);
  if (f.open(QIODevice::WriteOnly)) f.write("autospawn = no\n");
  qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(conf));
}
}  // namespace

void UseNoAudioDevice() {
  const QString dir = PrivateDir().path();
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
  // Nothing ever creates the "no-server" socket, so every connection attempt fails.
  qputenv("PULSE_SERVER", QFile::encodeName("unix:" + QDir(dir).filePath("no-server")));
  NoAutospawn(dir);
}

PulseNullSink::PulseNullSink() = default;

PulseNullSink::~PulseNullSink() {
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    // Waits up to 3 s after terminate before killing the server outright.
    if (!server_.waitForFinished(3000)) server_.kill();
    server_.waitForFinished(3000);
  }
}

bool PulseNullSink::Start(QString* error) {
  const QString dir = runtimeDir_.path();
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
  // Without PULSE_SERVER, clients find the server through the pulse/native socket under
  // XDG_RUNTIME_DIR, the same path polled below.
  qunsetenv("PULSE_SERVER");
  NoAutospawn(dir);
  server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server_.setStandardOutputFile(QProcess::nullDevice());
  // --daemonize=no keeps the server a child of QProcess, so the destructor can stop it, and
  // --exit-idle-time=-1 keeps it running while idle.
  server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
                               "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=nullsink"});
  if (!server_.waitForStarted(5000)) {
    *error = "pulseaudio did not start: " + server_.errorString();
    return false;
  }
  const QString socket = QDir(dir).filePath("pulse/native");
  // Up to 100 checks, 50 ms apart. Success needs both the socket and a pactl listing that names
  // nullsink.
  for (int i = 0; i < 100; ++i) {
    QProcess pactl;
    if (QFileInfo::exists(socket)) {
      pactl.start("pactl", {"list", "sinks", "short"});
      if (pactl.waitForFinished(3000) && pactl.exitCode() == 0 && pactl.readAllStandardOutput().contains("nullsink"))
        return true;
    }
    QThread::msleep(50);
  }
  *error = "the PulseAudio null sink did not come up";
  return false;
}

QStringList PulseNullSink::SinkInputs() const {
  QProcess pactl;
  pactl.start("pactl", {"list", "sink-inputs", "short"});
  // A loaded machine may take seconds to answer; a listing cut short would read as silence.
  if (!pactl.waitForFinished(30000) || pactl.exitCode() != 0) qWarning("pactl list sink-inputs did not answer");
  // One entry per stream line; a failed call gives whatever output there was, often none.
  return QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace voxa
