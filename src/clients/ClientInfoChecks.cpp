/*
 * Pure checks on the client form's text and choices: which characters the client file can store,
 * how an age, a lone "n" and a date of birth are read and accepted, and the order in which
 * Information OK looks for the first bad field. No function keeps state; the form and
 * ClientInfoKeys call them on each key, on Enter and at OK.
 */
#include "clients/ClientInfoChecks.h"

#include <QRegularExpression>

#include "base/Cp1252.h"
#include "base/Inventory.h"

namespace voxa {

bool FitsClientFile(QChar c) {
  // A surrogate is refused half by half, so a character outside the basic plane, such as an emoji,
  // never fits. EncodeChar's "?" marks a character with no byte, so the question mark itself is
  // let through by name.
  if (c.isSurrogate() || c.category() == QChar::Other_Control) return false;
  return c == QChar('?') || Cp1252::EncodeChar(c) != '?';
}

bool FitsClientFile(const QString& text) {
  for (QChar c : text)
    if (!FitsClientFile(c)) return false;
  return true;
}

QString KeepClientFileCharacters(const QString& text) {
  QString out;
  for (QChar c : text)
    if (FitsClientFile(c)) out.append(c);
  return out;
}

QString CapitalSingleN(const QString& text) { return text == QStringLiteral("n") ? QStringLiteral("N") : text; }

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool AgeAccepted(const QString& text) {
  const QString t = text.trimmed().toUpper();
  if (t == QStringLiteral("N")) return true;
  bool ok = false;
  // Example: "4" parses but fails years > 4, "99" passes, and "abc" leaves ok false.
  const int years = t.toInt(&ok);
  return ok && years > 4 && years < 100;
}

AgeKey AgeKeyRule(QChar typed, const QString& currentText) {
  if (typed >= QChar('0') && typed <= QChar('9')) return AgeKey::Accept;
  if (typed == QChar('N') || typed == QChar('n'))
    return currentText.isEmpty() ? AgeKey::Accept : AgeKey::EmptyWithMessage;
  return AgeKey::EmptyWithBeep;
}

QString DobValue(const QString& displayText) {
  const QString t = displayText.trimmed();
  if (t.startsWith(QChar('N'), Qt::CaseInsensitive)) return QStringLiteral("N");
  QString typed = t;
  typed.remove(QChar('_')).remove(QChar('/')).remove(QChar(' '));
  // An untouched mask shows "__/__/____", which strips to nothing and gives an empty value. A
  // partly typed "01/0_/____" is returned as shown and later fails DobAccepted's digit shape.
  return typed.isEmpty() ? QString() : t;
}

bool DobAccepted(const QString& value, QDate today) {
  if (value == QStringLiteral("N")) return true;
  static const QRegularExpression shape(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
  // The shape test refuses any "_" left from the mask. A well-shaped but impossible date such as
  // 13/45/2000 then fails isValid.
  if (!shape.match(value).hasMatch()) return false;
  const QDate date = QDate::fromString(value, kDateFormat);
  // A birth date after today cannot be right; it would give a negative age.
  return date.isValid() && date <= today;
}

std::optional<InfoField> FirstInvalidField(const ClientInfoValues& v, QDate today) {
  // The ID is only tested for blanks here; its "n" is raised on Enter. Race is tested before sex,
  // so when both are unset the race message shows first.
  if (IsBlank(v.name)) return InfoField::Name;
  if (IsBlank(v.ssn)) return InfoField::SSN;
  if (!AgeAccepted(v.age)) return InfoField::Age;
  if (v.race < 0) return InfoField::Race;
  if (v.gender < 0) return InfoField::Gender;
  if (v.education < 0) return InfoField::Education;
  if (!DobAccepted(v.dob, today)) return InfoField::DOB;
  return std::nullopt;
}

}  // namespace voxa
