// Our printed sheet against the reader: on scans turned by up to 5 degrees, every pencil mark
// fills its sampled square and never reaches the square of a neighbouring bubble, and every
// bubble stays on the page.
#include <QTest>

#include "FilledSheet.h"
#include "base/ProgramDb.h"
#include "common/Fixtures.h"
#include "scan/BoxFinding.h"
#include "scan/MarkReaders.h"
#include "scan/PrepareScanImage.h"

using namespace voxa;

namespace L = SheetLayout;

class tst_SheetSpacing : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void marksStayInTheirBubbles_data();
  void marksStayInTheirBubbles();

 private:
  std::vector<ScanLocation> layout_;
};

void tst_SheetSpacing::initTestCase() {
  ProgramFolder program;
  auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
  QVERIFY(db.ok());
  auto layout = LoadScanLayout(**db);
  QVERIFY(layout.ok());
  layout_ = *layout;
  QCOMPARE(int(layout_.size()), L::kRecordCount);
}

void tst_SheetSpacing::marksStayInTheirBubbles_data() {
  QTest::addColumn<double>("angle");
  QTest::addColumn<QPointF>("offset");
  QTest::addColumn<int>("parity");
  for (double angle : {-5.0, 5.0, 0.0})
    for (int parity : {0, 1}) {
      QTest::addRow("%+g degrees, pattern %d", angle, parity) << angle << QPointF(0, 0) << parity;
      QTest::addRow("%+g degrees, shifted, pattern %d", angle, parity) << angle << QPointF(-8, 12) << parity;
    }
}

void tst_SheetSpacing::marksStayInTheirBubbles() {
  QFETCH(double, angle);
  QFETCH(QPointF, offset);
  QFETCH(int, parity);
  // A checkerboard: every unmarked bubble has marked neighbours along its row or column and
  // in the rows or columns beside it.
  std::vector<SheetGen::Mark> marks;
  for (int record = 0; record < L::kRecordCount; ++record)
    for (int i = 0; i < BubbleCount(layout_[record], L::IsRowRecord(record)); ++i)
      if ((record + i) % 2 == parity) marks.push_back({record, i});
  SheetGen::ScanSettings scan;
  scan.angle = angle;
  scan.offset = offset;
  scan.noise = true;
  scan.seed = 11 + parity;
  ScanState state(PrepareScanImage(SheetGen::DrawFilledSheet(layout_, marks, scan)));
  QVERIFY(FindAnchorBox(state));
  MoveOriginToAnchor(state);
  QVERIFY(FindReferenceBox(state));
  QVERIFY2(qAbs(state.SheetAngle - angle) < 0.3, qPrintable(QString::number(state.SheetAngle)));

  int weakestMark = 225, strongestBlank = 0;
  QString weakestAt, strongestAt;
  for (int record = 0; record < L::kRecordCount; ++record) {
    const bool row = L::IsRowRecord(record);
    const LocationMarks read = SampleLocation(state, layout_[record], row);
    for (int i = 0; i < int(read.darkness.size()); ++i) {
      const QString where = QStringLiteral("%1, bubble %2").arg(layout_[record].name).arg(i);
      if ((record + i) % 2 == parity) {
        if (read.darkness[i] < weakestMark) weakestMark = read.darkness[i], weakestAt = where;
      } else {
        // The dark count of an unmarked bubble, whether or not it passed as a mark.
        const QPoint at =
            QPoint(read.first.x, read.first.y) + BubbleOffset(row ? layout_[record].dx : layout_[record].dy, i,
                                                              row ? state.SheetAngle : state.SheetAngle + 90.0f);
        const int dark = state.image.CountDark(at.x(), at.y(), 15);
        if (dark > strongestBlank) strongestBlank = dark, strongestAt = where;
      }
    }
  }
  // A full mark covers most of its square even when the position is a few pixels off; an
  // empty bubble holds no more than a speck of noise.
  QVERIFY2(weakestMark >= 150, qPrintable(QStringLiteral("weakest mark %1 at %2").arg(weakestMark).arg(weakestAt)));
  QVERIFY2(strongestBlank <= 3,
           qPrintable(QStringLiteral("darkest empty bubble %1 at %2").arg(strongestBlank).arg(strongestAt)));
}

QTEST_MAIN(tst_SheetSpacing)
#include "tst_SheetSpacing.moc"
