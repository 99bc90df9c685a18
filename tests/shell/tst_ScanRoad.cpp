// The scanner road from the main menu through the real windows, driven by keys under the
// offscreen platform: the real SANE library (its file-reading device, under a private
// configuration) scans a sheet drawn by the sheet tool, and the client file on disk holds
// what was read.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "FilledSheet.h"
#include "base/ProgramDb.h"
#include "clients/ClientInfoFields.h"
#include "common/Fixtures.h"
#include "common/MainMenuFixture.h"
#include "entry/frmNewEntry.h"
#include "scan/SaneFixture.h"
#include "scan/SaneScanner.h"

using namespace voxa;

namespace {
// Position of Add New Client among the main menu buttons.
enum { kAdd = 1 };
// Reply the fixture's dialogs give to the sheet prompt, the one message this road shows.
enum { kSheetOk = 0 };

// One set of answer codes, made once for the whole file: it is drawn on the sheet and compared
// with both the grid and the saved record.
const QString kAnswers = SheetGen::RandomResponses(23);

// Each fixture starts with one client, a fixed clock, the client file's bytes as they were, and a
// scanner that reads a sheet drawn for kAnswers.
struct ScanRoadFixture : MainMenuFixture {
  QTemporaryDir images;
  QByteArray before;

  ScanRoadFixture() : MainMenuFixture({SampleClient("Ann")}) {
    // The age on the form is worked out from the birth date against this clock, so it comes out
    // the same on every run.
    state.clock = std::make_shared<FixedClock>(QDate(2026, 5, 1));
    before = FileBytes();
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    // Without the program database or the scan layout no sheet can be drawn, so a failure stops
    // the test run at once.
    if (!db) qFatal("%s", qPrintable(db.error().message));
    auto layout = LoadScanLayout(**db);
    if (!layout) qFatal("%s", qPrintable(layout.error().message));
    const QString sheet = images.filePath("sheet.ppm");
    // The marks for kAnswers are drawn on the sheet and saved as a PPM image in the temporary
    // folder; a failed save stops the run.
    if (!SheetGen::DrawFilledSheet(*layout, SheetGen::MarksFor(SheetGen::SampleAnswers(kAnswers)), {}).save(sheet))
      qFatal("fixture not written");
    // The "filename" option points the file-reading SANE device at the drawn sheet.
    ui.scanner = std::make_shared<SaneScanner>(SaneScanner::Options{{"filename", sheet}});
    dialogs.choices = {kSheetOk};
  }
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(dataDir.path())); }
  // Add New Client, then the scanner road with the name typed at the prompt.
  void StartScan(const QString& name) {
    // Only registers the handlers for the first windows; a test adds its own for the later windows
    // and then calls Run, which presses Add New Client.
    WhenWindows({{"frmSelectEntryMethod",
                  [](QWidget*) {
                    PressKey(Qt::Key_Down);
                    // Two Down presses move from the first entry method to the third.
                    PressKey(Qt::Key_Down);  // Scan Answer Sheet
                    PressKey(Qt::Key_Return);
                  }},
                 {"frmMyInputBox", [this, name](QWidget* w) {
                    // Keeps the caption, help line and maximum name length (as text) for the test
                    // to compare.
                    prompt = {w->windowTitle(), Find<QLabel>(w, "lblHelpMsg")->text(),
                              QString::number(Find<QLineEdit>(w, "txtInput")->maxLength())};
                    TypeText(name);
                    PressKey(Qt::Key_Return);
                    PressKey(Qt::Key_Return);  // Information OK
                  }}});
  }
  void Run() {
    Button(kAdd)->setFocus();
    PressKey(Qt::Key_Return);
  }
  QStringList prompt;  // caption, help line, length of the name prompt
};

// The answer each grid row shows marked, as 105 answer codes.
QString ShownAnswers(frmNewEntry* w) {
  // Items whose rows show no mark keep the code '0'.
  QString shown(kItemCount, '0');
  for (int g = 0; g < w->GridCount(); ++g) {
    QTableWidget* grid = w->Grid(g);
    const AnswerGrid& answers = w->entry()->Grid(g);
    for (int row = 0; row < answers.Rows(); ++row)
      for (int column = 1; column < grid->columnCount(); ++column)
        if (grid->item(row, column)->text() == "X") shown[answers.items[row] - 1] = QChar('0' + column);
  }
  return shown;
}
}  // namespace

class tst_ScanRoad : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void sheetScannedAndSaved();
  void cancelledAtFormOrGrid_data();
  void cancelledAtFormOrGrid();

 private:
  // Made once in initTestCase, so every test in the file scans under the same private
  // configuration.
  std::unique_ptr<PrivateSaneConfig> sane_;
};

// The private SANE configuration uses the "pnm" backend, the file-reading device that reads the
// sheet image.
void tst_ScanRoad::initTestCase() { sane_ = std::make_unique<PrivateSaneConfig>("pnm"); }

