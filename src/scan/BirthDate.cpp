/*
 * Turns the sheet's six mmddyy columns into an mm/dd/yyyy text, and that text into an age. Both
 * use the clock's today and parse dates with kDateFormat.
 */
#include "scan/BirthDate.h"

#include <QDate>

#include "base/Clock.h"
#include "base/Inventory.h"

namespace voxa {

namespace {
QDate ParseDate(const QString& text) { return QDate::fromString(text.trimmed(), QLatin1String(kDateFormat)); }

bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return !text.isEmpty();
}
}  // namespace

QString AssembleBirthDate(const QString& columns, const Clock& clock) {
  const QString month = columns.mid(0, 2);
  const QString day = columns.mid(2, 2);
  const QString year = columns.mid(4, 2);
  const QString front = month + "/" + day + "/";
  // Year digits that are not two digits, such as an "N" from an unmarked column, skip the century
  // choice: "0704N5" gives "07/04/19N5".
  if (!AllDigits(year) || year.size() != 2) return front + "19" + year;
  const QDate today = clock.Today();
  const QString recent = front + "20" + year;
  const QDate date = ParseDate(recent);
  // A date that cannot be checked (no month or day) is placed by its year alone.
  const bool past = date.isValid() ? date <= today : 2000 + year.toInt() <= today.year();
  return past ? recent : front + "19" + year;
}

QString AgeFromDOB(const QString& text, const Clock& clock) {
  const QDate born = ParseDate(text);
  if (!born.isValid()) return "N";
  const QDate today = clock.Today();
  int age = today.year() - born.year();
  // The age is one less while this year's birthday is still ahead: for someone born in June and
  // asked in March, the plain year difference is one too many.
  if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day())) --age;
  return QString::number(age);
}

}  // namespace voxa
