#pragma once
// The narrative files of the scales ("VOXAVA.TXT"...) and the invalid-test text
// ("VOXANVAL.TXT"): plain lines, sections closed by a line "END".
#include <QStringList>
#include <map>

#include "base/Result.h"

namespace voxa {

// The lines of the narrative files, each file read at its first use and then kept, so that a
// batch of reports reads every file once. A file that could not be read gives the same error
// at every use.
class NarrativeFileCache {
 public:
  Result<QStringList> Lines(const QString& path);

 private:
  std::map<QString, Result<QStringList>> files_;
};

// The lines after the heading line equal to `section` up to "END" (or the end of the file),
// trailing blanks removed. A file without that heading gives no lines; a missing file is an
// error naming it. With `files`, the file is taken from there.
Result<QStringList> ReadNarrativeSection(const QString& path, const QString& section,
                                         NarrativeFileCache* files = nullptr);

// The lines before the first "END" (compared without trailing blanks), as they stand.
Result<QStringList> ReadInvalidTestText(const QString& path, NarrativeFileCache* files = nullptr);

}  // namespace voxa
