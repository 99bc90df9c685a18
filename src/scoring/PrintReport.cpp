/*
 * Prints the report file from the program folder. It reads the file's text, checks that a default
 * printer exists, then hands the split pages and the optional profile chart to the printer. Each
 * failure puts the normal cursor back before its critical message and returns false.
 */
#include "scoring/PrintReport.h"

#include "printing/ReportPages.h"
#include "scoring/ReportMessages.h"
#include "scoring/ScoreAndPrint.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

bool PrintReport(UiContext& ui, QWidget* parent, const ProfileChart* profile) {
  MouseWait();
  auto text = ReadReportText(ui.state.ProgramFile(kReportFileName));
  if (!text) {
    MouseDefault();
    ui.dialogs.Critical(parent, text.error().message, kPrintTitle);
    return false;
  }
  ReportPrinter& printer = *ui.printer;
  // An empty default-printer name is taken to mean that no printer is set up.
  if (printer.DefaultPrinterName().isEmpty()) {
    MouseDefault();
    ui.dialogs.Critical(parent, kNoPrinterText, kPrintTitle);
    return false;
  }
  const Status printed = printer.Print(SplitReportPages(*text), profile);
  MouseDefault();
  if (!printed) {
    ui.dialogs.Critical(parent, "The report could not be printed.\n" + printed.error().message, kPrintTitle);
    return false;
  }
  return true;
}

bool PrintProfileWithReports(const UiContext& ui) { return ui.state.settings.ReadPrintProfileSetting(); }

}  // namespace voxa
