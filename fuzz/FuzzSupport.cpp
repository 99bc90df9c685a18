/*
 * Gives every fuzz target one shared Qt application and one private work folder, both created on
 * the first WorkFolder call, plus helpers that write into that folder. WriteInput and
 * ProgramDbCopy both call WorkFolder, so whichever runs first does the setup. Any failure to
 * create, write or copy aborts the process instead of returning an error.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace voxa::fuzz {

const QString& WorkFolder() {
  static const QString folder = [] {
    // argc and argv are static because QCoreApplication keeps references to them after this lambda
    // returns.
    static int argc = 1;
    static char name[] = "voxa-fuzz";
    static char* argv[] = {name, nullptr};
    // This is set before the application is constructed, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(argc, argv);  // lives as long as the process
    // Memory-backed where there is such a folder: the loaders read and write real files.
    const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // mkdtemp replaces the six X characters in place, so this buffer becomes the created folder's
    // path.
    QByteArray pattern = QFile::encodeName(base + "/voxa-fuzz-XXXXXX");
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    const QString path = QFile::decodeName(pattern);
    std::atexit([] { QDir(WorkFolder()).removeRecursively(); });
    return path;
  }();
  return folder;
}

QString WriteInput(const QString& name, const uint8_t* data, size_t size) {
  const QString path = QDir(WorkFolder()).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
  return path;
}

QString ProgramDbCopy() {
  const QString path = QDir(WorkFolder()).filePath(QStringLiteral("VOXA_32.MDB"));
  // QFile::copy does not overwrite an existing file, so the old copy is removed and each call
  // starts from a fresh one.
  QFile::remove(path);
  if (!QFile::copy(QStringLiteral(VOXA_FUZZ_DB), path)) {
    std::fprintf(stderr, "cannot copy %s\n", VOXA_FUZZ_DB);
    std::abort();
  }
  // Owner read and write, so the copy can be written whatever mode it came with.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

}  // namespace voxa::fuzz
