// Reading one answer sheet from the file on disk to the 127 results, in its parts (loading,
// preparation, locating and reading with the positions stored), beside one plain pass over
// every pixel of the same page. Goal: the whole read within 5 plain passes (for PNG, 5 plain
// passes that include its decoding: BM_PlainPassFromFile/1). The same for a page scanned at
// 300 dpi, resampled to 100 dpi on the way.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "FilledSheet.h"
#include "base/Clock.h"
#include "base/ProgramDb.h"
#include "scan/BoxFinding.h"
#include "scan/PrepareScanImage.h"
#include "scan/SheetImage.h"
#include "scan/SheetRead.h"

using namespace voxa;

namespace {
struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<ProgramDb> db;
  QString bmp, png, bmp300, bmpTurned;
  FixedClock clock{QDate(2026, 5, 1)};

  Fixture() {
    const QString dbPath = dir.filePath(ProgramDb::kFileName);
    QFile::copy(QDir(VOXA_PROGRAM_DIR).filePath(ProgramDb::kFileName), dbPath);
    auto opened = ProgramDb::Open(dbPath);
    if (!opened) qFatal("%s", qPrintable(opened.error().message));
    db = std::move(*opened);
    auto layout = LoadScanLayout(*db);
    if (!layout) qFatal("%s", qPrintable(layout.error().message));
    const SheetGen::Answers a = SheetGen::SampleAnswers(SheetGen::RandomResponses(7));
    SheetGen::ScanSettings scan;
    scan.angle = 3;
    scan.noise = true;
    const QImage sheet = SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan);
    bmp = dir.filePath("Raw.bmp");
    png = dir.filePath("Raw.png");
    sheet.save(bmp);
    sheet.save(png);
    // The same sheet lying otherwise: read after the first, every position moves and is written.
    scan.angle = -2;
    bmpTurned = dir.filePath("Turned.bmp");
    SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan).save(bmpTurned);
    scan.angle = 3;
    scan.dpi = 300;
    bmp300 = dir.filePath("Raw300.bmp");
    SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan).save(bmp300);
  }
  const QString& File(const benchmark::State& state) const { return state.range(0) == 0 ? bmp : png; }
};

Fixture& Sheet() {
  static Fixture f;
  return f;
}

// Every pixel of the page read once through its scan lines.
quint64 PlainPass(const QImage& image) {
  quint64 sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) sum += line[x] & 0xFF;
  }
  return sum;
}

Result<SheetResult> LocateAndRead(const QImage& prepared) {
  ScanState state(prepared);
  if (!FindAnchorBox(state)) qFatal("anchor box not found");
  MoveOriginToAnchor(state);
  if (!FindReferenceBox(state)) qFatal("reference box not found");
  return ReadSheetLocations(state, *Sheet().db, Sheet().clock);
}

void BM_PlainPass(benchmark::State& state) {
  const QImage image(Sheet().File(state));
  for (auto _ : state) benchmark::DoNotOptimize(PlainPass(image));
}

void BM_PlainPassFromFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainPass(QImage(Sheet().File(state))));
}

void BM_LoadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(QImage(Sheet().File(state)));
}

void BM_Prepare(benchmark::State& state) {
  const QImage image(Sheet().File(state));
  for (auto _ : state) benchmark::DoNotOptimize(PrepareScanImage(image));
}

void BM_LocateAndRead(benchmark::State& state) {
  const QImage prepared = PrepareScanImage(QImage(Sheet().File(state)));
  for (auto _ : state) {
    auto result = LocateAndRead(prepared);
    if (!result) qFatal("%s", qPrintable(result.error().message));
    benchmark::DoNotOptimize(result->responses);
  }
}

// As `voxa-cli read-sheet` reads a file.
SheetResult ReadFile(const QString& path) {
  auto prepared = LoadPreparedSheetFile(path);
  if (!prepared) qFatal("%s", qPrintable(prepared.error().message));
  auto result = LocateAndRead(*prepared);
  if (!result) qFatal("%s", qPrintable(result.error().message));
  return *result;
}

void BM_WholeRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadFile(Sheet().File(state)).responses);
}

// Sheets that lie differently one after the other, so each read also writes its 127 positions.
void BM_WholeReadMoved(benchmark::State& state) {
  bool turned = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadFile(turned ? Sheet().bmpTurned : Sheet().bmp).responses);
    turned = !turned;
  }
}

void BM_PlainPass300(benchmark::State& state) {
  const QImage image(Sheet().bmp300);
  for (auto _ : state) benchmark::DoNotOptimize(PlainPass(image));
}

// Decoding, resampling to 100 dpi, preparing, locating and reading.
void BM_WholeRead300(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadFile(Sheet().bmp300).responses);
}

void BM_Resample300(benchmark::State& state) {
  const QImage image(Sheet().bmp300);
  for (auto _ : state) benchmark::DoNotOptimize(ResampleTo100Dpi(image, {300, 300}));
}

// Argument 0: the BMP file the scanner road writes; 1: the same page as PNG.
BENCHMARK(BM_PlainPass)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPassFromFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Prepare)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocateAndRead)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeReadMoved)->Unit(benchmark::kMicrosecond);
// A 300 dpi BMP page.
BENCHMARK(BM_PlainPass300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resample300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRead300)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for drawing the sheet
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
