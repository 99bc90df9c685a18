#pragma once
// The supervisor's secret code: one letter, compared after conversion to upper case. It is
// kept in VOXA.ini ([Settings] SecretCode) only as a salted SHA-256 hash, never in clear;
// without the setting the installation's default letter applies.
#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace voxa {

class Settings;

namespace SecretCode {
inline constexpr char kDefaultLetter = 'V';
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kKey = "SecretCode";

// True when `entry`, upper-cased, is the code. A damaged setting is an error naming the
// file, so the caller can tell staff how to set the code again.
Result<bool> Matches(const Settings& settings, const QString& entry);

// A single letter A to Z, in either case: the only codes that can be set.
bool IsValidCode(const QString& letter);
inline constexpr const char* kInvalidCodeMessage = "The secret code must be a single letter from A to Z.";

// Stores a new code: a single letter A to Z, in either case; anything else is refused.
Status Set(const Settings& settings, const QString& letter);

// "sha256$<salt hex>$<hash hex>" for `code` (already upper-cased) with this salt.
QString StoredForm(const QString& code, const QByteArray& salt);
}  // namespace SecretCode

}  // namespace voxa
