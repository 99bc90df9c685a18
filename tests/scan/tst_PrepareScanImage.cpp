// Image preparation: the black plane, contrast and remap table leave every pixel pure white or
// black; the sheet's dropout ink vanishes in colour and in grey scans, pencil stays.
#include <QTest>

#include "scan/PrepareScanImage.h"
#include "scan/SheetDrawing.h"

using namespace voxa;

class tst_PrepareScanImage : public QObject {
  Q_OBJECT
 private slots:
  void pixelsEndWhiteOrBlack_data();
  void pixelsEndWhiteOrBlack();
  void greyScanAsColourScan();
  void everyFormatGivesTwoValues_data();
  void everyFormatGivesTwoValues();
  void nullImageStaysNull();
};

void tst_PrepareScanImage::pixelsEndWhiteOrBlack_data() {
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<bool>("dark");
  QTest::newRow("paper") << QColor(252, 251, 247) << false;
  QTest::newRow("black box") << QColor(0, 0, 0) << true;
  QTest::newRow("soft pencil") << QColor(70, 70, 76) << true;
  // The contrast step stretches the black plane fivefold about the middle, and the remap table
  // turns 76 and above black: the brightest channel decides, 137 is the last dark value.
  QTest::newRow("light pencil, 137") << QColor(137, 137, 137) << true;
  QTest::newRow("lighter, 138") << QColor(138, 138, 138) << false;
  QTest::newRow("erased smudge") << QColor(196, 196, 200) << false;
  QTest::newRow("dropout ink") << SheetDrawing::DropoutColour() << false;
  QTest::newRow("pure red") << QColor(255, 0, 0) << false;
  QTest::newRow("dark blue ink") << QColor(20, 20, 120) << true;
}

void tst_PrepareScanImage::pixelsEndWhiteOrBlack() {
  QFETCH(QColor, colour);
  QFETCH(bool, dark);
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(colour);
  const QImage prepared = PrepareScanImage(image);
  QCOMPARE(prepared.format(), QImage::Format_Grayscale8);
  QCOMPARE(prepared.size(), image.size());
  QCOMPARE(prepared.pixel(2, 1), dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

void tst_PrepareScanImage::greyScanAsColourScan() {
  // A grey scan of the printed sheet: the dropout ink becomes a light grey and still vanishes.
  QImage colour(256, 1, QImage::Format_RGB32);
  for (int v = 0; v < 256; ++v) colour.setPixel(v, 0, qRgb(v, v, v));
  colour.setPixel(0, 0, SheetDrawing::DropoutColour().rgb());
  const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  const QImage fromColour = PrepareScanImage(colour);
  const QImage fromGrey = PrepareScanImage(grey);
  QCOMPARE(fromGrey, fromColour);
  QCOMPARE(fromGrey.pixel(0, 0), qRgb(255, 255, 255));
}

void tst_PrepareScanImage::everyFormatGivesTwoValues_data() {
  QTest::addColumn<int>("format");
  QTest::newRow("RGB32") << int(QImage::Format_RGB32);
  QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
  QTest::newRow("RGB888") << int(QImage::Format_RGB888);
  QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8);
  QTest::newRow("Indexed8") << int(QImage::Format_Indexed8);
  QTest::newRow("Mono") << int(QImage::Format_Mono);
  QTest::newRow("RGB16") << int(QImage::Format_RGB16);
}

void tst_PrepareScanImage::everyFormatGivesTwoValues() {
  QFETCH(int, format);
  QImage source(64, 32, QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, x < 32 ? qRgb(30, 30, 30) : qRgb(250, 250, 250));
  const QImage image = source.convertToFormat(QImage::Format(format), Qt::ThresholdDither);
  const QImage prepared = PrepareScanImage(image);
  for (int y = 0; y < prepared.height(); ++y)
    for (int x = 0; x < prepared.width(); ++x) QCOMPARE(prepared.constScanLine(y)[x], uchar(x < 32 ? 0 : 255));
}

void tst_PrepareScanImage::nullImageStaysNull() { QVERIFY(PrepareScanImage(QImage()).isNull()); }

QTEST_APPLESS_MAIN(tst_PrepareScanImage)
#include "tst_PrepareScanImage.moc"
