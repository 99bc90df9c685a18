// Answer sheets scanned at 600 dpi, a common copier setting, against the same sheet at 100 dpi:
// the read from the file to the 127 results in this process, and the peak memory of
// `voxa-cli read-sheet` on the file (the child's maximum resident set, from getrusage through
// wait4), beside the same for the 100 dpi page.
// Goal: a 600 dpi BMP (128 MB) is read a band of lines at a time, within 16 MB of the peak
// memory of the 100 dpi read; a 600 dpi PNG, which its decoder unpacks whole, within 176 MB
// of it (the page in 32-bit pixels, 164 MB, with no copy of the file beside it). Counters:
// peak_MB, over_100dpi_MB.
//
// A child's maximum resident set counts its parent's at the moment it was started, so the
// pages are drawn in a forked child and the peaks measured before this process reads any page.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>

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
  QString folder;                // the program folder the reads use: its database and the three pages
  std::array<QString, 3> files;  // the 100 dpi BMP, the 600 dpi BMP, the 600 dpi PNG
  std::array<double, 3> peakMb{};
};
Sheets sheets;

std::unique_ptr<ProgramDb> OpenDb() {
  auto opened = ProgramDb::Open(QDir(sheets.folder).filePath(ProgramDb::kFileName));
  if (!opened) qFatal("%s", qPrintable(opened.error().message));
  return std::move(*opened);
}

// In a child of its own: draws the sheet at 100 and 600 dpi and writes the three files.
void DrawPages(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts for drawing the sheet
  auto layout = LoadScanLayout(*OpenDb());
  if (!layout) qFatal("%s", qPrintable(layout.error().message));
  const SheetGen::Answers a = SheetGen::SampleAnswers(SheetGen::RandomResponses(7));
  SheetGen::ScanSettings scan;
  scan.angle = 2;
  scan.noise = true;
  if (!SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan).save(sheets.files[0])) qFatal("write");
  scan.dpi = 600;
  const QImage large = SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(a), scan);
  // The PNG packed lightly: a tight one takes half a minute to write.
  if (!large.save(sheets.files[1]) || !large.save(sheets.files[2], nullptr, 90)) qFatal("write");
}

// The peak resident memory of `voxa-cli read-sheet` on the file, in megabytes.
double ReadSheetPeakMb(const QString& path) {
  const std::string cli = QDir(VOXA_PROGRAM_DIR).filePath("voxa-cli").toStdString();
  const rusage usage = bench::RunChildUsage(
      {cli, "read-sheet", "--program-dir", sheets.folder.toStdString(), "--today", "05/01/2026", path.toStdString()},
      true);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// Argument 0: the 100 dpi BMP; 1: the 600 dpi BMP; 2: the 600 dpi PNG.
void BM_ReadSheetFile(benchmark::State& state) {
  const QString& path = sheets.files[state.range(0)];
  const std::unique_ptr<ProgramDb> db = OpenDb();
  const FixedClock clock(QDate(2026, 5, 1));
  for (auto _ : state) {
    auto prepared = LoadPreparedSheetFile(path);
    if (!prepared) qFatal("%s", qPrintable(prepared.error().message));
    ScanState scan(*prepared);
    if (LocateSheet(scan) != SheetLocation::Found) qFatal("sheet not found");
    auto result = ReadSheetLocations(scan, *db, clock);
    if (!result) qFatal("%s", qPrintable(result.error().message));
    benchmark::DoNotOptimize(result->responses);
  }
  state.counters["peak_MB"] = sheets.peakMb[state.range(0)];
  state.counters["over_100dpi_MB"] = sheets.peakMb[state.range(0)] - sheets.peakMb[0];
}

BENCHMARK(BM_ReadSheetFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir dir;
  sheets.folder = dir.path();
  sheets.files = {dir.filePath("Raw100.bmp"), dir.filePath("Raw600.bmp"), dir.filePath("Raw600.png")};
  if (!QFile::copy(QDir(VOXA_PROGRAM_DIR).filePath(ProgramDb::kFileName), dir.filePath(ProgramDb::kFileName)))
    qFatal("cannot copy the program database");
  const pid_t drawer = fork();
  if (drawer == 0) {
    DrawPages(argc, argv);
    _exit(0);
  }
  int status = 0;
  if (drawer < 0 || waitpid(drawer, &status, 0) != drawer || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    qFatal("drawing the pages failed");
  for (size_t i = 0; i < sheets.files.size(); ++i) sheets.peakMb[i] = ReadSheetPeakMb(sheets.files[i]);

  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
