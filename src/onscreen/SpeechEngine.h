#pragma once
// Text to speech through the espeak-ng library: one engine for the whole process, started on
// first use, synthesizing into memory (16-bit mono samples).
#include <QString>
#include <cstdint>
#include <vector>

#include "base/Result.h"

namespace voxa {

// The longest text spoken into one file (after SpeakableText): a few minutes of speech, well
// above any instruction text; an endless statement would otherwise make a file of any size.
inline constexpr int kMaxSpokenCharacters = 4000;

class SpeechEngine {
 public:
  // The engine, started on the first call; an error when espeak-ng cannot start.
  static Result<SpeechEngine*> Instance();
  int SampleRate() const { return sampleRate_; }
  // The voice of a question-bank language: American English, or Latin-American Spanish.
  Status SetLanguage(const QString& language);
  // Refuses a text longer than kMaxSpokenCharacters.
  Result<std::vector<int16_t>> Synthesize(const QString& text);

 private:
  explicit SpeechEngine(int sampleRate) : sampleRate_(sampleRate) {}
  int sampleRate_;
  QString voice_;
};

// The text as it should be spoken: guillemets and line breaks become pauses, not sounds.
QString SpeakableText(const QString& text);

}  // namespace voxa
