// The program's CPU time from process start to its main window shown, splash fade included,
// beside the same for a minimal Qt Widgets window started the same way. Goal: within 3 times.
// Each run is a process of its own (this program started again in a child mode), so the
// figures hold everything a start costs: loading, the platform, fonts, the windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <string>

#include "ChildProcess.h"
#include "base/ClientFile.h"
#include "base/Settings.h"
#include "shell/DesktopProgram.h"
#include "shell/frmMainMenu.h"

using namespace voxa;

namespace {
constexpr const char* kChildOption = "--startup-child=";

// Ends the child as soon as `window` is on the screen.
void QuitWhenExposed(QWidget& window) {
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, &window, [&window] {
    if (window.windowHandle() && window.windowHandle()->isExposed()) QCoreApplication::exit(0);
  });
  poll->start(1);
}

int RunChild(const std::string& mode, int argc, char** argv) {
  QApplication app(argc, argv);
  if (mode == "minimal") {
    QWidget window;
    window.resize(640, 480);
    window.show();
    QuitWhenExposed(window);
    return app.exec();
  }
  return RunDesktopProgram(app, [](frmMainMenu& main) { QuitWhenExposed(main); });
}

// A program folder with the shipped files and a data folder of five clients named in its
// settings, so that start-up asks nothing.
struct Folders {
  QTemporaryDir program, data;
  Folders() {
    const QDir built(VOXA_PROGRAM_DIR);
    for (const QString& name : built.entryList({"*.txt", "*.TXT", "*.MDB"}, QDir::Files))
      QFile::copy(built.filePath(name), QDir(program.path()).filePath(name));
    QFile::copy(QStringLiteral(VOXA_SOURCE_DIR "/data/demo/") + ClientFile::kFileName, ClientFile::PathIn(data.path()));
    QFile::setPermissions(ClientFile::PathIn(data.path()), QFile::ReadOwner | QFile::WriteOwner);
    if (!Settings(program.path()).SaveINIFilePath(data.path())) qFatal("cannot write the settings");
  }
};

// Starts this program in `mode` and waits for it; its user and system CPU time in seconds.
double ChildCpuSeconds(const std::string& mode, const QString& programDir) {
  return bench::RunChildCpuSeconds({QCoreApplication::applicationFilePath().toStdString(), kChildOption + mode,
                                    "--program-dir", programDir.toStdString()});
}

// Both starts in turn, so the ratio is taken in one run on the same machine state. The time
// shown is the program's CPU time per start.
void BM_StartToMainWindow(benchmark::State& state) {
  Folders folders;
  double program = 0, minimal = 0;
  for (auto _ : state) {
    const double p = ChildCpuSeconds("voxa", folders.program.path());
    state.SetIterationTime(p);
    program += p;
    minimal += ChildCpuSeconds("minimal", folders.program.path());
  }
  const double n = double(state.iterations());
  state.counters["program_cpu_ms"] = program / n * 1000;
  state.counters["minimal_cpu_ms"] = minimal / n * 1000;
  state.counters["ratio"] = program / minimal;
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kChildOption, std::strlen(kChildOption)) == 0)
      return RunChild(argv[i] + std::strlen(kChildOption), argc, argv);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
