// The printed answer sheet and the answer-entry grid list the items in one order, read from
// the real program database; and a sheet printed by blank-sheet, filled in with a pencil and
// scanned at any resolution reads exactly.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include "FilledSheet.h"
#include "base/ProgramDb.h"
#include "common/CoreFixtures.h"
#include "common/RunProgram.h"
#include "scan/SheetSections.h"

using namespace voxa;

namespace {
// Runs one SQL statement on the SQLite file at `path` through a connection named "bank-edit". The
// handle lives in the inner block so that it is destroyed before removeDatabase at the end.
// Removing a connection while a handle to it still exists leaves it in use.
void EditBank(const QString& path, const QString& sql) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bank-edit");
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery query(db);
    // On failure the driver's error text becomes the test's message.
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    db.close();
  }
  // Dropping the named connection lets a later call register the same name again.
  QSqlDatabase::removeDatabase("bank-edit");
}

// Stops the whole test binary with qFatal rather than failing one test, because the function has
// to return a layout and has none to give when loading fails.
std::vector<ScanLocation> Layout(ProgramDb& db) {
  auto layout = LoadScanLayout(db);
  if (!layout) qFatal("%s", qPrintable(layout.error().message));
  return *layout;
}

// Formats a run for failure messages, for example "exit 1: <stderr text>".
QString Failure(const ProgramRun& run) { return QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err); }

// The blank answer sheet as `blank-sheet` prints it, a PDF in the program folder.
QString DrawBlankSheet(const ProgramFolder& program) {
  const QString pdf = program.File("sheet.pdf");
  const ProgramRun drawn = RunCli({"blank-sheet", "--program-dir", program.path(), "--out", pdf});
  // Returns the PDF path on success and an error text otherwise. Callers compare the result with
  // program.File("sheet.pdf"), so a failure prints this text.
  return drawn.exitCode == 0 ? pdf : QString("blank-sheet failed: " + Failure(drawn));
}
}  // namespace

class tst_SheetOrder : public QObject {
  Q_OBJECT
 private slots:
  void sheetOrderIsTheGridOrder();
  void scatteredBankIsRefused();
  void blankSheetPrintsTheSections();
  void printedSheetReadsExactly_data();
  void printedSheetReadsExactly();
};

// The entry order is the items of every grid from BuildAnswerGrids, concatenated in grid order.
// The sheet's item order from the layout must equal it exactly.
void tst_SheetOrder::sheetOrderIsTheGridOrder() {
  ProgramFolder program;
  auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
  QVERIFY(db.ok());
  const std::vector<ScanLocation> layout = Layout(**db);
  auto rows = ReadQuestionRows(**db);
  QVERIFY(rows.ok());
  std::vector<int> gridOrder;
  for (const AnswerGrid& grid : BuildAnswerGrids(*rows))
    gridOrder.insert(gridOrder.end(), grid.items.begin(), grid.items.end());
  // All 105 items must land in some grid, each once in this count.
  QCOMPARE(gridOrder.size(), size_t(105));
  QCOMPARE(SheetItemOrder(layout), gridOrder);
  auto sections = SheetSections(**db, layout);
  // The ternary calls error() only on a failed result, since a successful one has no error to
  // read.
  QVERIFY2(sections.ok(), sections.ok() ? "" : qPrintable(sections.error().message));
  QCOMPARE(sections->size(), size_t(2));
  QCOMPARE((*sections)[0].captions, (QStringList{"True", "False"}));
  QCOMPARE((*sections)[1].captions, (QStringList{"Rarely or never", "Sometimes", "Often", "Very often"}));
}

void tst_SheetOrder::scatteredBankIsRefused() {
  ProgramFolder program;
  // Gives every item whose ID is a multiple of 3 below 98 (3, 6, …, 96) a different second answer.
  // SheetSections must refuse the edited bank, and its message names the first disagreement: place
  // 3 of the grid holds item 4.
  EditBank(program.File(ProgramDb::kFileName), "UPDATE English SET ANSWER2='No' WHERE ID % 3 = 0 AND ID < 98");
  {
    // The database handle is scoped to this block, so it ends before blank-sheet opens the same
    // file.
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    QVERIFY(db.ok());
    auto sections = SheetSections(**db, Layout(**db));
    QVERIFY(!sections.ok());
    QVERIFY2(sections.error().message.contains("place 3 of the grid holds item 4"),
             qPrintable(sections.error().message));
  }
  const ProgramRun run = RunCli({"blank-sheet", "--program-dir", program.path(), "--out", program.File("sheet.png")});
  // The refused layout makes blank-sheet exit with 1 and leave no image behind.
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains("cannot follow the answer-entry grid"), qPrintable(run.err));
  QVERIFY(!QFile::exists(program.File("sheet.png")));
}

