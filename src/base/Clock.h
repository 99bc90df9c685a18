#pragma once
// "Today", as a seam so that dates stamped into records and ages can be tested.
#include <QDate>

#include "base/Inventory.h"

namespace voxa {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDate Today() const = 0;
};

class SystemClock : public Clock {
 public:
  QDate Today() const override { return QDate::currentDate(); }
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(QDate today) : today_(today) {}
  QDate Today() const override { return today_; }
  void Set(QDate today) { today_ = today; }

 private:
  QDate today_;
};

// "mm/dd/yyyy", the one date format of records and reports.
inline QString FormatRecordDate(QDate d) { return d.toString(QLatin1String(kDateFormat)); }

}  // namespace voxa
