#pragma once
// Fixtures for widget-free tests: a private program folder with the built sample data and
// client files on disk.
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "base/ClientRecord.h"

namespace voxa {

// A fresh program folder holding a copy of the built program data (database, text files).
class ProgramFolder {
 public:
  ProgramFolder();
  QString path() const { return dir_.path(); }
  QString File(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// The build's program folder (read-only use) and the source tree.
QString BuiltProgramDir();
QString SourceDir();

// A client with every field filled, answers from `responses` (105 codes, or a filler).
ClientRecord SampleClient(const QString& name, const QString& responses = QString(kItemCount, '1'));
// Writes the records as a client file in `folder`.
void WriteClientFile(const QString& folder, const std::vector<ClientRecord>& records);
QByteArray ReadFileBytes(const QString& path);

}  // namespace voxa
