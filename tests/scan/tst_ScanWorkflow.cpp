// The scan workflow with the real SANE library (its file-reading device) or a scanner double,
// and stand-ins for the client information form and the answer grid.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "FilledSheet.h"
#include "SaneFixture.h"
#include "base/ProgramDb.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "scan/SaneScanner.h"
#include "scan/ScanAnswerSheet.h"
#include "scan/ScanMessages.h"
#include "scan/ScannedSheet.h"

using namespace voxa;

namespace {
namespace L = SheetLayout;
namespace M = ScanMessages;
// Indices of the sheet prompt's buttons, in the caption order checked in sheetReadThroughScanner;
// dialogs.choices feeds them to the stub message boxes one per box shown.
enum { kOk = 0, kCancel = 1, kReadImageFile = 2 };

// One set of answers shared by every test: it marks the generated sheets and is compared with what
// the workflow reads back.
const QString kAnswers = SheetGen::RandomResponses(11);

// A scanner that takes its time: discovery does not listen to stop requests (as SANE's does
// not), a scan runs until it is stopped.
class SlowScanner : public Scanner {
 public:
  // Delay in ms inside Devices, applied whatever the stop token says.
  int discoverMs = 0;
  bool scanUntilStopped = false;
  // One local device; its vendor and model make up the "Acme Flatbed" in the progress caption.
  std::vector<ScannerDevice> devices{{"slow:0", "Acme", "Flatbed", true}};
  // Returned by Acquire when no stop is requested; a test that lets a scan complete must set it
  // first, since it is dereferenced.
  std::optional<ScannedPage> page;
  // Atomic because Devices and Acquire may still be running on a worker thread while the test
  // thread reads these counters and flags.
  std::atomic<int> calls{0};
  std::atomic<bool> discoveryEnded{false};

  Result<std::vector<ScannerDevice>> Devices(std::stop_token) override {
    ++calls;
    QThread::msleep(discoverMs);
    discoveryEnded = true;
    return devices;
  }
  Result<ScannedPage> Acquire(const QString&, std::stop_token stop) override {
    ++calls;
    while (scanUntilStopped && !stop.stop_requested()) QThread::msleep(10);
    // A stop requested before the call also cancels, even when scanUntilStopped is false.
    if (stop.stop_requested()) return ScanError(ScanStatus::Cancelled, "Operation was cancelled");
    return *page;
  }
};

// Counts the paintings of the window the workflow runs over.
class EntryWindow : public QWidget {
 public:
  // slowDiscoveryCancelled and slowScanCancelled compare this count to show that the event loop
  // keeps painting while the workflow waits.
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

struct ScanFixture : UiFixture {
  std::vector<ScanLocation> layout;
  QTemporaryDir images;
  EntryWindow window;
  ScanRoads roads;
  // Returned by the name prompt; resetting it acts as cancelling that prompt.
  std::optional<QString> typedName = QString("Pat Doe");
  bool confirm = true;
  bool saveGrid = true;
  std::optional<ScannedDetails> details;
  std::optional<QString> reviewed;
  int restored = 0;
  // Snapshot of the client file taken at setup, so tests can show that a failed or cancelled scan
  // wrote nothing.
  QByteArray clientFileBefore;

