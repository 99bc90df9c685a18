#pragma once
// What every fuzz target shares: a Qt application object (image plugins load through it), a
// private folder in memory for the files the loaders read, and writing one input there.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace voxa::fuzz {

// Creates the application and the folder once; later calls return the folder.
const QString& WorkFolder();
// Writes `data` to `name` in the work folder (replacing it) and returns its path.
QString WriteInput(const QString& name, const uint8_t* data, size_t size);
// A private copy of the sample program database in the work folder.
QString ProgramDbCopy();

}  // namespace voxa::fuzz
