/*
 * Builds a 16-bit mono PCM WAV file in memory: a 44-byte RIFF/WAVE header followed by the samples,
 * with every field written little-endian.
 */
#include "onscreen/WavFile.h"

#include <QtEndian>

namespace voxa {

namespace {
void Put32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}
void Put16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}
}  // namespace

QByteArray WavBytes(const std::vector<int16_t>& samples, int sampleRate) {
  // Each sample takes two bytes. For 1000 samples, dataBytes is 2000 and the file is 2044 bytes;
  // the RIFF size written next is 36 + 2000, the file length minus its first 8 bytes.
  const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
  QByteArray out;
  out.reserve(44 + dataBytes);
  out.append("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.append("WAVEfmt ", 8);
  Put32(out, 16);  // size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, static_cast<quint32>(sampleRate));
  Put32(out, static_cast<quint32>(sampleRate) * 2);  // bytes per second
  Put16(out, 2);                                     // bytes per frame
  Put16(out, 16);                                    // bits per sample
  out.append("data", 4);
  Put32(out, dataBytes);
  // Each signed sample is written as its two's-complement bit pattern.
  for (int16_t s : samples) Put16(out, static_cast<quint16>(s));
  return out;
}

}  // namespace voxa
