// The scanner on the real SANE library, with its file-reading and test backends.
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <thread>

#include "SaneFixture.h"
#include "scan/SaneScanner.h"

using namespace voxa;

namespace {
// A page of legal proportions with something to recognise in its corner.
QImage Page() {
  // 850 by 1400 pixels is 8.5 by 14 inches at the 100 dpi the file device reports, so
  // filePageAcquiredUnchanged can expect this exact size back.
  QImage page(850, 1400, QImage::Format_RGB32);
  page.fill(Qt::white);
  // The block covers x 20 to 59 and y 10 to 39, so pixel (30, 20) falls inside it and (400, 700)
  // stays white.
  for (int y = 10; y < 40; ++y)
    for (int x = 20; x < 60; ++x) page.setPixel(x, y, qRgb(200, 30, 90));
  return page;
}
}  // namespace

// Each test builds its own SaneScanner against the backends set up once in initTestCase; only
// resolutionChoice calls a static method without a device.
class tst_SaneScanner : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void devicesLocalFirst();
  void filePageAcquiredUnchanged();
  void deviceFaults_data();
  void deviceFaults();
  void bedSmallerThanSheet();
  void stopEndsRunningScan();
  void goneDevice();
  void resolutionChoice_data();
  void resolutionChoice();

 private:
  // Created in initTestCase and held by the test object, so the backend setting stays in force for
  // every test that follows.
  std::unique_ptr<PrivateSaneConfig> config_;
  // Holds page.ppm; the directory and the file are removed when the test object is destroyed.
  QTemporaryDir dir_;
  QString pagePath_;
};

void tst_SaneScanner::initTestCase() {
  // The two backends go one per line: pnm reads the file given by the "filename" option, and test
  // supplies the small-bed device.
  config_ = std::make_unique<PrivateSaneConfig>("pnm\ntest");
  pagePath_ = dir_.filePath("page.ppm");
  // The .ppm suffix makes QImage::save write a PPM file, which the pnm backend then serves back.
  QVERIFY(Page().save(pagePath_));
}

void tst_SaneScanner::devicesLocalFirst() {
  SaneScanner scanner;
  // An empty stop token, so nothing can cut discovery short.
  auto devices = scanner.Devices({});
  // error() is only read on failure, so a passing run never touches it.
  QVERIFY2(devices.ok(), qPrintable(devices.ok() ? QString() : devices.error().message));
  QStringList names;
  for (const ScannerDevice& d : *devices) {
    names << d.name;
    QVERIFY(d.local);
  }
  QVERIFY(names.contains(kFileDevice));
  QVERIFY(names.contains(kSmallBedDevice));
}

void tst_SaneScanner::filePageAcquiredUnchanged() {
  // Options are name and value pairs given to the device before the scan.
  SaneScanner scanner(SaneScanner::Options{{"filename", pagePath_}});
  auto page = scanner.Acquire(kFileDevice, {});
  QVERIFY2(page.ok(), qPrintable(page.ok() ? QString() : page.error().message));
  QCOMPARE(page->image.size(), QSize(850, 1400));
  QCOMPARE(page->image.pixel(30, 20), qRgb(200, 30, 90));
  QCOMPARE(page->image.pixel(400, 700), qRgb(255, 255, 255));
  QCOMPARE(page->dpiX, 100.0);  // offered by the device, so taken
  QVERIFY(page->sheetFits);
}

void tst_SaneScanner::deviceFaults_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("words");
  QTest::newRow("jammed") << "status-jammed" << int(ScanStatus::Jammed) << "Document feeder jammed";
  QTest::newRow("no documents") << "status-nodocs" << int(ScanStatus::NoDocs) << "Document feeder out of documents";
  QTest::newRow("cover open") << "status-coveropen" << int(ScanStatus::CoverOpen) << "Scanner cover is open";
  QTest::newRow("out of memory") << "status-nomem" << int(ScanStatus::NoMem) << "Out of memory";
}

