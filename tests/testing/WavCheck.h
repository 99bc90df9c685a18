#pragma once
// Whether a file is a whole PCM WAV file as the voice-file maker writes it.
#include <QByteArray>
#include <QtEndian>

namespace voxa {

inline bool IsWholeWav(const QByteArray& bytes) {
  if (bytes.size() < 46 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
    return false;
  const auto riff = qFromLittleEndian<quint32>(bytes.constData() + 4);
  const auto data = qFromLittleEndian<quint32>(bytes.constData() + 40);
  return riff == quint32(bytes.size() - 8) && data == quint32(bytes.size() - 44) && data > 0;
}

}  // namespace voxa
