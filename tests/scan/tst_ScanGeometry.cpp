// Sheet positions: x/y from a distance and a direction and back, and where the bubbles after
// the first lie on a straight and on a turned sheet.
#include <QTest>

#include "scan/SheetGeometry.h"

using namespace voxa;

// Checks the free functions of SheetGeometry directly with data-driven rows; no image or device is
// involved.
class tst_ScanGeometry : public QObject {
  Q_OBJECT
 private slots:
  void polarToXY_data();
  void polarToXY();
  void xyToPolar_data();
  void xyToPolar();
  void bubbleOffset_data();
  void bubbleOffset();
};

void tst_ScanGeometry::polarToXY_data() {
  QTest::addColumn<float>("r");
  QTest::addColumn<float>("theta");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  // Coordinates round half to even: 2.5 becomes 2, 3.5 becomes 4, 0.5 becomes 0 and 1.5 becomes 2.
  // At 180 degrees the cosine is -1, so r 2.5 gives x -2.
  QTest::newRow("half to even, down") << 2.5f << 0.0f << 2 << 0;
  QTest::newRow("half to even, up") << 3.5f << 0.0f << 4 << 0;
  QTest::newRow("half to zero") << 0.5f << 0.0f << 0 << 0;
  QTest::newRow("one and a half") << 1.5f << 0.0f << 2 << 0;
  QTest::newRow("negative half") << 2.5f << 180.0f << -2 << 0;
  // y grows downward, so 90 degrees points down the page.
  QTest::newRow("straight down") << 100.0f << 90.0f << 0 << 100;
  // 100 times cos 45 is 70.71, which rounds to 71 on both axes.
  QTest::newRow("diagonal") << 100.0f << 45.0f << 71 << 71;
  // 775 times cos 5 is 772.05 and 775 times sin 5 is 67.55, giving (772, 68).
  QTest::newRow("reference box turned 5 degrees") << 775.0f << 5.0f << 772 << 68;
  // A negative angle gives the same x with y mirrored above the anchor.
  QTest::newRow("upwards") << 775.0f << -5.0f << 772 << -68;
}

void tst_ScanGeometry::polarToXY() {
  QFETCH(float, r);
  QFETCH(float, theta);
  QFETCH(int, x);
  QFETCH(int, y);
  PolarPoint p;
  p.r = r;
  p.theta = theta;
  PolarToXY(p);
  // The casts compare the stored coordinates as plain ints.
  QCOMPARE(int(p.x), x);
  QCOMPARE(int(p.y), y);
}

void tst_ScanGeometry::xyToPolar_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<float>("r");
  QTest::addColumn<float>("theta");
  // atan(4/3) is 53.130102 degrees, and r is the hypotenuse 5.
  QTest::newRow("3-4-5") << 3 << 4 << 5.0f << 53.130102f;
  QTest::newRow("on the y axis") << 0 << 7 << 7.0f << 90.0f;
  QTest::newRow("up and right") << 10 << -10 << 14.142136f << -45.0f;
  // The arctangent of y / x, not the full-circle angle: left of the anchor folds over.
  QTest::newRow("left of the anchor") << -3 << 4 << 5.0f << -53.130102f;
}

void tst_ScanGeometry::xyToPolar() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(float, r);
  QFETCH(float, theta);
  PolarPoint p;
  // x and y are qint16, so the int test data is narrowed to fit.
  p.x = static_cast<qint16>(x);
  p.y = static_cast<qint16>(y);
  XYToPolar(p);
  // Floating results are compared within 1e-4; the message shows the value actually produced.
  QVERIFY2(qAbs(p.r - r) < 1e-4f, qPrintable(QString::number(p.r)));
  QVERIFY2(qAbs(p.theta - theta) < 1e-4f, qPrintable(QString::number(p.theta)));
}

void tst_ScanGeometry::bubbleOffset_data() {
  QTest::addColumn<double>("spacing");
  QTest::addColumn<int>("index");
  QTest::addColumn<float>("angle");
  QTest::addColumn<QPoint>("offset");
  // The offset is spacing times index, rotated by the angle: 30 times 3 gives 90 along a row, and
  // 26 times 9 gives 234 down a column at 90 degrees.
  QTest::newRow("row, straight, first") << 30.0 << 0 << 0.0f << QPoint(0, 0);
  QTest::newRow("row, straight, fourth") << 30.0 << 3 << 0.0f << QPoint(90, 0);
  // 30.5 times 3 is 91.5, which rounds to 92.
  QTest::newRow("row, straight, fractional spacing") << 30.5 << 3 << 0.0f << QPoint(92, 0);
  QTest::newRow("column, straight") << 26.0 << 9 << 90.0f << QPoint(0, 234);
  // Turned by 5 degrees, bubble 9 of a column drifts 20 pixels across the column: both parts
  // of the rotated offset are applied.
  QTest::newRow("column, turned 5") << 26.0 << 9 << 95.0f << QPoint(-20, 233);
  QTest::newRow("column, turned -5") << 26.0 << 9 << 85.0f << QPoint(20, 233);
  // 90 at 5 degrees is (89.66, 7.84), which rounds to (90, 8).
  QTest::newRow("row, turned 5") << 30.0 << 3 << 5.0f << QPoint(90, 8);
  // 95 times 5 is 475; at -3 degrees that is (474.35, -24.86), which rounds to (474, -25).
  QTest::newRow("row, turned -3") << 95.0 << 5 << -3.0f << QPoint(474, -25);
}

void tst_ScanGeometry::bubbleOffset() {
  QFETCH(double, spacing);
  QFETCH(int, index);
  QFETCH(float, angle);
  QFETCH(QPoint, offset);
  QCOMPARE(BubbleOffset(spacing, index, angle), offset);
}

QTEST_APPLESS_MAIN(tst_ScanGeometry)
#include "tst_ScanGeometry.moc"
