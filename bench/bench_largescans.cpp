// Answer sheets scanned at 600 dpi, a common copier setting, against the same sheet at 100 dpi:
// the read from the file to the 127 results in this process, and the peak memory of
// `voxa-cli read-sheet` on the file (the child's maximum resident set, from getrusage through
// wait4), beside the same for the 100 dpi page.
// Goal: a 600 dpi BMP (128 MB) is read a band of lines at a time, within 16 MB of the peak
// memory of the 100 dpi read; a 600 dpi PNG, which its decoder unpacks whole, within the
// 600 dpi page in 32-bit pixels (164 MB) of it. Counters: peak_MB, over_100dpi_MB.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "ChildProcess.h"
#include "FilledSheet.h"
#include "base/Clock.h"
#include "base/ProgramDb.h"
#include "scan/BoxFinding.h"
#include "scan/SheetImage.h"
#include "scan/SheetRead.h"

using namespace voxa;

namespace {
struct Sheets {
  QTemporaryDir dir;
  QString bmp100, bmp600, png600;
  std::unique_ptr<ProgramDb> db;
  FixedClock clock{QDate(2026, 5, 1)};

  Sheets() {
    const QString dbPath = dir.filePath(ProgramDb::kFileName);
    QFile::copy(QDir(VOXA_PROGRAM_DIR).filePath(ProgramDb::kFileName), dbPath);
    auto opened = ProgramDb::Open(dbPath);
    if (!opened) qFatal("%s", qPrintable(opened.error().message));
    db = std::move(*opened);
    auto layout = LoadScanLayout(*db);
    if (!layout) qFatal("%s", qPrintable(layout.error().message));
    const SheetGen::Answers a = SheetGen::SampleAnswers(SheetGen::RandomResponses(7));
    SheetGen::ScanSettings scan;
    scan.angle = 2;
    scan.noise = true;
    bmp100 = dir.filePath("Raw100.bmp");
    SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan).save(bmp100);
    scan.dpi = 600;
    const QImage large = SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan);
    bmp600 = dir.filePath("Raw600.bmp");
    png600 = dir.filePath("Raw600.png");
    large.save(bmp600);
    large.save(png600);
  }
  const QString& File(const benchmark::State& state) const {
    return state.range(0) == 0 ? bmp100 : state.range(0) == 1 ? bmp600 : png600;
  }
};

Sheets& TheSheets() {
  static Sheets s;
  return s;
}

// The peak resident memory of `voxa-cli read-sheet` on the file, in megabytes.
double ReadSheetPeakMb(const QString& path) {
  const std::string cli = QDir(VOXA_PROGRAM_DIR).filePath("voxa-cli").toStdString();
  const rusage usage = bench::RunChildUsage({cli, "read-sheet", "--program-dir", TheSheets().dir.path().toStdString(),
                                             "--today", "05/01/2026", path.toStdString()});
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// Argument 0: the 100 dpi BMP; 1: the 600 dpi BMP; 2: the 600 dpi PNG.
void BM_ReadSheetFile(benchmark::State& state) {
  Sheets& sheets = TheSheets();
  const QString& path = sheets.File(state);
  for (auto _ : state) {
    auto prepared = LoadPreparedSheetFile(path);
    if (!prepared) qFatal("%s", qPrintable(prepared.error().message));
    ScanState scan(*prepared);
    if (LocateSheet(scan) != SheetLocation::Found) qFatal("sheet not found");
    auto result = ReadSheetLocations(scan, *sheets.db, sheets.clock);
    if (!result) qFatal("%s", qPrintable(result.error().message));
    benchmark::DoNotOptimize(result->responses);
  }
  const double peak = ReadSheetPeakMb(path);
  state.counters["peak_MB"] = peak;
  state.counters["over_100dpi_MB"] = peak - ReadSheetPeakMb(sheets.bmp100);
}

BENCHMARK(BM_ReadSheetFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for drawing the sheet
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
