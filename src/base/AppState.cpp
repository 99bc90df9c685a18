/*
 * Builds the shared state from the program folder; SoundFolder is read from settings, which is
 * declared before it and so initialised first.
 */
#include "base/AppState.h"

#include <QDir>

#include "base/ProgramDb.h"

namespace voxa {

AppState::AppState(const QString& programFolder, std::shared_ptr<const Clock> clk)
    : ProgramFolder(programFolder),
      settings(programFolder),
      DatabasePath(QDir(programFolder).filePath(ProgramDb::kFileName)),
      SoundFolder(settings.GetINISndPath()),
      clock(std::move(clk)) {}

QString AppState::ProgramFile(const QString& name) const { return QDir(ProgramFolder).filePath(name); }

}  // namespace voxa
