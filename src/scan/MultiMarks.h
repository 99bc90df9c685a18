#pragma once
// The record of sheet locations read with more than one mark, and the review message that
// lists them for the user.
#include <QString>
#include <array>
#include <optional>

namespace voxa {

struct MultiMarkRecord {
  static constexpr int kEntries = 161;
  static constexpr int kNameWidth = 30;

  bool MultiMarkFlag = false;  // the location just read had more than one mark
  qint16 MultiMarkCount = 0;
  std::array<QString, kEntries> MultiMarkNames;  // each padded or cut to 30 characters

  void Erase();
  // Records the location just read when its flag is set.
  void Note(const QString& locationName);
  // The recorded names, trimmed, in reading order.
  QStringList Names() const;
};

struct ReviewMessage {
  QString title;
  QString text;
};

// What the user is told after a sheet is read: nothing without multiple marks, the list of
// locations for 1 to 10, a general warning for 11 or more.
std::optional<ReviewMessage> MultiMarkReview(const MultiMarkRecord& record);

}  // namespace voxa
