/*
 * Builds the texts the scan workflow shows and maps a scanner Error onto the numbers in its Twain
 * Error box. TwainErrorNumber turns three ScanStatus codes into fixed numbers, and LeadErrorText
 * gives those numbers their words. TwainError joins the number and the text, keeping the scanner's
 * own message when no mapping applies.
 */
#include "scan/ScanMessages.h"

#include "scan/Scanner.h"

namespace voxa::ScanMessages {
namespace {
constexpr int kTwainCancelled = 20080;
constexpr int kTwainNoMemory = 20081;
constexpr int kTwainNoDataSource = 20082;
}  // namespace

QString InsertSheet(const QString& name) {
  return "Insert answer sheet for \n\n" + name + "   (face down)\n\ninto scanner.";
}

int TwainErrorNumber(const Error& failure) {
  // The code is read as a ScanStatus; any status not listed here passes through unchanged as the
  // number.
  switch (static_cast<ScanStatus>(failure.code)) {
    case ScanStatus::Cancelled:
      return kTwainCancelled;
    case ScanStatus::NoMem:
      return kTwainNoMemory;
    case ScanStatus::NoDevice:
      return kTwainNoDataSource;
    default:
      return failure.code;
  }
}

QString LeadErrorText(int number) {
  switch (number) {
    case kTwainCancelled:
      return "Twain Canceled by user or unknown causes";
    case kTwainNoMemory:
      return "Twain not enough memory to perform operation";
    case kTwainNoDataSource:
      return "Twain no Data Source";
    default:
      return {};
  }
}

QString TwainError(const Error& failure) {
  const int number = TwainErrorNumber(failure);
  // For example, a cancelled scan shows "Error '20080, Twain Canceled by user or unknown causes.",
  // while an I/O failure shows its own status number and the library's words.
  const QString text = number == failure.code ? failure.message : LeadErrorText(number);
  return QStringLiteral("Error '%1, %2.").arg(QString::number(number), text);
}

QString BoxNotFound(const QString& what) { return what + " not found\nAborting scan."; }

QString SheetDidNotFit() {
  return "The answer sheet did not fit on the scanner: its bed is smaller than a legal page "
         "(8.5 by 14 inches), so only part of the sheet was scanned.\n\nCheck the answers read "
         "from the sheet carefully, or scan it on a scanner that takes legal paper.";
}

QString ChooseImageCaption(bool scannerFound) {
  return scannerFound ? QStringLiteral("Read Image File") : QStringLiteral("No scanner found - Read Image File");
}

QString LookingForScanners() { return "Looking for scanners..."; }

QString Scanning(const QString& device) { return QStringLiteral("Scanning the answer sheet on %1...").arg(device); }

}  // namespace voxa::ScanMessages
