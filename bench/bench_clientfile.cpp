// Loading and writing a full 51-client file.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/ClientStore.h"

using namespace voxa;

namespace {
// Builds a temporary data folder whose client file holds one record per slot up to
// ClientStore::kCapacity, each with a name and a response string of 105 '1' characters.
struct FullFolder {
  QTemporaryDir dir;
  FullFolder() {
    QFile f(ClientFile::PathIn(dir.path()));
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= ClientStore::kCapacity; ++i) {
      ClientRecord r;
      r.Set(ClientField::Name, QStringLiteral("Client %1").arg(i));
      r.Set(ClientField::Responses, QString(105, '1'));
      f.write(r.bytes());
    }
  }
};

void BM_LoadClientFile(benchmark::State& state) {
  FullFolder folder;
  ClientStore store;
  store.SetDataFolder(folder.dir.path());
  for (auto _ : state) {
    auto notes = store.LoadClientFile();
    benchmark::DoNotOptimize(notes.ok());
  }
}
BENCHMARK(BM_LoadClientFile);

// Loads the file once before timing, then rewrites one record per iteration.
void BM_WriteClientRecord(benchmark::State& state) {
  FullFolder folder;
  ClientStore store;
  store.SetDataFolder(folder.dir.path());
  (void)store.LoadClientFile();
  qint16 slot = 1;
  for (auto _ : state) {
    Status s = store.WriteClientRecord(slot);
    benchmark::DoNotOptimize(s.ok());
    // Cycles through slots 1 to kCapacity: at slot kCapacity, kCapacity % kCapacity + 1 gives 1,
    // so writing wraps back to the first slot.
    slot = static_cast<qint16>(slot % ClientStore::kCapacity + 1);
  }
}
BENCHMARK(BM_WriteClientRecord);
}  // namespace

BENCHMARK_MAIN();