  ScanFixture() {
    // A fixed date keeps the age derived from a birth date stable: 04/15/2011 gives 15 on
    // 2026-05-01.
    state.clock = std::make_shared<FixedClock>(QDate(2026, 5, 1));
    LoadClients({});
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    if (!db) qFatal("%s", qPrintable(db.error().message));
    // The scan layout from the program database; Sheet draws the generated marks at these
    // locations.
    auto l = LoadScanLayout(**db);
    if (!l) qFatal("%s", qPrintable(l.error().message));
    layout = *l;
    clientFileBefore = ClientFile();
    window.resize(400, 300);
    window.show();

    roads.askClientName = [this](QWidget*) { return typedName; };
    // As the client information form does for a new client.
    roads.confirmClient = [this](QWidget*, const ScannedDetails& d) {
      details = d;
      if (!confirm) return false;
      ClientStore& store = state.clients;
      // The new client takes the slot after the last stored one.
      store.CurrentClient = store.ClientCount + 1;
      ClientRecord& r = store.Current();
      r = ClientRecord();
      r.Set(ClientField::Name, d.name);
      r.Set(ClientField::SSN, d.id);
      // Responses start as kItemCount zeros.
      r.Set(ClientField::Responses, QString(kItemCount, '0'));
      return true;
    };
    // As the answer grid's Save or Cancel does.
    roads.reviewAnswers = [this](QWidget*) {
      ClientStore& store = state.clients;
      reviewed = store.Current().Responses();
      if (!saveGrid) {
        // Cancel clears the record and moves the current client back to 1, leaving ClientCount
        // unchanged.
        store.ClearClientRecord();
        store.CurrentClient = 1;
        return;
      }
      // The record is written before CommitNewClient, so a failed write stops the run before the
      // commit.
      if (!store.WriteClientRecord(store.CurrentClient).ok()) qFatal("client record not written");
      store.CommitNewClient();
    };
    roads.restoreMainWindow = [this] { ++restored; };
  }

  QString Sheet(const SheetGen::Answers& a, const QString& name = "sheet.ppm", SheetGen::ScanSettings scan = {},
                std::vector<SheetGen::Mark> extra = {}) {
    std::vector<SheetGen::Mark> marks = SheetGen::MarksFor(a);
    // Extra marks go after the marks for the answers, adding to them on the same sheet.
    marks.insert(marks.end(), extra.begin(), extra.end());
    const QString path = images.filePath(name);
    if (!SheetGen::DrawFilledSheet(layout, marks, scan).save(path)) qFatal("fixture not written");
    return path;
  }
  void UseFileDevice(const QString& page, SaneScanner::Options more = {}) {
    SaneScanner::Options options{{"filename", page}};
    // Extra device options follow "filename", so one file page can be combined with a fault
    // status.
    options.insert(options.end(), more.begin(), more.end());
    ui.scanner = std::make_shared<SaneScanner>(options);
  }
  void Run() { ScanAnswerSheet(ui, &window, roads); }

  bool ImagesKept() const {
    // Either image file left behind counts as kept.
    return QFileInfo::exists(program.File(kRawImageFile)) || QFileInfo::exists(program.File(kScanImageFile));
  }
  QByteArray ClientFile() const { return ReadFileBytes(QDir(dataDir.path()).filePath("DATA401.VOX")); }
  QList<ShownMessage> Boxes() const { return {dialogs.shown.begin(), dialogs.shown.end()}; }
  // The x and y stored in "ScanItem" for every location.
  QList<QPoint> StoredPositions() const {
    // Reads every row of the layout table; tests compare before and after a failed scan to show
    // that no position was stored.
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    auto rs = (*db)->OpenRecordset(L::kTable);
    QList<QPoint> points;
    for ((*rs)->MoveFirst(); !(*rs)->AfterLast(); (*rs)->MoveNext())
      points << QPoint((*rs)->Value("x").toInt(), (*rs)->Value("y").toInt());
    return points;
  }
};
}  // namespace

class tst_ScanWorkflow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void sheetReadThroughScanner();
  void cancelBeforeScanning_data();
  void cancelBeforeScanning();
  void deviceFaults_data();
  void deviceFaults();
  void multipleMarks_data();
  void multipleMarks();
  void sheetNotFound_data();
  void sheetNotFound();
  void clientFormOrGridCancelled_data();
  void clientFormOrGridCancelled();
  void noScannerFoundReadsImageFile();
  void imageFileNotALegalPage();
  void damagedImageFileIsRefused();
  void sheetDidNotFit();
  void slowDiscoveryCancelled();
  void slowScanCancelled();

 private:
  std::unique_ptr<PrivateSaneConfig> sane_;
  std::unique_ptr<ScanFixture> f_;
};

// Only the pnm backend is needed, since the workflow tests use the file device or SlowScanner.
void tst_ScanWorkflow::initTestCase() { sane_ = std::make_unique<PrivateSaneConfig>("pnm"); }

// A new fixture for each test, so client data, dialogs and images never carry over between tests.
void tst_ScanWorkflow::init() { f_ = std::make_unique<ScanFixture>(); }

