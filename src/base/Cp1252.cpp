#include "base/Cp1252.h"

#include <array>

namespace voxa {

namespace {
// 0x80..0x9F differ from Latin-1; undefined positions map to themselves (as the
// Windows converter does) so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

namespace Cp1252 {

QChar DecodeChar(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kHigh[byte - 0x80]);
  return QChar(byte);
}

char EncodeChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

QByteArray Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) out.append(EncodeChar(c));
  return out;
}

QString Decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char b : bytes) out.append(DecodeChar(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace Cp1252

}  // namespace voxa
