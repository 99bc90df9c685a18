#pragma once
// Little-endian numbers read out of file headers held in memory. Every read is checked against
// the end of the bytes: a header cut short gives nothing rather than whatever lies beyond.
#include <QByteArrayView>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace voxa {

class LittleEndianBytes {
 public:
  explicit LittleEndianBytes(QByteArrayView bytes) : bytes_(bytes) {}

  std::optional<quint16> U16(qsizetype at) const { return Read<quint16>(at); }
  std::optional<quint32> U32(qsizetype at) const { return Read<quint32>(at); }
  std::optional<qint32> I32(qsizetype at) const { return Read<qint32>(at); }

 private:
  template <typename T>
  std::optional<T> Read(qsizetype at) const {
    if (at < 0 || at > bytes_.size() - qsizetype(sizeof(T))) return std::nullopt;
    T value;
    std::memcpy(&value, bytes_.data() + at, sizeof(T));
    return qFromLittleEndian(value);
  }
  QByteArrayView bytes_;
};

}  // namespace voxa
