#pragma once
// Whole-file reads and writes, the one way every reader and writer of the program touches
// its files, so the same failure gives the same error everywhere.
#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace voxa {

// No limit on the size read.
inline constexpr qint64 kNoSizeLimit = -1;

// Reads the whole of a regular file (at most `maxBytes` when given). Errors name the file as
// "Cannot read <what> '<path>': <reason>"; a folder, FIFO or device is refused at once as
// BadData instead of hanging or reading without end.
Result<QByteArray> ReadWholeFile(const QString& path, const QString& what = QStringLiteral("the file"),
                                 qint64 maxBytes = kNoSizeLimit, qint64* fileSize = nullptr);

enum class Durability {
  Durable,      // data that must survive a power cut once written (client file, settings)
  Rebuildable,  // files the next request writes anew (report copies): no fsync
};

// Writes `data` as the new content of `path`: a temporary file beside it, every byte written
// and checked, flushed to disk (Durable), then renamed over the old file, so a failure at any
// point leaves the old file as it was and no temporary copy behind. The new file keeps the old
// one's mode and owner; a symbolic link stays a link and its target is replaced.
Status WriteFileAtomically(const QString& path, const QByteArray& data,
                           const QString& what = QStringLiteral("the file"),
                           Durability durability = Durability::Durable);

// The temporary file WriteFileAtomically writes beside `path` (beside a link's target).
QString TemporaryFileFor(const QString& path);
// Removes the temporary copy a killed write may have left beside `path`; it is never read.
void RemoveLeftOverTemporary(const QString& path);

}  // namespace voxa