void tst_ScanWorkflow::sheetReadThroughScanner() {
  f_->UseFileDevice(f_->Sheet(SheetGen::SampleAnswers(kAnswers)));
  f_->dialogs.choices = {kOk};
  f_->Run();

  // Only the sheet prompt appears; a clean read shows no other message box.
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  const ShownMessage& prompt = f_->dialogs.shown[0];
  QCOMPARE(prompt.text, QString("Insert answer sheet for \n\nPat Doe   (face down)\n\ninto scanner."));
  QCOMPARE(prompt.title, QString("VOXA Scan Answer Sheet"));
  QCOMPARE(prompt.captions, (QStringList{"OK", "Cancel", "Read Image File..."}));

  QVERIFY(f_->details);
  QCOMPARE(f_->details->name, QString("Pat Doe"));
  QCOMPARE(f_->details->id, QString("12345678901"));
  QCOMPARE(f_->details->sex, QString("2"));
  QCOMPARE(f_->details->race, QString("3"));
  QCOMPARE(f_->details->education, QString("5"));
  QCOMPARE(f_->details->dob, QString("04/15/2011"));
  // 2026 minus 2011 is 15, and the April birthday has already passed by May 1.
  QCOMPARE(f_->details->age, QString("15"));  // from the birth date, not the marked 77
  QCOMPARE(f_->reviewed, kAnswers);
  QCOMPARE(f_->restored, 1);

  // The raw image keeps the 850 by 1400 page; the kept scan image has the same size in grey.
  QCOMPARE(QImage(f_->program.File(kRawImageFile)).size(), QSize(850, 1400));
  const QImage scan(f_->program.File(kScanImageFile));
  QCOMPARE(scan.size(), QSize(850, 1400));
  QVERIFY(scan.allGray());
  QCOMPARE(f_->state.clients.ClientCount, qint16(1));
  // Exactly one record of ClientRecord::kSize bytes, holding the read answers at the Responses
  // offset.
  QCOMPARE(f_->ClientFile().size(), ClientRecord::kSize);
  QCOMPARE(f_->ClientFile().mid(ClientRecord::Layout(ClientField::Responses).offset, kItemCount), kAnswers.toLatin1());
}

void tst_ScanWorkflow::cancelBeforeScanning_data() {
  QTest::addColumn<bool>("atName");
  QTest::newRow("name prompt") << true;
  QTest::newRow("sheet prompt") << false;
}

void tst_ScanWorkflow::cancelBeforeScanning() {
  QFETCH(bool, atName);
  auto scanner = std::make_shared<SlowScanner>();
  f_->ui.scanner = scanner;
  if (atName) f_->typedName.reset();
  f_->dialogs.choices = {kCancel};
  f_->Run();
  // Cancelling the name prompt shows no box, while cancelling at the sheet prompt shows one; in
  // both cases the scanner is never called.
  QCOMPARE(f_->dialogs.shown.size(), size_t(atName ? 0 : 1));
  QCOMPARE(scanner->calls.load(), 0);
  QVERIFY(!f_->ImagesKept());
  QVERIFY(!f_->details);
  QCOMPARE(f_->ClientFile(), f_->clientFileBefore);
  QCOMPARE(f_->restored, 0);
}

void tst_ScanWorkflow::deviceFaults_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("text");
  // Device faults appear in the Twain Error box as "Error '<code>, <text>.".
  QTest::newRow("jammed") << "status-jammed"
                          << "Error '6, Document feeder jammed.";
  QTest::newRow("no documents") << "status-nodocs"
                                << "Error '7, Document feeder out of documents.";
  QTest::newRow("out of memory") << "status-nomem"
                                 << "Error '20081, Twain not enough memory to perform operation.";
}

void tst_ScanWorkflow::deviceFaults() {
  QFETCH(QString, option);
  QFETCH(QString, text);
  f_->UseFileDevice(f_->Sheet(SheetGen::SampleAnswers(kAnswers)), {{option, "yes"}});
  const QList<QPoint> before = f_->StoredPositions();
  f_->dialogs.choices = {kOk};
  f_->Run();
  // The sheet prompt, then the error box.
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  QCOMPARE(f_->dialogs.shown[1].title, QString("Twain Error"));
  QCOMPARE(f_->dialogs.shown[1].text, text);
  QVERIFY(!f_->details);
  QVERIFY(!f_->ImagesKept());
  QCOMPARE(f_->ClientFile(), f_->clientFileBefore);
  QCOMPARE(f_->state.clients.ClientCount, qint16(0));
  QCOMPARE(f_->StoredPositions(), before);
}

