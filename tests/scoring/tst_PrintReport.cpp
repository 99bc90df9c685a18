// Printing through the real default printer: a CUPS queue whose output is a PDF file
// (scripts/test-setup.d/50-cups-pdf-printer sets it up), read back with poppler's tools.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "base/Cp1252.h"
#include "common/Fixtures.h"
#include "common/ScriptedDialogs.h"
#include "printing/ReportPainter.h"
#include "scoring/PrintBatch.h"
#include "scoring/PrintReport.h"
#include "scoring/ReportMessages.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
// Waits at most 30 seconds and returns standard output only; standard error is dropped, and a
// program that does not finish in time returns what it had printed so far.
QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The file the test queue writes, from its device URI.
QString QueueOutput(const QString& queue) {
  const QString line = Run("lpstat", {"-v", queue});
  // Everything after the first "//" in lpstat's line is taken as the output path; with no "//" the
  // result is empty, which initTestCase then rejects as not ending in .pdf.
  const qsizetype at = line.indexOf("//");
  return at < 0 ? QString() : line.mid(at + 2).trimmed();
}

// Reads the "Pages:" line of pdfinfo; -1 means no such line, for example while the file is still
// incomplete, and PrintAndCollect treats that as not ready.
int PdfPages(const QString& pdf) {
  const QString info = Run("pdfinfo", {pdf});
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// Takes one page's text in layout mode, drops form feeds and blank lines, and collapses runs of
// spaces so that comparisons ignore column positions.
QStringList PdfPageLines(const QString& pdf, int page) {
  QStringList lines = Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
                          .remove('\f')
                          .split('\n');
  lines.removeAll(QString());
  for (QString& l : lines) l = l.simplified();
  lines.removeAll(QString());
  return lines;
}

// Normalises report lines the same way PdfPageLines normalises the PDF text, so the two can be
// compared line for line.
QStringList Simplified(const QStringList& lines) {
  QStringList out;
  for (const QString& l : lines)
    if (!l.simplified().isEmpty()) out << l.simplified();
  return out;
}
}  // namespace

class tst_PrintReport : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void pagesFollowFormFeeds_data();
  void pagesFollowFormFeeds();
  void longPageGoesOnNextSheet();
  void noPrinterIsSaid();
  void pdfFileOfReport();
  void profilePageOnlyWhenChosen_data();
  void profilePageOnlyWhenChosen();

 private:
  // Prints the program folder's report (or runs `print`); returns the PDF the queue wrote.
  QString PrintAndCollect(UiContext& ui, const std::function<bool()>& print = {});
  // Both are set once in initTestCase: the default queue's name and the PDF file that queue
  // writes; every job overwrites the same file.
  QString queue_, output_;
  std::unique_ptr<ProgramFolder> folder_;
};

void tst_PrintReport::initTestCase() {
  queue_ = QPrinterInfo::defaultPrinter().printerName();
  if (queue_.isEmpty()) QFAIL("no default printer: run scripts/test-setup.d/50-cups-pdf-printer first");
  output_ = QueueOutput(queue_);
  if (!output_.endsWith(".pdf"))
    QFAIL(qPrintable("the default printer " + queue_ +
                     " does not print to a PDF file: run "
                     "scripts/test-setup.d/50-cups-pdf-printer first"));
}

// Runs before each test function, so each test starts from a new program folder.
void tst_PrintReport::init() { folder_ = std::make_unique<ProgramFolder>(); }

QString tst_PrintReport::PrintAndCollect(UiContext& ui, const std::function<bool()>& print) {
  // The old output is removed, and the start time is set one second back so that a file written
  // within the same second as the job still passes the age check below.
  QFile::remove(output_);
  const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
  // With no callback, the report in the program folder is printed; a false result means no job was
  // sent, and an empty path is returned at once.
  if (!(print ? print() : PrintReport(ui, nullptr))) return {};
  // The job runs in the print server; wait until it is done and its file is complete.
  for (int i = 0; i < 300; ++i) {
    const QFileInfo out(output_);
    if (Run("lpstat", {"-o", queue_}).trimmed().isEmpty() && out.exists() && out.lastModified() >= start &&
        PdfPages(output_) > 0)
      return output_;
    QThread::msleep(100);
  }
  qWarning("the print job did not finish");
  return {};
}

