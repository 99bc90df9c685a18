/*
 * Keeps a fixed table of location names read with several marks and builds the review message from
 * it. Names are stored cut or padded to kNameWidth. Note counts every call made while the flag is
 * set but stores only the first kEntries names, and Names stops at the smaller of the count and
 * kEntries.
 */
#include "scan/MultiMarks.h"

#include <QStringList>

namespace voxa {

namespace {
QString Fixed(const QString& text) {
  return text.left(MultiMarkRecord::kNameWidth).leftJustified(MultiMarkRecord::kNameWidth, ' ');
}
}  // namespace

void MultiMarkRecord::Erase() {
  MultiMarkFlag = false;
  MultiMarkCount = 0;
  for (QString& name : MultiMarkNames) name = Fixed({});
}

void MultiMarkRecord::Note(const QString& locationName) {
  if (!MultiMarkFlag) return;
  if (MultiMarkCount < kEntries) MultiMarkNames[MultiMarkCount] = Fixed(locationName);
  ++MultiMarkCount;
}

QStringList MultiMarkRecord::Names() const {
  QStringList names;
  for (int i = 0; i < MultiMarkCount && i < kEntries; ++i) names << MultiMarkNames[i].trimmed();
  return names;
}

std::optional<ReviewMessage> MultiMarkReview(const MultiMarkRecord& record) {
  const int count = record.MultiMarkCount;
  if (count <= 0) return std::nullopt;
  // From 11 noted locations on, the message names no location and only asks for the whole sheet to
  // be reviewed.
  if (count >= 11)
    return ReviewMessage{"Scan Sheet Answers",
                         "Warning Many answers on this scanned answer sheet are \n"
                         "Marked incorrectly. Please review the answer sheet to \n"
                         "Ensure that proper answers have been scored."};
  QString text = "Warning! some items had multiple answers marked.\nPlease review the follwing answers.\n\n";
  const auto entry = [&](int i) { return Fixed(record.MultiMarkNames[i]); };
  text += "     " + entry(0) + "\n";
  // A run of one name (two columns of one field) gives a single line.
  for (int i = 1; i <= count; ++i) {
    const QString name = entry(i).trimmed();
    if (!name.isEmpty() && name != entry(i - 1).trimmed()) text += "     " + entry(i) + "\n";
  }
  return ReviewMessage{"Scan sheet Answers", text};
}

}  // namespace voxa