void tst_SheetOrder::blankSheetPrintsTheSections() {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // A missing pdftotext fails the test instead of skipping it.
  QVERIFY2(!pdftotext.isEmpty(), "poppler-utils (pdftotext) are needed");
  ProgramFolder program;
  const QString pdf = DrawBlankSheet(program);
  QVERIFY2(pdf == program.File("sheet.pdf"), qPrintable(pdf));
  // The "-raw" option keeps text in content-stream order, and "-" sends it to stdout, which is
  // read back as text.out.
  const ProgramRun text = RunProgram(pdftotext, {"-raw", pdf, "-"});
  QVERIFY2(text.exitCode == 0, qPrintable(text.err));
  for (const char* expected :
       {"Section 1 (items 1-97)", "Section 2 (items 98-105)", "True", "False", "Sometimes", "Very"})
    QVERIFY2(text.out.contains(expected), qPrintable(QString(expected) + " is missing from:\n" + text.out));
  // The bank splits into exactly two sections, so no third heading may be printed.
  QVERIFY(!text.out.contains("Section 3"));
}

void tst_SheetOrder::printedSheetReadsExactly_data() {
  QTest::addColumn<int>("dpi");
  QTest::newRow("100 dpi") << 100;
  QTest::newRow("300 dpi") << 300;
}

// Printed from blank-sheet's PDF, scanned upright at `dpi`, marked by the sheet generator's
// pencil, read by read-sheet.
void tst_SheetOrder::printedSheetReadsExactly() {
  QFETCH(int, dpi);
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  QVERIFY2(!pdftoppm.isEmpty(), "poppler-utils (pdftoppm) are needed");
  ProgramFolder program;
  const QString pdf = DrawBlankSheet(program);
  QVERIFY2(pdf == program.File("sheet.pdf"), qPrintable(pdf));
  const ProgramRun raster =
      RunProgram(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", pdf, program.File("page")});
  QVERIFY2(raster.exitCode == 0, qPrintable(raster.err));
  QImage page(program.File("page.png"));
  // At 100 dpi the page is 850 × 1400 pixels (8.5 × 14 inches). At 300 dpi it must be 2550 × 4200.
  QCOMPARE(page.size(), QSize(850, 1400) * dpi / 100);
  std::vector<ScanLocation> layout;
  {
    // The layout is read inside its own block, so the database handle is gone before read-sheet
    // runs.
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    QVERIFY(db.ok());
    layout = Layout(**db);
  }
  SheetGen::Answers answers = SheetGen::SampleAnswers(SheetGen::RandomResponses(7));
  // A fixed six-digit date of birth, which read-sheet must return in the slash form checked at the
  // end.
  answers.dob = "123199";
  SheetGen::FillIn(page, layout, SheetGen::MarksFor(answers));
  // One inch is 0.0254 m, so 300 dpi is stored as qRound(11811.02) = 11811 dots per metre and 100
  // dpi as 3937. The PNG then carries the scan resolution.
  page.setDotsPerMeterX(qRound(dpi / 0.0254));
  page.setDotsPerMeterY(qRound(dpi / 0.0254));
  QVERIFY(page.save(program.File("filled.png")));

  const ProgramRun run =
      RunCli({"read-sheet", "--program-dir", program.path(), "--today", "05/01/2026", program.File("filled.png")});
  QVERIFY2(run.exitCode == 0, qPrintable(Failure(run)));
  const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
  QCOMPARE(o["responses"].toString(), answers.responses);
  QCOMPARE(o["id"].toString(), answers.id);
  QCOMPARE(o["sex"].toString(), QString::number(answers.sex));
  QCOMPARE(o["race"].toString(), QString::number(answers.race));
  QCOMPARE(o["education"].toString(), QString::number(answers.education));
  QCOMPARE(o["dob"].toString(), QString("12/31/1999"));
  // A clean pencil fill must give no bubble read as multiply marked.
  QCOMPARE(o["multiMarks"].toArray().size(), 0);
}

QTEST_MAIN(tst_SheetOrder)
#include "tst_SheetOrder.moc"
