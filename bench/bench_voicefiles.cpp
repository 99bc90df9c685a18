// Making every voice file of both languages, against the time espeak-ng alone needs to
// synthesize the same texts in memory. Goal: within 1.5 times the synthesis alone.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/ProgramDb.h"
#include "onscreen/SpeechEngine.h"
#include "onscreen/VoiceFiles.h"

using namespace voxa;

namespace {
const QStringList kLanguages{"English", "Spanish"};

void BM_SynthesizeOnly(benchmark::State& state) {
  auto db = ProgramDb::Open(QDir(VOXA_PROGRAM_DIR).filePath(ProgramDb::kFileName));
  std::vector<std::pair<QString, std::vector<VoiceText>>> work;
  for (const QString& language : kLanguages) work.emplace_back(language, *VoiceTexts(**db, VOXA_PROGRAM_DIR, language));
  SpeechEngine* engine = *SpeechEngine::Instance();
  for (auto _ : state) {
    for (const auto& [language, texts] : work) {
      (void)engine->SetLanguage(language);
      for (const VoiceText& t : texts) benchmark::DoNotOptimize(engine->Synthesize(t.text));
    }
  }
}
BENCHMARK(BM_SynthesizeOnly)->Unit(benchmark::kMillisecond);

void BM_MakeAllVoiceFiles(benchmark::State& state) {
  QTemporaryDir sound;
  for (auto _ : state) {
    auto run = MakeVoiceFiles(VOXA_PROGRAM_DIR, sound.path(), kLanguages);
    if (!run) state.SkipWithError(qPrintable(run.error().message));
  }
}
BENCHMARK(BM_MakeAllVoiceFiles)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
