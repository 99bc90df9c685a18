#pragma once
// Text to speech through the espeak-ng library: one engine for the whole process, started on
// first use, synthesizing into memory (16-bit mono samples).
#include <QString>
#include <cstdint>
#include <vector>

#include "base/Result.h"

namespace voxa {

class SpeechEngine {
 public:
  // The engine, started on the first call; an error when espeak-ng cannot start.
  static Result<SpeechEngine*> Instance();
  int SampleRate() const { return sampleRate_; }
  // The voice of a question-bank language: American English, or Latin-American Spanish.
  Status SetLanguage(const QString& language);
  Result<std::vector<int16_t>> Synthesize(const QString& text);

 private:
  explicit SpeechEngine(int sampleRate) : sampleRate_(sampleRate) {}
  int sampleRate_;
  QString voice_;
};

// The text as it should be spoken: guillemets and line breaks become pauses, not sounds.
QString SpeakableText(const QString& text);

}  // namespace voxa
