/*
 * Starts espeak-ng once, in synchronous mode, with a callback that appends each synthesized chunk
 * to the vector passed as user data. Synthesize therefore holds all samples when espeak_Synth
 * returns. The voice is set only when it changes.
 */
#include "onscreen/SpeechEngine.h"

#include <espeak-ng/speak_lib.h>

#include "onscreen/TestInstructions.h"

namespace voxa {

namespace {
int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
  // user_data is the samples vector that Synthesize passes to espeak_Synth; returning 0 lets the
  // synthesis go on.
  if (wav && count > 0 && out) out->insert(out->end(), wav, wav + count);
  return 0;
}
}  // namespace

Result<SpeechEngine*> SpeechEngine::Instance() {
  // The lambda runs only once: a failed start is kept as null, and every later call returns the
  // same error without trying again.
  static SpeechEngine* engine = []() -> SpeechEngine* {
    // espeak_Initialize returns the sample rate in Hz, or a value of 0 or less on failure.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return nullptr;
    espeak_SetSynthCallback(CollectSamples);
    return new SpeechEngine(rate);
  }();
  if (!engine) return MakeError(QStringLiteral("The espeak-ng speech engine could not be started."));
  return engine;
}

Status SpeechEngine::SetLanguage(const QString& language) {
  const QString voice = IsSpanish(language) ? QStringLiteral("es-419") : QStringLiteral("en-us");
  // Skips espeak_SetVoiceByName when the voice is already the one set.
  if (voice == voice_) return Status::Ok();
  if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
    return MakeError(QStringLiteral("The espeak-ng voice '%1' is not installed.").arg(voice), ErrorKind::NotFound);
  voice_ = voice;
  return Status::Ok();
}

Result<std::vector<int16_t>> SpeechEngine::Synthesize(const QString& text) {
  std::vector<int16_t> samples;
  const QString spoken = SpeakableText(text);
  if (spoken.size() > kMaxSpokenCharacters)
    return MakeError(QStringLiteral("The text \"%1...\" is %2 characters long; at most %3 are spoken.")
                         .arg(text.left(40))
                         .arg(spoken.size())
                         .arg(kMaxSpokenCharacters));
  const QByteArray utf8 = spoken.toUtf8();
  const espeak_ERROR err =
      espeak_Synth(utf8.constData(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
  if (err != EE_OK) return MakeError(QStringLiteral("espeak-ng could not speak \"%1\".").arg(text.left(40)));
  return samples;
}

QString SpeakableText(const QString& text) {
  QString spoken = text;
  spoken.remove(QChar(0x00AB)).remove(QChar(0x00BB));
  spoken.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return spoken.trimmed();
}

}  // namespace voxa
