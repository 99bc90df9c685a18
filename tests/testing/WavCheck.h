#pragma once
// Whether a file is a whole PCM WAV file as the voice-file maker writes it.
#include <QByteArray>
#include <QtEndian>

namespace voxa {

// The size is checked before the reads; GCC's sanitizer build cannot see it (it takes the empty
// array's one byte for the data), so its bounds warning is off here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline bool IsWholeWav(const QByteArray& bytes) {
  if (bytes.size() < 46 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
    return false;
  const auto riff = qFromLittleEndian<quint32>(bytes.constData() + 4);
  const auto data = qFromLittleEndian<quint32>(bytes.constData() + 40);
  return riff == quint32(bytes.size() - 8) && data == quint32(bytes.size() - 44) && data > 0;
}
#pragma GCC diagnostic pop

}  // namespace voxa
