/*
 * Hashes the code with SHA-256 over a salt followed by its UTF-8 text, and keeps the result as a
 * three-part text setting. Matches reads and parses that setting, then compares the hashes in
 * constant time. Set draws a fresh random salt and writes the new form.
 */
#include "supervisor/SecretCode.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include "base/Settings.h"

namespace voxa {

namespace {
constexpr const char* kScheme = "sha256";
constexpr int kSaltBytes = 16;

QByteArray HashOf(const QString& code, const QByteArray& salt) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(salt);
  h.addData(code.toUtf8());
  return h.result();
}

// Takes the same time whatever the first differing byte is.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

struct Stored {
  QByteArray salt;
  QByteArray hash;
};

Result<Stored> ParseStored(const Settings& settings, const QString& value) {
  const QStringList parts = value.split('$');
  Stored s;
  // Anything other than exactly three '$'-separated parts under the sha256 scheme leaves salt and
  // hash empty, which the check below turns into an error.
  if (parts.size() == 3 && parts[0] == QLatin1String(kScheme)) {
    s.salt = QByteArray::fromHex(parts[1].toLatin1());
    s.hash = QByteArray::fromHex(parts[2].toLatin1());
  }
  // A stored hash must be exactly 32 bytes, the SHA-256 length, and the salt must not be empty.
  if (s.salt.isEmpty() || s.hash.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256))
    return MakeError(QStringLiteral("The secret code setting in '%1' ([%2] %3) is damaged.\n"
                                    "Set the code again with: voxa-cli set-secret-code --program-dir FOLDER LETTER")
                         .arg(settings.path(), SecretCode::kSection, SecretCode::kKey),
                     ErrorKind::BadData);
  return s;
}

}  // namespace

namespace SecretCode {

QString StoredForm(const QString& code, const QByteArray& salt) {
  return QStringLiteral("%1$%2$%3")
      .arg(kScheme, QString::fromLatin1(salt.toHex()), QString::fromLatin1(HashOf(code, salt).toHex()));
}

Result<bool> Matches(const Settings& settings, const QString& entry) {
  const auto value = settings.ini().Read(kSection, kKey);
  // With no setting, the default letter is hashed with a fixed salt, so it goes through the same
  // parse and compare.
  const QString stored = value.has_value() ? *value : StoredForm(QString(QChar(kDefaultLetter)), "default");
  auto parsed = ParseStored(settings, stored);
  // The setting is parsed before the entry is judged, so a damaged setting is reported whatever
  // was typed.
  if (!parsed) return parsed.error();
  // An entry that is not one ASCII letter is a plain mismatch, not an error.
  if (!IsValidCode(entry)) return false;
  return ConstantTimeEqual(HashOf(entry.toUpper(), parsed->salt), parsed->hash);
}

bool IsValidCode(const QString& letter) {
  // Checked before any change of case: "ſ" and "ı" turn into "S" and "I" in upper case.
  if (letter.size() != 1) return false;
  const char16_t c = letter[0].unicode();
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

Status Set(const Settings& settings, const QString& letter) {
  if (!IsValidCode(letter)) return MakeError(kInvalidCodeMessage, ErrorKind::BadData);
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  // Fills the 16 bytes as four 32-bit words from the system generator.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / sizeof(quint32));
  return settings.ini().Write(kSection, kKey, StoredForm(letter.toUpper(), salt));
}

}  // namespace SecretCode

}  // namespace voxa
