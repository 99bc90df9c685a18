#pragma once
// The state the whole program shares, created once at start-up and handed to each window.
#include <QString>
#include <array>
#include <memory>

#include "base/ClientStore.h"
#include "base/Clock.h"
#include "base/Inventory.h"
#include "base/Settings.h"

namespace voxa {

struct AppState {
  explicit AppState(const QString& programFolder, std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

  QString ProgramFolder;
  Settings settings;
  QString DatabasePath;  // the program database in the program folder
  QString SoundFolder;
  ClientStore clients;
  std::shared_ptr<const Clock> clock;

  bool UnloadOthersOnActivate = true;
  bool NumLockAlwaysOn = true;
  std::array<qint16, 3> ItemSectionEnds = kItemSectionEnds;
  qint16 ItemSectionCount = kItemSectionCount;
  qint16 ReportOption = 0;  // 0 standard, 1 one-page, 2 both

  const QString& DataFolder() const { return clients.DataFolder(); }
  QString ProgramFile(const QString& name) const;
};

// True when low <= value <= high.
constexpr bool InRange(int value, int low, int high) { return low <= value && value <= high; }

}  // namespace voxa
