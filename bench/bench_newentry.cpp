// The answer-entry window for the 105-item bank: building it (from load to the focus in the
// first section) and keying a whole sheet. Goals: ready in under 50 ms, under 1 ms a key.
// Runs under the offscreen platform by default and under a real X server (QT_QPA_PLATFORM=xcb),
// where the window becomes active only when the server says so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTemporaryDir>

#include "BenchWindows.h"
#include "base/ClientFile.h"
#include "base/Inventory.h"
#include "entry/frmNewEntry.h"
#include "widgets/UiContext.h"

using namespace voxa;
using namespace voxa::bench;

namespace {
struct EntrySetup {
  QTemporaryDir data;
  AppState state{VOXA_PROGRAM_DIR};
  SilentDialogs dialogs;
  UiContext ui{state, dialogs};
  EntrySetup() {
    state.clients.SetDataFolder(data.path());
    (void)state.clients.LoadClientFile();
    state.clients.CurrentClient = 1;
    ClientRecord& client = state.clients.Current();
    client.Set(ClientField::Name, "Bench Client");
    client.Set(ClientField::Responses, QString(kItemCount, '0'));
    ui.beep = [] {};
  }
};

void BM_BuildWindow(benchmark::State& st) {
  EntrySetup setup;
  for (auto _ : st) {
    frmNewEntry window(setup.ui, EntryMode::New);
    window.show();
    QCoreApplication::processEvents();
    if (window.focusWidget() != window.Grid(0)) st.SkipWithError("Section 1 did not take the focus");
    benchmark::DoNotOptimize(window.GridCount());
  }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);

void BM_KeyWholeSheet(benchmark::State& st) {
  EntrySetup setup;
  for (auto _ : st) {
    st.PauseTiming();
    auto window = std::make_unique<frmNewEntry>(setup.ui, EntryMode::New);
    ShowActive(*window);
    st.ResumeTiming();
    for (int i = 0; i < kItemCount; ++i) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
      QApplication::sendEvent(KeyTarget(*window), &key);
    }
    QCoreApplication::processEvents();  // the repaint that follows the keys
    st.PauseTiming();
    if (window->entry()->Responses() != QString(kItemCount, '1')) st.SkipWithError("keys were lost");
    window.reset();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * kItemCount);
}
BENCHMARK(BM_KeyWholeSheet)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return voxa::bench::RunWindowBenchmarks(argc, argv); }