void tst_PrintReport::pagesFollowFormFeeds_data() {
  QTest::addColumn<int>("option");
  QTest::newRow("one-page summary: one page") << 1;
  QTest::newRow("full report and summary") << 2;
}

void tst_PrintReport::pagesFollowFormFeeds() {
  QFETCH(int, option);
  AppState state(folder_->path());
  // Answers of 105 characters: code 1 on the first 50 items and code 2 on the remaining 55.
  state.clients.Slot(1) = SampleClient("Printed Client", QString(50, '1') + QString(55, '2'));
  state.clients.ClientCount = 1;
  state.clients.CurrentClient = 1;
  state.ReportOption = static_cast<qint16>(option);
  QVERIFY(ScoreAndPrintClient(state).ok());
  const QByteArray report = ReadFileBytes(folder_->File("REPORT.PRN"));
  const int formFeeds = static_cast<int>(report.count('\f'));
  // Only option 2 writes form feeds; option 1 must give a report with none.
  QCOMPARE(formFeeds > 0, option == 2);

  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  const QString pdf = PrintAndCollect(ui);
  QVERIFY(!pdf.isEmpty());
  QCOMPARE(dialogs.shown.size(), size_t(0));
  // Each form feed starts a new sheet, so N form feeds give N+1 pages.
  QCOMPARE(PdfPages(pdf), formFeeds + 1);

  // Page 1 starts with the report's first character; page 2 with the line after the first
  // form feed's line.
  const QStringList reportLines = Cp1252::Decode(report).split("\r\n");
  QCOMPARE(PdfPageLines(pdf, 1).first(), Simplified(reportLines).first());
  if (formFeeds > 0) {
    const qsizetype ff = reportLines.indexOf("\f");
    QCOMPARE(PdfPageLines(pdf, 2).first(), reportLines.at(ff + 1).simplified());
    // pdftotext ends each page with a form feed, so two in a row would mean an empty page was
    // printed.
    QVERIFY(!Run("pdftotext", {pdf, "-"}).contains("\f\f"));
  }
  const QString fonts = Run("pdffonts", {pdf});
  // The sheet must use a monospaced font, and either of these two is accepted.
  QVERIFY2(fonts.contains("LiberationMono") || fonts.contains("CourierNew"), qPrintable(fonts));
}

