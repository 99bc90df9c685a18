/*
 * Builds widget-free fixtures on disk: a temporary program folder filled from the built program
 * folder, a sample client record with every field set, and helpers to write records as a client
 * file and read a file back. The built program folder and the source tree come from environment
 * variables, falling back on compile-time defaults. ProgramFolder owns a QTemporaryDir, so its
 * copy lasts as long as the fixture.
 */
#include "common/CoreFixtures.h"

#include <QDir>
#include <QFile>

#include "base/ClientFile.h"

namespace voxa {

ProgramFolder::ProgramFolder() {
  const QDir built(BuiltProgramDir());
  // Only plain files at the top level are copied; executables, VOXA.ini, REPORT.PRN and names
  // starting with "temp" are left out.
  for (const QFileInfo& f : built.entryInfoList(QDir::Files)) {
    if (f.isExecutable() || f.fileName() == "VOXA.ini" || f.fileName() == "REPORT.PRN" ||
        f.fileName().startsWith("temp"))
      continue;
    QFile::copy(f.filePath(), dir_.filePath(f.fileName()));
  }
}

QString ProgramFolder::File(const QString& name) const { return dir_.filePath(name); }

QString BuiltProgramDir() { return qEnvironmentVariable("VOXA_TEST_PROGRAM_DIR", VOXA_DEFAULT_PROGRAM_DIR); }
QString SourceDir() { return qEnvironmentVariable("VOXA_TEST_SOURCE_DIR", VOXA_DEFAULT_SOURCE_DIR); }

ClientRecord SampleClient(const QString& name, const QString& responses) {
  ClientRecord r;
  r.Set(ClientField::Name, name);
  r.Set(ClientField::SSN, "123-45-6789");
  r.Set(ClientField::Age, "15");
  r.Set(ClientField::Gender, "1");
  r.Set(ClientField::Race, "1");
  r.Set(ClientField::DOB, "04/15/2011");
  r.Set(ClientField::Education, "4");
  r.Set(ClientField::RecordDate, "12/01/2026");
  r.Set(ClientField::Responses, responses);
  r.Set(ClientField::EditCount, "0");
  r.Set(ClientField::NameDeleted, "0");
  return r;
}

void WriteClientFile(const QString& folder, const std::vector<ClientRecord>& records) {
  QFile f(ClientFile::PathIn(folder));
  // Truncate replaces any earlier client file, and a file that cannot be opened stops the test
  // program with qFatal.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write client file fixture");
  // Records are written back to back as their raw bytes, with nothing between them.
  for (const auto& r : records) f.write(r.bytes());
}

QByteArray ReadFileBytes(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives an empty array, the same as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace voxa