void tst_ScanWorkflow::multipleMarks_data() {
  QTest::addColumn<int>("locations");
  QTest::newRow("10: listed") << 10;
  QTest::newRow("11: many answers") << 11;
}

void tst_ScanWorkflow::multipleMarks() {
  QFETCH(int, locations);
  // Items 1 to n get their other answer marked too.
  std::vector<SheetGen::Mark> extra;
  for (int item = 1; item <= locations; ++item)
    extra.push_back({L::kItemFirstRecord + item - 1, kAnswers[item - 1] == '1' ? 1 : 0});
  f_->UseFileDevice(f_->Sheet(SheetGen::SampleAnswers(kAnswers), "sheet.ppm", {}, extra));
  f_->dialogs.choices = {kOk};
  f_->Run();
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  const ShownMessage& review = f_->dialogs.shown[1];
  // Ten doubly marked items are listed one by one, while eleven bring a general warning under a
  // different title.
  if (locations == 10) {
    QCOMPARE(review.title, QString("Scan sheet Answers"));
    QVERIFY(
        review.text.startsWith("Warning! some items had multiple answers marked.\nPlease review the follwing "
                               "answers.\n\n"));
    for (int item = 1; item <= 10; ++item)
      QVERIFY2(review.text.contains(QStringLiteral("     Item %1 ").arg(item)), qPrintable(review.text));
  } else {
    QCOMPARE(review.title, QString("Scan Sheet Answers"));
    QVERIFY(review.text.startsWith("Warning Many answers on this scanned answer sheet are "));
  }
  QVERIFY(f_->details);  // the read goes on to the client form
  QCOMPARE(f_->reviewed->size(), kItemCount);
}

void tst_ScanWorkflow::sheetNotFound_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  QTest::newRow("blank page") << "blank"
                              << "Anchor Box not found\nAborting scan.";
  QTest::newRow("upside down") << "upside down"
                               << "";
  QTest::newRow("upside down, turned 3") << "upside down, turned"
                                         << "";
  QTest::newRow("a page of text") << "text"
                                  << "Anchor Box not found\nAborting scan.";
}

void tst_ScanWorkflow::sheetNotFound() {
  QFETCH(QString, page);
  QFETCH(QString, text);
  SheetGen::ScanSettings scan;
  // Noise is added on every row, so finding the anchor cannot rely on a perfectly clean image.
  scan.blankPage = page == "blank";
  scan.noise = true;
  if (page.endsWith("turned")) scan.angle = 3;
  QString path = f_->Sheet(SheetGen::SampleAnswers(kAnswers), "sheet.png", scan);
  // Mirroring both ways turns the page 180 degrees.
  if (page.startsWith("upside down")) QVERIFY(QImage(path).mirrored(true, true).save(path));
  if (page == "text") QVERIFY(SheetGen::PageOfText().save(path));
  const QList<QPoint> before = f_->StoredPositions();
  // Read Image File takes the path from dialogs.files instead of using a scanner.
  f_->dialogs.choices = {kReadImageFile};
  f_->dialogs.files = {path};
  f_->Run();
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  const ShownMessage& error = f_->dialogs.shown[1];
  QCOMPARE(error.title, QString("Scan Error"));
  QCOMPARE(error.icon, MsgIcon::Critical);
  // Upside-down pages can fail on different boxes, so only the common ending is checked.
  if (!text.isEmpty())
    QCOMPARE(error.text, text);
  else
    QVERIFY2(error.text.endsWith(" Box not found\nAborting scan."), qPrintable(error.text));
  QVERIFY(!f_->details);
  QCOMPARE(f_->StoredPositions(), before);
  QCOMPARE(f_->restored, 0);
  QCOMPARE(f_->ClientFile(), f_->clientFileBefore);
}

