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

// The mode of a file WriteFileAtomically creates. Client data is private whatever the umask;
// files every user of the machine reads (voice files) follow the umask.
inline constexpr int kPrivateFileMode = 0600;
inline constexpr int kUmaskFileMode = -1;

// Writes `data` as the new content of `path`: a temporary file beside it, every byte written
// and checked, flushed to disk (Durable), then renamed over the old file, so a failure at any
// point leaves the old file as it was and no temporary copy behind. The new file keeps the old
// one's mode and owner; a file that is new gets `newFileMode`. A symbolic link stays a link and
// its target is replaced. Whatever already sits at the temporary name (a copy left by a killed
// write, a FIFO, a link) is removed, never opened.
Status WriteFileAtomically(const QString& path, const QByteArray& data,
                           const QString& what = QStringLiteral("the file"),
                           Durability durability = Durability::Durable, int newFileMode = kPrivateFileMode);

// What CreatePrivateFile does when something is already at its name.
enum class ExistingFile {
  Keep,    // leave it as it is: the call succeeds
  Refuse,  // leave it as it is, and fail with the code EEXIST (never write over a file of another)
};

// Creates `path` empty and private (kPrivateFileMode, whatever the umask) when nothing is there.
// Whatever is there (a file, a link) is never opened, truncated or followed. A file this call
// made but could not make private is removed again.
Status CreatePrivateFile(const QString& path, const QString& what = QStringLiteral("the file"),
                         ExistingFile existing = ExistingFile::Keep);

// Creates `path` and every missing folder above it with mode 0700 whatever the umask (they
// hold client data or lead to it); folders already there are left as they are. The error says
// "Cannot create `what`" and names `path`.
Status MakePrivateFolders(const QString& path, const QString& what);

// The temporary file WriteFileAtomically writes beside `path` (beside a link's target).
QString TemporaryFileFor(const QString& path);
// Removes whatever a killed write (or anyone else) left at the temporary name beside `path`,
// unless it is a folder; it is never read or followed.
void RemoveLeftOverTemporary(const QString& path);

}  // namespace voxa
