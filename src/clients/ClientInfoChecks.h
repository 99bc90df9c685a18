#pragma once
// The checks of the client information form's fields, as Enter, Tab and Information OK apply
// them.
#include <QDate>
#include <QString>
#include <optional>

#include "clients/ClientInfoFields.h"

namespace voxa {

// The client file holds one Windows-1252 byte per character: a character it cannot hold
// (or a control character) is refused rather than stored as "?".
bool FitsClientFile(QChar c);
bool FitsClientFile(const QString& text);
// `text` without the characters the client file cannot hold (for pasted text).
QString KeepClientFileCharacters(const QString& text);

// A text that is exactly the letter "n" becomes "N" (not available).
QString CapitalSingleN(const QString& text);
// A name or ID that holds only blanks counts as empty.
bool IsBlank(const QString& text);

// An age is "N" or a whole number from 5 to 99 (trimmed, either case of "n").
bool AgeAccepted(const QString& text);
enum class AgeKey {
  Accept,            // a digit, or "N" in an empty field
  EmptyWithMessage,  // "N" after other text: the field empties and the age message shows
  EmptyWithBeep,     // any other key, Backspace included
};
AgeKey AgeKeyRule(QChar typed, const QString& currentText);

// The date of birth field's value from its display text ("_" placeholders): "N" when it
// begins with N, "" when nothing is typed, otherwise the text as shown.
QString DobValue(const QString& displayText);
// "N", or a real calendar date "mm/dd/yyyy" that is not after today.
bool DobAccepted(const QString& value, QDate today);

// The field Information OK stops at, in its order: name, ID, age, race, sex, education, then
// the date of birth; nullopt when every field is acceptable.
std::optional<InfoField> FirstInvalidField(const ClientInfoValues& values, QDate today);

}  // namespace voxa