void tst_PrintReport::longPageGoesOnNextSheet() {
  // A report page of 150 lines: more than a sheet holds, so it goes on over three sheets,
  // every line kept in order; the form feed then starts a new sheet.
  QStringList lines;
  for (int i = 1; i <= 150; ++i) lines << QStringLiteral("line %1").arg(i);
  QFile f(folder_->File("REPORT.PRN"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  // The file is written directly, with no scoring, so PrintReport prints exactly these lines: 150
  // lines, then a form feed line, then one more line.
  f.write(lines.join("\r\n").toLatin1() + "\r\n\f\r\nafter the form feed\r\n");
  f.close();

  AppState state(folder_->path());
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  const QString pdf = PrintAndCollect(ui);
  QVERIFY(!pdf.isEmpty());
  const int pages = PdfPages(pdf);
  // The 150 lines fill three sheets, and the line after the form feed takes the fourth.
  QCOMPARE(pages, 4);
  QStringList printed;
  for (int page = 1; page < pages; ++page) printed += PdfPageLines(pdf, page);
  // The first three pages joined must equal the 150 lines exactly, in order, with none lost or
  // repeated across sheet breaks.
  QCOMPARE(printed, lines);
  QCOMPARE(PdfPageLines(pdf, pages), QStringList{"after the form feed"});
}

void tst_PrintReport::noPrinterIsSaid() {
  // "No printer" made real: PRINTER names a queue the print server does not have, so the
  // system has no default printer.
  qputenv("PRINTER", "VOXA_NO_SUCH_PRINTER");
  QVERIFY(QPrinterInfo::defaultPrinter().isNull());
  QFile f(folder_->File("REPORT.PRN"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("a report\r\n");
  f.close();
  AppState state(folder_->path());
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  const bool printed = PrintReport(ui, nullptr);
  qunsetenv("PRINTER");
  QVERIFY(!printed);
  // Exactly one dialog is expected, and it carries the no-printer text.
  QCOMPARE(dialogs.Texts(), QStringList{kNoPrinterText});
  QCOMPARE(dialogs.shown.front().icon, MsgIcon::Critical);
  QCOMPARE(dialogs.shown.front().title, QString(kPrintTitle));
}

void tst_PrintReport::pdfFileOfReport() {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  // Pages are given as lists of lines. The leading spaces of "  second line" are removed by
  // PdfPageLines, so only the text is checked, not its indent.
  QVERIFY(SaveReportPdf(path, {{"first page", "  second line"}, {"second page"}}).ok());
  QCOMPARE(PdfPages(path), 2);
  QCOMPARE(PdfPageLines(path, 1), (QStringList{"first page", "second line"}));
  QCOMPARE(PdfPageLines(path, 2), QStringList{"second page"});
  // A path inside a folder that does not exist must give a failed status.
  QVERIFY(!SaveReportPdf(dir.filePath("no/such/folder/report.pdf"), {{"x"}}).ok());
}

void tst_PrintReport::profilePageOnlyWhenChosen_data() {
  QTest::addColumn<bool>("chosen");
  QTest::newRow("option off: page for page as the report") << false;
  QTest::newRow("option on: one more page, the profile") << true;
}

void tst_PrintReport::profilePageOnlyWhenChosen() {
  // Printing a client's report as the supervisor's print-all does, through the real queue.
  QFETCH(bool, chosen);
  AppState state(folder_->path());
  // The profile-page setting is saved before printing; the batch print reads it from
  // state.settings.
  QVERIFY(state.settings.SavePrintProfileSetting(chosen).ok());
  state.clients.Slot(1) = SampleClient("Profiled Client", QString(30, '1') + QString(75, '2'));
  state.clients.ClientCount = 1;
  state.ReportOption = 2;
  ScriptedDialogs dialogs;
  UiContext ui{state, dialogs};
  // Prints slot 1 through the batch path instead of PrintReport, and PrintAndCollect waits on the
  // queue as usual.
  const QString pdf = PrintAndCollect(ui, [&] { return PrintReportBatch(ui, nullptr, NumberBySlot(1)); });
  QVERIFY(!pdf.isEmpty());
  QVERIFY(dialogs.shown.empty());
  // The batch leaves the report text in REPORT.PRN, and its form feeds give the number of text
  // pages.
  const int textPages = int(ReadFileBytes(folder_->File("REPORT.PRN")).count('\f')) + 1;
  QCOMPARE(PdfPages(pdf), textPages + (chosen ? 1 : 0));
  // When it is printed, the profile is the last page, so only that page is searched for the title.
  const QStringList last = PdfPageLines(pdf, PdfPages(pdf));
  QCOMPARE(last.contains(kProfileTitle), chosen);
  if (!chosen) return;
  ScoreState scores;
  QVERIFY(ScoreClientReport(folder_->path(), state.clients.Slot(1), 1, 2, &scores).ok());
  ProfileChart chart;
  // A second scoring run of the same client (slot 1, option 2) fills the chart whose rows the
  // printed page must match.
  QVERIFY(ScoreClientReport(folder_->path(), state.clients.Slot(1), 1, 2, nullptr, &chart).ok());
  for (const ProfileRow& row : chart.rows) {
    // A row's line begins with its scale name and a space; there must be exactly one such line.
    const QStringList lines = last.filter(QRegularExpression("^" + row.name + " "));
    QVERIFY2(lines.size() == 1, qPrintable(row.name + " in\n" + last.join('\n')));
    // The two fields after the name must be the raw score and the percentile; rows that are not
    // scored are only checked for being present.
    QVERIFY2(!row.scored || lines.first().split(' ').mid(1, 2) ==
                                (QStringList{QString::number(row.rawScore), QString::number(row.percentile)}),
             qPrintable(lines.first()));
  }
}

QTEST_MAIN(tst_PrintReport)
#include "tst_PrintReport.moc"
