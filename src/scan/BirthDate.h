#pragma once
// The date of birth read from the sheet's six digit columns, and the age it gives.
#include <QString>

namespace voxa {

class Clock;

// "mm/dd/yyyy" from the columns' "mmddyy" (digits or "N"). The sheet holds two year digits:
// the century is the one that puts the date in the past, 20yy when that date is not after
// today and 19yy otherwise. Unmarked year digits keep "19" in front of them.
QString AssembleBirthDate(const QString& columns, const Clock& clock);

// Whole years from the date "mm/dd/yyyy" to today, as text; "N" when the text is no date.
QString AgeFromDOB(const QString& text, const Clock& clock);

}  // namespace voxa