void tst_ScanWorkflow::clientFormOrGridCancelled_data() {
  QTest::addColumn<bool>("atForm");
  QTest::newRow("client form") << true;
  QTest::newRow("answer grid") << false;
}

void tst_ScanWorkflow::clientFormOrGridCancelled() {
  QFETCH(bool, atForm);
  f_->UseFileDevice(f_->Sheet(SheetGen::SampleAnswers(kAnswers)));
  // With atForm the form refuses and the grid is never reached; otherwise the form accepts and the
  // grid cancels. Either way the main window is restored once and no client is added.
  f_->confirm = !atForm;
  f_->saveGrid = false;
  f_->dialogs.choices = {kOk};
  f_->Run();
  QVERIFY(f_->details);
  QCOMPARE(f_->reviewed.has_value(), !atForm);
  QCOMPARE(f_->restored, 1);
  QCOMPARE(f_->state.clients.ClientCount, qint16(0));
  QCOMPARE(f_->ClientFile(), f_->clientFileBefore);
}

void tst_ScanWorkflow::noScannerFoundReadsImageFile() {
  auto scanner = std::make_shared<SlowScanner>();
  // With no devices, OK goes straight to a file dialog with the "No scanner found" caption.
  scanner->devices.clear();
  f_->ui.scanner = scanner;
  f_->dialogs.choices = {kOk};
  SheetGen::ScanSettings at300;
  // A 300 dpi image is read as well, which shows that the file path does not depend on the 100 dpi
  // scan size.
  at300.dpi = 300;
  f_->dialogs.files = {f_->Sheet(SheetGen::SampleAnswers(kAnswers), "sheet.png", at300)};
  f_->Run();
  QCOMPARE(f_->dialogs.fileCaptions, QStringList{"No scanner found - Read Image File"});
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  QVERIFY(f_->details);
  QCOMPARE(f_->details->id, QString("12345678901"));
  QCOMPARE(f_->reviewed, kAnswers);
}

void tst_ScanWorkflow::imageFileNotALegalPage() {
  // A4 at 300 dpi is 2480 by 3508 pixels, which is not a legal page.
  QImage a4(2480, 3508, QImage::Format_RGB32);
  a4.fill(Qt::white);
  const QString path = f_->images.filePath("a4.png");
  QVERIFY(a4.save(path));
  // Cancel answers the sheet prompt that appears again after the refusal.
  f_->dialogs.choices = {kReadImageFile, kCancel};
  f_->dialogs.files = {path};
  f_->Run();
  QCOMPARE(f_->dialogs.fileCaptions, QStringList{"Read Image File"});
  QCOMPARE(f_->dialogs.shown.size(), size_t(3));  // prompt, refusal, prompt again
  QCOMPARE(f_->dialogs.shown[1].icon, MsgIcon::Critical);
  QVERIFY2(f_->dialogs.shown[1].text.contains("not a whole legal page (8.5 by 14 inches)"),
           qPrintable(f_->dialogs.shown[1].text));
  QCOMPARE(f_->dialogs.shown[2].text, f_->dialogs.shown[0].text);
  QVERIFY(!f_->details);
  QVERIFY(!f_->ImagesKept());
}

// A JPEG cut in the middle with its end marker still there decodes with a warning and a grey
// lower half: refused by name, and the sheet prompt comes back; nothing is read or kept.
void tst_ScanWorkflow::damagedImageFileIsRefused() {
  const QByteArray whole = ReadFileBytes(f_->Sheet(SheetGen::SampleAnswers(kAnswers), "whole.jpg"));
  const QString path = f_->images.filePath("cut.jpg");
  QFile cut(path);
  QVERIFY(cut.open(QIODevice::WriteOnly));
  // Keeps the first half of the file and then writes the end marker.
  QVERIFY(cut.write(whole.left(whole.size() / 2) + QByteArray("\xFF\xD9", 2)) > 0);
  cut.close();
  f_->dialogs.choices = {kReadImageFile, kCancel};
  f_->dialogs.files = {path};
  f_->Run();
  QCOMPARE(f_->dialogs.shown.size(), size_t(3));  // prompt, refusal, prompt again
  QCOMPARE(f_->dialogs.shown[1].icon, MsgIcon::Critical);
  QVERIFY2(f_->dialogs.shown[1].text.startsWith("The image file '" + path + "' is damaged: "),
           qPrintable(f_->dialogs.shown[1].text));
  QVERIFY(!f_->details);
  QVERIFY(!f_->ImagesKept());
}

