#pragma once
// Whether a file is a whole PCM WAV file as the voice-file maker writes it.
#include <QByteArray>

#include "base/LittleEndian.h"

namespace voxa {

inline bool IsWholeWav(const QByteArray& bytes) {
  if (bytes.size() < 46 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
    return false;
  const LittleEndianBytes header(bytes);
  const quint32 riff = header.U32(4).value_or(0), data = header.U32(40).value_or(0);
  return riff == quint32(bytes.size() - 8) && data == quint32(bytes.size() - 44) && data > 0;
}

}  // namespace voxa
