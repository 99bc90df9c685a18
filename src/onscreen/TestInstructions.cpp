/*
 * Builds the instruction file names and help line for a language and reads the three instruction
 * texts. IsSpanish picks the language, and LoadInstructionTexts reads each section's file from the
 * program folder and decodes it from Windows-1252.
 */
#include "onscreen/TestInstructions.h"

#include <QDir>

#include "base/Cp1252.h"
#include "base/FileIO.h"

namespace voxa {

bool IsSpanish(const QString& language) { return language.toUpper() == QLatin1String("SPANISH"); }

// Any language other than Spanish gets the English file: "german" with section 1 gives
// Instructions_English_1.txt.
QString InstructionFileName(const QString& language, int section) {
  return QStringLiteral("Instructions_%1_%2.txt").arg(IsSpanish(language) ? "Spanish" : "English").arg(section);
}

// The section is not used, so every section of a language has the same help line.
QString InstructionHelpLine(const QString& language, int) {
  return IsSpanish(language) ? QStringLiteral("Oprima la tecla «Enter» para comenzar.")
                             : QStringLiteral("When ready press Enter to continue.");
}

Result<std::array<QString, kInstructionSections>> LoadInstructionTexts(const QString& programFolder,
                                                                       const QString& language) {
  std::array<QString, kInstructionSections> texts;
  for (int section = 0; section < kInstructionSections; ++section) {
    // Each file is read whole, with 64 * 1024 passed as the limit. The first read that fails ends
    // the load with its error, so a caller never gets a partial set of texts.
    auto bytes = ReadWholeFile(QDir(programFolder).filePath(InstructionFileName(language, section)),
                               QStringLiteral("the instruction text"), 64 * 1024);
    if (!bytes) return bytes.error();
    texts[section] = Cp1252::Decode(*bytes);
  }
  return texts;
}

}  // namespace voxa