void tst_ScanWorkflow::sheetDidNotFit() {
  auto scanner = std::make_shared<SlowScanner>();
  ScannedPage page;
  // The top 1100 rows, 11 inches at 100 dpi, stand for a page cut off by a short bed.
  page.image = QImage(f_->Sheet(SheetGen::SampleAnswers(kAnswers))).copy(0, 0, 850, 1100);
  page.sheetFits = false;
  scanner->page = page;
  f_->ui.scanner = scanner;
  f_->dialogs.choices = {kOk};
  f_->Run();
  // Only the message that follows the prompt is checked, whatever comes after it.
  QVERIFY(f_->dialogs.shown.size() >= 2);
  QCOMPARE(f_->dialogs.shown[1].text, M::SheetDidNotFit());
  QVERIFY(f_->dialogs.shown[1].text.startsWith("The answer sheet did not fit on the scanner"));
}

void tst_ScanWorkflow::slowDiscoveryCancelled() {
  auto scanner = std::make_shared<SlowScanner>();
  // Discovery lasts far longer than the 300 ms spent waiting below.
  scanner->discoverMs = 4000;
  f_->ui.scanner = scanner;
  f_->dialogs.choices = {kOk, kCancel};
  int paintsWhileWaiting = -1;
  // Runs once the modal progress window is open, while Run is still in progress.
  WhenModal([&](QWidget* progress) {
    QCOMPARE(progress->objectName(), QString("frmScanProgress"));
    const int before = f_->window.paints;
    QTimer ticker;
    // A repaint every 20 ms; more than 3 paints in 300 ms shows that the event loop is not
    // blocked.
    QObject::connect(&ticker, &QTimer::timeout, &f_->window, [&] { f_->window.update(); });
    ticker.start(20);
    QTest::qWait(300);
    paintsWhileWaiting = f_->window.paints - before;
    // Escape closes the progress window; the second choice, Cancel, then answers the sheet prompt
    // that returns.
    PressKey(Qt::Key_Escape);
  });
  f_->Run();
  QVERIFY2(paintsWhileWaiting > 3, qPrintable(QString::number(paintsWhileWaiting)));
  // Run returned before the slow discovery finished.
  QVERIFY(!scanner->discoveryEnded);              // the workflow did not wait for it
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));  // back at the sheet prompt, then cancelled there
  QVERIFY(!f_->details);
}

void tst_ScanWorkflow::slowScanCancelled() {
  auto scanner = std::make_shared<SlowScanner>();
  scanner->scanUntilStopped = true;
  f_->ui.scanner = scanner;
  f_->dialogs.choices = {kOk};
  int paintsWhileScanning = -1;
  QString caption;
  WhenModal([&](QWidget* progress) {
    // The caption names the device by vendor and model.
    caption = Find<QLabel>(progress, "lblProgress")->text();
    const int before = f_->window.paints;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &f_->window, [&] { f_->window.update(); });
    ticker.start(20);
    QTest::qWait(300);
    paintsWhileScanning = f_->window.paints - before;
    // The cancel button holds focus, so Space presses it and requests the stop that ends
    // SlowScanner's loop.
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdMenuChoice_0"));
    PressKey(Qt::Key_Space);
  });
  f_->Run();
  QCOMPARE(caption, QString("Scanning the answer sheet on Acme Flatbed..."));
  QVERIFY2(paintsWhileScanning > 3, qPrintable(QString::number(paintsWhileScanning)));
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  QCOMPARE(f_->dialogs.shown[1].title, QString("Twain Error"));
  // A cancelled scan is reported under the Twain Error title with this text.
  QCOMPARE(f_->dialogs.shown[1].text, QString("Error '20080, Twain Canceled by user or unknown causes."));
  QVERIFY(!f_->ImagesKept());
  QVERIFY(!f_->details);
}

QTEST_MAIN(tst_ScanWorkflow)
#include "tst_ScanWorkflow.moc"
