#pragma once
// The instruction texts that open the test and each of its sections, kept as program text
// files beside the executable ("Instructions_<language>_<section>.txt", Windows-1252, CRLF
// line breaks), and the help line shown with each.
#include <QString>
#include <array>

#include "base/Result.h"

namespace voxa {

inline constexpr int kInstructionSections = 3;  // 0 introduction, 1 and 2 the sections

// Spanish when the language name in upper case is "SPANISH", English otherwise.
bool IsSpanish(const QString& language);
QString InstructionFileName(const QString& language, int section);
QString InstructionHelpLine(const QString& language, int section);
// The three texts of the language, read from the program folder.
Result<std::array<QString, kInstructionSections>> LoadInstructionTexts(const QString& programFolder,
                                                                       const QString& language);

}  // namespace voxa
