/*
 * Defines, for each list, the typed keys that select its items and the rule by which typed text
 * picks one; the item texts come from ClientCodes.
 */
#include "clients/ListKeys.h"

#include <array>
#include <span>

#include "base/ClientRecord.h"

namespace voxa {

namespace {
// Item position is the index; each key is the leading characters of its item's text in
// capitals, so an item's own text always selects it.
constexpr std::array<const char*, 3> kGenderKeys = {"N", "M", "F"};
constexpr std::array<const char*, 7> kRaceKeys = {"N/", "CA", "BL", "HI", "AS", "NA", "OT"};
constexpr std::array<const char*, 9> kEducationKeys = {"N", "6", "7", "8", "9", "10", "11", "H", "P"};

std::span<const char* const> Keys(InfoList list) {
  switch (list) {
    case InfoList::Gender:
      return kGenderKeys;
    case InfoList::Race:
      return kRaceKeys;
    case InfoList::Education:
      return kEducationKeys;
  }
  return {};
}
}  // namespace

const QStringList& ListItems(InfoList list) {
  switch (list) {
    case InfoList::Gender:
      return ClientCodes::GenderTexts();
    case InfoList::Race:
      return ClientCodes::RaceTexts();
    case InfoList::Education:
      // Education falls through to the shared return, which also serves any value outside the
      // enum.
      break;
  }
  return ClientCodes::EducationTexts();
}

int SelectByTypedText(InfoList list, const QString& text) {
  const auto keys = Keys(list);
  for (size_t i = 0; i < keys.size(); ++i) {
    const QString key = QString::fromLatin1(keys[i]);
    // Positions are tried in order. Typed "7" in education matches position 2's key "7" before
    // position 7's digit. A lone "N" matches no race key, since "N/" and "NA" both need two
    // characters.
    if (text == QString::number(i) || text.left(key.size()).toUpper() == key) return static_cast<int>(i);
  }
  return -1;
}

bool ListKeyAllowed(InfoList list, QChar typed) {
  if (typed == QChar('N') || typed == QChar('n')) return true;
  const int last = static_cast<int>(Keys(list).size()) - 1;
  // Example: education has nine keys, so "0" to "8" are taken and "9" is refused.
  return typed >= QChar('0') && typed <= QChar('0' + last);
}

}  // namespace voxa