void tst_SaneScanner::deviceFaults() {
  QFETCH(QString, option);
  QFETCH(int, status);
  QFETCH(QString, words);
  // Setting one status option to "yes" makes the file device fail with that status; the row gives
  // the code and message expected back.
  SaneScanner scanner(SaneScanner::Options{{"filename", pagePath_}, {option, "yes"}});
  auto page = scanner.Acquire(kFileDevice, {});
  QVERIFY(!page.ok());
  QCOMPARE(page.error().code, status);
  QCOMPARE(page.error().message, words);
}

void tst_SaneScanner::bedSmallerThanSheet() {
  // A solid white picture keeps the test about size alone, not content.
  SaneScanner scanner(SaneScanner::Options{{"test-picture", "Solid white"}});
  auto page = scanner.Acquire(kSmallBedDevice, {});
  QVERIFY2(page.ok(), qPrintable(page.ok() ? QString() : page.error().message));
  QVERIFY(!page->sheetFits);
  QCOMPARE(page->dpiX, 100.0);
  // As much of the sheet as the 200 mm bed holds, at 100 dpi.
  QVERIFY(qAbs(page->image.height() - 787) <= 2);
  QVERIFY(qAbs(page->image.width() - 787) <= 2);
}

void tst_SaneScanner::stopEndsRunningScan() {
  // Each buffer of the test device is delayed, so the scan takes a long while.
  SaneScanner scanner(SaneScanner::Options{
      {"read-limit", "yes"}, {"read-limit-size", "1024"}, {"read-delay", "yes"}, {"read-delay-duration", "200000"}});
  std::stop_source stop;
  std::optional<Result<ScannedPage>> page;
  // Acquire runs on its own thread so that this thread stays free to request the stop.
  std::thread worker([&] { page.emplace(scanner.Acquire(kSmallBedDevice, stop.get_token())); });
  // The wait is long enough that, with every small buffer delayed, the scan cannot have finished
  // yet.
  QThread::msleep(400);
  QVERIFY(!page.has_value());  // still scanning
  stop.request_stop();
  worker.join();
  QVERIFY(!page->ok());
  // A stop during the read ends it as Cancelled, not as a partial page.
  QCOMPARE(page->error().code, int(ScanStatus::Cancelled));
}

void tst_SaneScanner::goneDevice() {
  SaneScanner scanner;
  // No configured device has this name, so Acquire reports NoDevice instead of scanning.
  auto page = scanner.Acquire("pnm:7", {});
  QVERIFY(!page.ok());
  QCOMPARE(page.error().code, int(ScanStatus::NoDevice));
}

void tst_SaneScanner::resolutionChoice_data() {
  QTest::addColumn<QList<double>>("offered");
  QTest::addColumn<bool>("isRange");
  QTest::addColumn<double>("chosen");
  // List rules: 100 itself if it is offered; otherwise the smallest value above 100, with order
  // not mattering (150 wins over 300 and 600); if every value is below 100, the highest one.
  QTest::newRow("list with 100") << QList<double>{75, 100, 150} << false << 100.0;
  QTest::newRow("list without 100: nearest above") << QList<double>{75, 300, 150, 600} << false << 150.0;
  QTest::newRow("list all below: highest") << QList<double>{50, 75} << false << 75.0;
  // Ranges are {min, max, step}, and step 0 means any value. 1 to 1200 in steps of 1 holds 100; in
  // steps of 75 the choice is 150, the first step above 100; a range starting at 150 gives its
  // minimum; one ending at 90 gives its maximum.
  QTest::newRow("range over 100") << QList<double>{1, 1200, 1} << true << 100.0;
  QTest::newRow("range in steps of 75") << QList<double>{75, 600, 75} << true << 150.0;
  QTest::newRow("range from 150") << QList<double>{150, 1200, 0} << true << 150.0;
  QTest::newRow("range up to 90") << QList<double>{50, 90, 0} << true << 90.0;
}

void tst_SaneScanner::resolutionChoice() {
  QFETCH(QList<double>, offered);
  QFETCH(bool, isRange);
  QFETCH(double, chosen);
  // The QList is turned into the container ChooseResolution takes through its begin and end
  // iterators.
  QCOMPARE(SaneScanner::ChooseResolution({offered.begin(), offered.end()}, isRange), chosen);
}

QTEST_GUILESS_MAIN(tst_SaneScanner)
#include "tst_SaneScanner.moc"
