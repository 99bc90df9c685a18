#pragma once
// Whether an image file holds all the data its own headers announce. Some decoders hand back
// a whole picture from a file cut short (BMP leaves the missing lines as whatever the memory
// held, JPEG fills them with grey, PNG stops before its end chunk); a cut scan must never be
// read as a sheet.
#include <QByteArray>
#include <QString>

namespace voxa {

// Empty when the data is complete as far as its format can tell (or the format is not one
// checked here, whose decoder reports short data itself); else why it is not, in words.
// `bytes` is the whole file, or for a BMP (whose headers say it all) at least its first bytes
// with the whole file's size in `fileSize`.
QString IncompleteImageReason(const QByteArray& bytes, qint64 fileSize = -1);

}  // namespace voxa
