#pragma once
// The texts the scan workflow shows, word for word, and the mapping of scanner failures onto
// its "Twain Error" box.
#include <QString>

#include "base/Result.h"

namespace voxa::ScanMessages {

inline constexpr const char* kTitle = "VOXA Scan Answer Sheet";
inline constexpr const char* kTwainErrorTitle = "Twain Error";
inline constexpr const char* kScanErrorTitle = "Scan Error";
inline constexpr const char* kNameCaption = "Client Name Input";
inline constexpr const char* kNameHelp = "Enter the name of client.";
inline constexpr int kNameLength = 25;
inline constexpr const char* kReadImageFileButton = "Read Image File...";

// "Insert answer sheet for", the name, "into scanner."
QString InsertSheet(const QString& name);

// The imaging error number and text a scanner failure is shown with: the numbers 20080 (cancelled),
// 20081 (out of memory) and 20082 (no data source) where a failure is one of those, else the
// scanner's own status number and words.
int TwainErrorNumber(const Error& failure);
// The text of an imaging error number that a scanner failure maps to; empty for any other.
QString LeadErrorText(int number);
// "Error '<number>, <text>."
QString TwainError(const Error& failure);

// "<what> not found", a line break, "Aborting scan." (what: "Anchor Box", "Reference Box").
QString BoxNotFound(const QString& what);

// Told when the scanner's bed is smaller than the sheet.
QString SheetDidNotFit();
// The file chooser's caption, with and without a scanner found.
QString ChooseImageCaption(bool scannerFound);

// Progress window texts.
QString LookingForScanners();
QString Scanning(const QString& device);

}  // namespace voxa::ScanMessages
