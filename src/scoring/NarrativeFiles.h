#pragma once
// The narrative files of the scales ("VOXAVA.TXT"...) and the invalid-test text
// ("VOXANVAL.TXT"): plain lines, sections closed by a line "END".
#include <QStringList>

#include "base/Result.h"

namespace voxa {

// The lines after the heading line equal to `section` up to "END" (or the end of the file),
// trailing blanks removed. A file without that heading gives no lines; a missing file is an
// error naming it.
Result<QStringList> ReadNarrativeSection(const QString& path, const QString& section);

// The lines before the first "END" (compared without trailing blanks), as they stand.
Result<QStringList> ReadInvalidTestText(const QString& path);

}  // namespace voxa