void tst_ScanRoad::sheetScannedAndSaved() {
  ScanRoadFixture f;
  ClientInfoValues formShowed;
  QString gridShowed;
  f.StartScan("Pat Doe");
  WhenWindows({{"frmClientInfo",
                [&](QWidget* w) {
                  formShowed.name = Find<QLineEdit>(w, "txtName")->text();
                  formShowed.ssn = Find<QLineEdit>(w, "txtSSN")->text();
                  formShowed.age = Find<QLineEdit>(w, "txtAge")->text();
                  formShowed.dob = Find<QLineEdit>(w, "mskDOB")->text();
                  formShowed.gender = Find<QComboBox>(w, "cmbGender")->currentIndex();
                  formShowed.race = Find<QComboBox>(w, "cmbRace")->currentIndex();
                  formShowed.education = Find<QComboBox>(w, "cmbEducation")->currentIndex();
                  PressKey(Qt::Key_Return);  // Information OK has the focus
                }},
               {"frmNewEntry", [&](QWidget* w) {
                  gridShowed = ShownAnswers(qobject_cast<frmNewEntry*>(w));
                  QWidget* save = w->findChild<QWidget*>("cmdMenuChoice_0");
                  // Tab is pressed up to ten times until Save has the focus, and Return then
                  // saves.
                  for (int i = 0; i < 10 && QApplication::focusWidget() != save; ++i) PressKey(Qt::Key_Tab);
                  PressKey(Qt::Key_Return);
                }}});
  f.Run();

  QCOMPARE(f.prompt, (QStringList{"Client Name Input", "Enter the name of client.", "25"}));
  // Exactly one message is shown, so the scan raises no error or warning along the way.
  QCOMPARE(f.dialogs.shown.size(), size_t(1));  // the sheet prompt, and no other message
  QCOMPARE(f.dialogs.shown[0].text, QString("Insert answer sheet for \n\nPat Doe   (face down)\n\ninto scanner."));
  QCOMPARE(formShowed.name, QString("Pat Doe"));
  QCOMPARE(formShowed.ssn, QString("12345678901"));
  QCOMPARE(formShowed.age, QString("15"));  // from the birth date, not the marked 77
  QCOMPARE(formShowed.dob, QString("04/15/2011"));
  QCOMPARE(formShowed.gender, 2);
  QCOMPARE(formShowed.race, 3);
  QCOMPARE(formShowed.education, 5);
  QCOMPARE(gridShowed, kAnswers);

  // The count goes from 1 to 2, the file holds two records, and the first is byte for byte as
  // before.
  QCOMPARE(f.state.clients.ClientCount, qint16(2));
  const QByteArray file = f.FileBytes();
  QCOMPARE(file.size(), 2 * ClientRecord::kSize);
  QCOMPARE(file.left(ClientRecord::kSize), f.before);
  const ClientRecord added = ClientRecord::FromBytes(file.mid(ClientRecord::kSize));
  QCOMPARE(added.Trimmed(ClientField::Name), QString("Pat Doe"));
  QCOMPARE(added.Trimmed(ClientField::SSN), QString("12345678901"));
  QCOMPARE(added.Trimmed(ClientField::Age), QString("15"));
  QCOMPARE(added.Trimmed(ClientField::DOB), QString("04/15/2011"));
  QCOMPARE(added.Trimmed(ClientField::Gender), QString("2"));
  QCOMPARE(added.Trimmed(ClientField::Race), QString("3"));
  QCOMPARE(added.Trimmed(ClientField::Education), QString("5"));
  QCOMPARE(added.Responses(), kAnswers);
  QVERIFY(f.window->isEnabled());
  QVERIFY(f.window->nameList()->item(1)->text().startsWith("2-Pat Doe"));
}

void tst_ScanRoad::cancelledAtFormOrGrid_data() {
  QTest::addColumn<QString>("cancelledAt");
  QTest::newRow("client form") << "frmClientInfo";
  QTest::newRow("answer grid") << "frmNewEntry";
}

void tst_ScanRoad::cancelledAtFormOrGrid() {
  QFETCH(QString, cancelledAt);
  ScanRoadFixture f;
  QStringList windows;
  f.StartScan("Pat Doe");
  std::vector<WindowStep> steps;
  // Steps are added up to and including the window where the cancel happens, so a cancel at the
  // form leaves no step for the grid.
  for (const QString name : {"frmClientInfo", "frmNewEntry"}) {
    // name is captured by value because the loop variable is gone once the loop ends, before any
    // window opens.
    steps.push_back({name, [&windows, name, cancelledAt](QWidget*) {
                       windows << name;
                       // Escape at the chosen window cancels; at the other window Return goes on.
                       PressKey(name == cancelledAt ? Qt::Key_Escape : Qt::Key_Return);
                     }});
    if (name == cancelledAt) break;
  }
  WhenWindows(steps);
  f.Run();

  const QStringList expected =
      cancelledAt == "frmClientInfo" ? QStringList{"frmClientInfo"} : QStringList{"frmClientInfo", "frmNewEntry"};
  QCOMPARE(windows, expected);
  // A cancel at either window leaves the file bytes, the count, slot 2's name and the list as they
  // were.
  QCOMPARE(f.FileBytes(), f.before);
  QCOMPARE(f.state.clients.ClientCount, qint16(1));
  QCOMPARE(f.state.clients.Slot(2).Trimmed(ClientField::Name), QString());
  QCOMPARE(f.window->nameList()->count(), 1);
}

QTEST_MAIN(tst_ScanRoad)
#include "tst_ScanRoad.moc"
