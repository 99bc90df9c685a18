#pragma once
// The fixed facts of the inventory and its client file, in one place.
#include <QtGlobal>
#include <array>

namespace voxa {

// 105 items: section 1 holds the true/false statements 1 to 97, section 2 the multiple-choice
// items 98 to 105.
inline constexpr int kItemCount = 105;
inline constexpr int kLastTrueFalseItem = 97;
inline constexpr std::array<qint16, 3> kItemSectionEnds{0, kLastTrueFalseItem, kItemCount};
inline constexpr qint16 kItemSectionCount = 2;
// The highest answer code of each section (index 1 and 2): True/False, four choices.
inline constexpr std::array<qint16, 3> kSectionMaxCode{0, 2, 4};

// Clients a data folder holds.
inline constexpr int kMaxClients = 51;

// Dates in the client file and on the report.
inline constexpr const char* kDateFormat = "MM/dd/yyyy";

}  // namespace voxa
