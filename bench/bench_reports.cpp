// Scoring and writing the reports of a full data folder (51 clients): the supervisor's
// print-all path without the printer (every report scored, written and copied to temp + slot).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "ChildProcess.h"
#include "base/AppState.h"
#include "base/ClientStore.h"
#include "scoring/ReportBatch.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
struct FullFolder {
  QTemporaryDir program, data;
  FullFolder() {
    // The program's text files, so that the benchmark writes no report into the build.
    const QDir built(VOXA_PROGRAM_DIR);
    for (const QString& name : built.entryList({"*.txt", "*.TXT"}, QDir::Files))
      QFile::copy(built.filePath(name), QDir(program.path()).filePath(name));
    QFile f(ClientFile::PathIn(data.path()));
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= ClientStore::kCapacity; ++i) {
      ClientRecord r;
      r.Set(ClientField::Name, QStringLiteral("Client %1").arg(i));
      r.Set(ClientField::Gender, QString::number(i % 3));
      r.Set(ClientField::Race, QString::number(i % 7));
      QString answers;
      for (int item = 1; item <= 105; ++item) answers += QChar('0' + (item * 7 + i) % (item > 97 ? 5 : 3));
      r.Set(ClientField::Responses, answers);
      f.write(r.bytes());
    }
  }
};

void BM_PrintAllWithoutPrinter(benchmark::State& st) {
  FullFolder folder;
  AppState state(folder.program.path());
  state.clients.SetDataFolder(folder.data.path());
  (void)state.clients.LoadClientFile();
  state.ReportOption = static_cast<qint16>(st.range(0));
  const auto entries = NumberBySlot(state.clients.ClientCount);
  for (auto _ : st) {
    Status s = ScoreReportBatch(state, entries);
    if (!s) st.SkipWithError(qPrintable(s.error().message));
  }
  st.SetItemsProcessed(st.iterations() * state.clients.ClientCount);
}
BENCHMARK(BM_PrintAllWithoutPrinter)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ScoreOneClient(benchmark::State& st) {
  FullFolder folder;
  ClientStore clients;
  clients.SetDataFolder(folder.data.path());
  (void)clients.LoadClientFile();
  for (auto _ : st) {
    auto report = ScoreClientReport(folder.program.path(), clients.Slot(7), 7, 2);
    benchmark::DoNotOptimize(report.ok());
  }
}
BENCHMARK(BM_ScoreOneClient)->Unit(benchmark::kMicrosecond);

// `voxa-cli report --all`: the reports of all 51 clients in one process, from its start to
// its end. The time shown is the process's CPU time; the wall time is a counter.
void BM_ReportAllCommand(benchmark::State& st) {
  FullFolder folder;
  QTemporaryDir out;
  const std::string cli = QDir(VOXA_PROGRAM_DIR).filePath("voxa-cli").toStdString();
  double wall = 0;
  for (auto _ : st) {
    QElapsedTimer timer;
    timer.start();
    st.SetIterationTime(
        bench::RunChildCpuSeconds({cli, "report", "--program-dir", folder.program.path().toStdString(), "--data-dir",
                                   folder.data.path().toStdString(), "--all", "--out-dir", out.path().toStdString()}));
    wall += timer.nsecsElapsed() / 1e6;
  }
  st.counters["wall_ms"] = wall / double(st.iterations());
}
BENCHMARK(BM_ReportAllCommand)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
