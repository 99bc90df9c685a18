#pragma once
// A PCM WAV file (RIFF, 16-bit mono) in memory.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace voxa {

QByteArray WavBytes(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace voxa
