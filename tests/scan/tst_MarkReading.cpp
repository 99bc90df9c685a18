// Pixel tests, box finding, the three readers and the multiple-mark record, on exact synthetic
// images and the real "ScanItem" table of a copy of the program database.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "base/Clock.h"
#include "base/ProgramDb.h"
#include "common/Fixtures.h"
#include "scan/BoxFinding.h"
#include "scan/MarkReaders.h"
#include "scan/SheetRead.h"

using namespace voxa;

namespace {
namespace L = SheetLayout;

// A white grayscale page the size of the layout's page, used as the base for every synthetic
// sheet.
QImage WhitePage() {
  QImage image(L::kPageWidth, L::kPageHeight, QImage::Format_Grayscale8);
  image.fill(255);
  return image;
}

// Darkens `count` pixels of the size x size square at `corner`, last row first, so that a
// square of the wrong size would miss some of them.
void Darken(QImage& image, QPoint corner, int size, int count) {
  // Example for size 15, count 40: k from 0 to 39 fills row 14 (k 0 to 14), row 13 (k 15 to 29)
  // and the right ten pixels of row 12. Every darkened pixel lies on the square's bottom or right
  // side.
  for (int k = 0; k < count; ++k) {
    const int row = size - 1 - k / size;
    const int col = size - 1 - k % size;
    image.scanLine(corner.y() + row)[corner.x() + col] = 0;
  }
}

// QRect's bottom and right are inclusive, so QRect(x, y, 20, 20) fills exactly 20 by 20 pixels.
void FillBox(QImage& image, QRect box) {
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) image.scanLine(y)[x] = 0;
}

// A program folder copy with its layout table open on record `index`.
struct Layout {
  ProgramFolder program;
  std::unique_ptr<ProgramDb> db;
  std::unique_ptr<Recordset> table;
  explicit Layout(int index = 0) {
    auto opened = ProgramDb::Open(program.File(ProgramDb::kFileName));
    if (!opened) qFatal("%s", qPrintable(opened.error().message));
    db = std::move(*opened);
    auto rs = db->OpenRecordset(L::kTable);
    if (!rs) qFatal("%s", qPrintable(rs.error().message));
    table = std::move(*rs);
    table->MoveFirst();
    // Steps from the first record `index` times, so index 0 stays on the first record.
    for (int i = 0; i < index; ++i) table->MoveNext();
  }
  ScanLocation Location() const { return ScanLocationFromRecord(*table); }
  // The first bubble of the current record on a sheet turned by `angle`, relative to the anchor.
  QPoint First(float angle = 0) const {
    const ScanLocation l = Location();
    PolarPoint p;
    p.r = l.r;
    p.theta = l.theta + angle;
    PolarToXY(p);
    return {p.x, p.y};
  }
};

// A state whose sheet lies with its anchor at (25, 90), turned by `angle`.
ScanState SheetState(const QImage& image, float angle = 0) {
  ScanState state(image);
  state.AnchorBox.x = 25;
  state.AnchorBox.y = 90;
  MoveOriginToAnchor(state);
  state.SheetAngle = angle;
  return state;
}
const QPoint kAnchor(25, 90);
}  // namespace

class tst_MarkReading : public QObject {
  Q_OBJECT
 private slots:
  void boxFilledThresholds_data();
  void boxFilledThresholds();
  void pixelsOutsideTheImageAreDark();
  void anchorBoxTakesTopRowAndLeftmostColumn();
  void anchorBoxNeedsWhiteFirst_data();
  void anchorBoxNeedsWhiteFirst();
  void referenceBoxGivesTheAngle_data();
  void referenceBoxGivesTheAngle();
  void darkerMarkWinsAndIsListed();
  void equalDarknessTakesLowerPosition_data();
  void equalDarknessTakesLowerPosition();
  void unmarkedLocations_data();
  void unmarkedLocations();
  void straightSheetBubblesLieDxApart_data();
  void straightSheetBubblesLieDxApart();
  void turnedColumnIsFollowedAcross_data();
  void turnedColumnIsFollowedAcross();
  void positionsOfLastSheetAreStored();
  void onlyMovedPositionsAreWritten();
  void shortLayoutIsRefusedAndNothingWritten();
  void damagedLayoutRecordIsNamed_data();
  void damagedLayoutRecordIsNamed();
  void reviewMessage_data();
  void reviewMessage();
};

// `n` is passed to BoxFilled and `square` is the area it samples. n 8 samples 8 by 8 and needs 20
// dark pixels. n 14 samples 15 by 15 and needs 10.
void tst_MarkReading::boxFilledThresholds_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("square");
  QTest::addColumn<int>("dark");
  QTest::addColumn<bool>("filled");
  QTest::newRow("8 x 8, 19 dark: no box") << 8 << 8 << 19 << false;
  QTest::newRow("8 x 8, 20 dark: a box") << 8 << 8 << 20 << true;
  QTest::newRow("15 x 15, 9 dark: empty") << 14 << 15 << 9 << false;
  QTest::newRow("15 x 15, 10 dark: a mark") << 14 << 15 << 10 << true;
  QTest::newRow("15 x 15, all dark") << 14 << 15 << 225 << true;
}

void tst_MarkReading::boxFilledThresholds() {
  QFETCH(int, n);
  QFETCH(int, square);
  QFETCH(int, dark);
  QFETCH(bool, filled);
  QImage image = WhitePage();
  const QPoint corner(100, 200);
  Darken(image, corner, square, dark);
  // Dark pixels just outside the square must not count.
  Darken(image, corner + QPoint(square, 0), 1, 1);
  Darken(image, corner + QPoint(0, square), 1, 1);
  ScanState state(image);
  QCOMPARE(BoxFilled(state, corner, n), filled);
  QCOMPARE(state.DarkCount, dark);
}

void tst_MarkReading::pixelsOutsideTheImageAreDark() {
  ScanState state(WhitePage());
  // Four of the eight columns lie left of the image: 4 × 8 = 32 dark pixels.
  QVERIFY(BoxFilled(state, {-4, 0}, 8));
  QCOMPARE(state.DarkCount, 32);
  // Only one row of 14 pixels lies inside the image, so 225 − 14 of the 15 by 15 pixels count as
  // dark.
  QVERIFY(BoxFilled(state, {L::kPageWidth - 14, L::kPageHeight - 1}, 14));
  QCOMPARE(state.DarkCount, 225 - 14);
  // With the origin at (25, 90), the point (−25, −90) is image pixel (0, 0) and the square is all
  // white. One column further left, its 15 pixels fall outside the image.
  state.image.SetOrigin({25, 90});
  QVERIFY(!BoxFilled(state, {-25, -90}, 14));
  QVERIFY(BoxFilled(state, {-26, -90}, 14));
  QCOMPARE(state.DarkCount, 15);
}

// The result combines both boxes: x 12 comes from the lower box's leftmost column, and y 40 from
// the upper box's top row. The single-pixel speck is not taken for a box.
void tst_MarkReading::anchorBoxTakesTopRowAndLeftmostColumn() {
  QImage image = WhitePage();
  FillBox(image, QRect(30, 40, 20, 20));
  FillBox(image, QRect(12, 80, 10, 10));  // lower and further left, still in the window
  Darken(image, {8, 20}, 1, 1);           // a speck is no box
  ScanState state(image);
  QVERIFY(FindAnchorBox(state));
  QCOMPARE(int(state.AnchorBox.x), 12);
  QCOMPARE(int(state.AnchorBox.y), 40);
}

// On these rows a box starting at column 44 and row 124 is found. Moving it one step further on
// either axis, or placing it on row 0 with no white above, loses it.
void tst_MarkReading::anchorBoxNeedsWhiteFirst_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<bool>("found");
  QTest::newRow("blank page") << "blank" << false;
  QTest::newRow("all black: never a white pixel before") << "black" << false;
  QTest::newRow("box right of the window") << "right" << false;
  QTest::newRow("box below the window") << "below" << false;
  QTest::newRow("box inside the window's corner") << "corner" << true;
  // A box on the window's edge may run on beyond it: its corner is not known.
  QTest::newRow("box on the window's last column") << "last column" << false;
  QTest::newRow("box on the window's last row") << "last row" << false;
  QTest::newRow("box on the window's first row") << "first row" << false;
}

void tst_MarkReading::anchorBoxNeedsWhiteFirst() {
  QFETCH(QString, page);
  QFETCH(bool, found);
  QImage image = WhitePage();
  if (page == "black") image.fill(0);
  if (page == "right") FillBox(image, QRect(46, 60, 20, 20));
  if (page == "below") FillBox(image, QRect(20, 126, 20, 20));
  if (page == "corner") FillBox(image, QRect(44, 124, 20, 20));
  if (page == "last column") FillBox(image, QRect(45, 60, 20, 20));
  if (page == "last row") FillBox(image, QRect(20, 125, 20, 20));
  if (page == "first row") FillBox(image, QRect(20, 0, 20, 20));
  ScanState state(image);
  QCOMPARE(FindAnchorBox(state), found);
}

// The angle is the reference box's direction from the anchor in degrees. Offset (770, 60) gives
// atan(60/770) ≈ 4.4557, and (775, −30) gives about −2.2168.
void tst_MarkReading::referenceBoxGivesTheAngle_data() {
  QTest::addColumn<QPoint>("anchor");
  QTest::addColumn<QPoint>("reference");  // relative to the anchor; (0, 0) for none
  QTest::addColumn<bool>("found");
  QTest::addColumn<float>("angle");
  QTest::newRow("straight") << QPoint(25, 90) << QPoint(775, 0) << true << 0.0f;
  QTest::newRow("turned down") << QPoint(25, 90) << QPoint(770, 60) << true << 4.455675f;
  QTest::newRow("turned up") << QPoint(25, 90) << QPoint(770, -60) << true << -4.455675f;
  QTest::newRow("missing") << QPoint(25, 90) << QPoint() << false << 0.0f;
  QTest::newRow("too far right") << QPoint(25, 90) << QPoint(795, 0) << false << 0.0f;
  QTest::newRow("too far down") << QPoint(25, 90) << QPoint(775, 101) << false << 0.0f;
  QTest::newRow("on the window's bottom row") << QPoint(25, 90) << QPoint(775, 100) << false << 0.0f;
  QTest::newRow("on the window's top row") << QPoint(25, 120) << QPoint(775, -100) << false << 0.0f;
  QTest::newRow("on the window's first column") << QPoint(25, 90) << QPoint(761, 0) << false << 0.0f;
  QTest::newRow("on the window's last column") << QPoint(25, 90) << QPoint(791, 0) << false << 0.0f;
  // The rows searched stop at the top of the image; a box on its top row may be cut off.
  QTest::newRow("anchor near the top") << QPoint(25, 40) << QPoint(775, -30) << true << -2.216794f;
  QTest::newRow("box on the image's top row") << QPoint(25, 30) << QPoint(775, -30) << false << 0.0f;
}

void tst_MarkReading::referenceBoxGivesTheAngle() {
  QFETCH(QPoint, anchor);
  QFETCH(QPoint, reference);
  QFETCH(bool, found);
  QFETCH(float, angle);
  QImage image = WhitePage();
  FillBox(image, QRect(anchor, QSize(20, 20)));
  if (!reference.isNull()) FillBox(image, QRect(anchor + reference, QSize(20, 20)));
  ScanState state(image);
  QVERIFY(FindAnchorBox(state));
  QCOMPARE(QPoint(state.AnchorBox.x, state.AnchorBox.y), anchor);
  MoveOriginToAnchor(state);
  int repaints = 0;
  // The repaint callback must run exactly once per search, whether or not the box is found.
  state.repaint = [&] { ++repaints; };
  QCOMPARE(FindReferenceBox(state), found);
  QCOMPARE(repaints, 1);
  if (!found) return;
  QCOMPARE(QPoint(state.ReferenceBox.x, state.ReferenceBox.y), reference);
  QVERIFY2(qAbs(state.SheetAngle - angle) < 1e-3f, qPrintable(QString::number(state.SheetAngle)));
}

// Item 1's two bubbles, 30 pixels apart, get 40 and 41 dark pixels. The darker second bubble wins,
// and "2" is appended to "1". Both are over the mark threshold, so the item is also noted as
// multiply marked, with its name padded to 30.
void tst_MarkReading::darkerMarkWinsAndIsListed() {
  Layout layout(L::kItemFirstRecord);  // item 1: two bubbles
  QImage image = WhitePage();
  const QPoint first = kAnchor + layout.First();
  Darken(image, first, 15, 40);
  Darken(image, first + QPoint(30, 0), 15, 41);
  ScanState state = SheetState(image);
  state.marks.Erase();
  QString responses = "1";
  ReadAnswerRow(state, layout.Location(), responses, 1);
  QCOMPARE(responses, QString("12"));
  QVERIFY(state.marks.MultiMarkFlag);
  QCOMPARE(int(state.marks.MultiMarkCount), 1);
  QCOMPARE(state.marks.Names(), QStringList{"Item 1"});
  QCOMPARE(state.marks.MultiMarkNames[0], QString("Item 1").leftJustified(30));
}

namespace {
// Reads the current record with the reader of its place in the sheet.
QPoint ReadRecord(ScanState& state, const ScanLocation& location, int record, QString& text, int offset = 1) {
  if (record < L::kIdFirstRecord) return ReadChoiceRow(state, location, text);
  if (L::IsRowRecord(record)) return ReadAnswerRow(state, location, text, offset);
  return ReadDigitColumn(state, location, text);
}

// Bubble i of the current record on a straight sheet, in image pixels.
QPoint BubbleAt(const Layout& layout, int record, int i) {
  const ScanLocation l = ScanLocationFromRecord(*layout.table);
  const QPoint first = kAnchor + layout.First();
  return first + (L::IsRowRecord(record) ? QPoint(qRound(l.dx * i), 0) : QPoint(0, qRound(l.dy * i)));
}
}  // namespace

// Both bubbles get 50 dark pixels and the lower position wins. A digit column reads the index
// itself (3). The choice row and the answer row read the index plus one: 1 gives "2" and 2 gives
// "3".
void tst_MarkReading::equalDarknessTakesLowerPosition_data() {
  QTest::addColumn<int>("record");
  QTest::addColumn<int>("upper");
  QTest::addColumn<int>("lower");
  QTest::addColumn<QString>("expected");
  QTest::newRow("digit column") << L::kIdFirstRecord << 3 << 7 << "3";
  QTest::newRow("choice row") << L::kRaceRecord << 1 << 4 << "2";
  QTest::newRow("answer row") << L::kItemFirstRecord + 100 << 2 << 3 << "3";  // item 101
}

void tst_MarkReading::equalDarknessTakesLowerPosition() {
  QFETCH(int, record);
  QFETCH(int, upper);
  QFETCH(int, lower);
  QFETCH(QString, expected);
  Layout layout(record);
  QImage image = WhitePage();
  Darken(image, BubbleAt(layout, record, lower), 15, 50);
  Darken(image, BubbleAt(layout, record, upper), 15, 50);
  ScanState state = SheetState(image);
  state.marks.Erase();
  QString text;
  ReadRecord(state, layout.Location(), record, text);
  QCOMPARE(text, expected);
  QCOMPARE(int(state.marks.MultiMarkCount), 1);
}

// A 9-pixel speck on bubble 1 is not a mark. An item row appends "0" with offset 1 and writes "N"
// with offset 0, the ID column appends "N", and a choice row gives "0". No multiple mark is noted.
void tst_MarkReading::unmarkedLocations_data() {
  QTest::addColumn<int>("record");
  QTest::addColumn<int>("offset");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("expected");
  QTest::newRow("item row") << L::kItemFirstRecord << 1 << "12"
                            << "120";
  QTest::newRow("row read without offset 1") << L::kItemFirstRecord << 0 << ""
                                             << "N";
  QTest::newRow("ID column") << L::kIdFirstRecord + 4 << 1 << "1234"
                             << "1234N";
  QTest::newRow("choice row") << L::kSexRecord << 1 << ""
                              << "0";
}

void tst_MarkReading::unmarkedLocations() {
  QFETCH(int, record);
  QFETCH(int, offset);
  QFETCH(QString, before);
  QFETCH(QString, expected);
  Layout layout(record);
  // Specks of fewer than 10 dark pixels are no mark.
  QImage image = WhitePage();
  Darken(image, BubbleAt(layout, record, 1), 15, 9);
  ScanState state = SheetState(image);
  state.marks.Erase();
  QString text = before;
  ReadRecord(state, layout.Location(), record, text, offset);
  QCOMPARE(text, expected);
  QCOMPARE(int(state.marks.MultiMarkCount), 0);
  QVERIFY(!state.marks.MultiMarkFlag);
}

void tst_MarkReading::straightSheetBubblesLieDxApart_data() {
  QTest::addColumn<int>("bubble");
  for (int i = 0; i < 4; ++i) QTest::addRow("bubble %d", i) << i;
}

void tst_MarkReading::straightSheetBubblesLieDxApart() {
  QFETCH(int, bubble);
  // Item 98 has four bubbles, so each of them is tested in turn.
  const int record = L::kItemFirstRecord + 97;  // item 98: four bubbles
  Layout layout(record);
  const ScanLocation l = ScanLocationFromRecord(*layout.table);
  QImage image = WhitePage();
  // Exactly the sampled square, dx x i pixels right of the first bubble, on the same line.
  const QPoint at = kAnchor + layout.First() + QPoint(qRound(l.dx * bubble), 0);
  FillBox(image, QRect(at, QSize(15, 15)));
  ScanState state = SheetState(image);
  state.marks.Erase();
  QString text;
  // The reader returns the position of the row's first bubble, not the position of the mark.
  QCOMPARE(ReadAnswerRow(state, l, text, 1), layout.First());
  QCOMPARE(text, QString::number(bubble + 1));
  const LocationMarks marks = SampleLocation(state, l, true);
  // 225 is a fully dark 15 by 15 square. Every other bubble must read as completely white.
  for (int i = 0; i < l.dimx; ++i) QCOMPARE(marks.darkness[i], i == bubble ? 225 : 0);
}

void tst_MarkReading::turnedColumnIsFollowedAcross_data() {
  QTest::addColumn<float>("angle");
  QTest::newRow("turned 5") << 5.0f;
  QTest::newRow("turned -5") << -5.0f;
}

void tst_MarkReading::turnedColumnIsFollowedAcross() {
  // On a turned sheet the digits of a column drift sideways: digit 9 lies about 20 pixels to
  // the side of the column's first bubble. A mark there reads as 9, and nothing is read at
  // the place straight below the first bubble.
  QFETCH(float, angle);
  const int record = L::kIdFirstRecord + 10;
  Layout layout(record);
  const ScanLocation l = ScanLocationFromRecord(*layout.table);
  const QPoint first = kAnchor + layout.First(angle);
  QImage image = WhitePage();
  // Bubble 9 lies along the column's direction, the sheet angle plus 90 degrees.
  const QPoint drifted = first + BubbleOffset(l.dy, 9, angle + 90);
  QVERIFY(qAbs(drifted.x() - first.x()) >= 15);  // clear of the square straight below
  FillBox(image, QRect(drifted, QSize(15, 15)));
  ScanState state = SheetState(image, angle);
  state.marks.Erase();
  QString text;
  // On a turned sheet the first bubble is also taken from the turned position.
  QCOMPARE(ReadDigitColumn(state, l, text), layout.First(angle));
  QCOMPARE(text, QString("9"));
}

// Reads a blank sheet at 3 degrees and then at −2. After the second read, every stored x and y
// must equal the −2 degree polar position, truncated by int().
void tst_MarkReading::positionsOfLastSheetAreStored() {
  ProgramFolder program;
  const QString path = program.File(ProgramDb::kFileName);
  FixedClock clock(QDate(2026, 5, 1));
  for (float angle : {3.0f, -2.0f}) {
    auto db = ProgramDb::Open(path);
    QVERIFY(db.ok());
    ScanState state = SheetState(WhitePage(), angle);
    int repaints = 0;
    state.repaint = [&] { ++repaints; };
    auto result = ReadSheetLocations(state, **db, clock);
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    QCOMPARE(repaints, 3);  // before items 30, 60 and 90
    // A blank sheet gives 105 zeros, 11 unmarked ID digits, an all-N date of birth and age "N".
    QCOMPARE(result->responses, QString(105, '0'));
    QCOMPARE(result->id, QString(11, 'N'));
    QCOMPARE(result->dob, QString("NN/NN/19NN"));
    QCOMPARE(result->age, QString("N"));
  }
  auto db = ProgramDb::Open(path);
  QVERIFY(db.ok());
  auto table = (*db)->OpenRecordset(L::kTable);
  QVERIFY(table.ok());
  Recordset& rs = **table;
  int records = 0;
  for (rs.MoveFirst(); !rs.AfterLast(); rs.MoveNext(), ++records) {
    PolarPoint p;
    p.r = rs.Value("r").toFloat();
    p.theta = rs.Value("theta").toFloat() + -2.0f;
    PolarToXY(p);
    QCOMPARE(rs.Value("x").toInt(), int(p.x));
    QCOMPARE(rs.Value("y").toInt(), int(p.y));
  }
  QCOMPARE(records, L::kRecordCount);
}

// A sheet that lies as the last one did leaves the table untouched; only the rows whose
// position moved are written (counted by a trigger of the test's own).
void tst_MarkReading::onlyMovedPositionsAreWritten() {
  ProgramFolder program;
  const QString path = program.File(ProgramDb::kFileName);
  // Runs one statement on the file beside the program's own connection; the first value of
  // its result, if any.
  const auto sql = [&](const QString& statement) {
    // The QSqlDatabase copy sits in an inner block so it is gone before removeDatabase. Otherwise
    // Qt warns that the connection is still in use.
    QVariant value;
    {
      QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "count");
      d.setDatabaseName(path);
      if (!d.open()) qFatal("cannot open %s", qPrintable(path));
      QSqlQuery q(d);
      if (!q.exec(statement)) qFatal("%s", qPrintable(q.lastError().text()));
      if (q.next()) value = q.value(0);
    }
    QSqlDatabase::removeDatabase("count");
    return value;
  };
  const auto writes = [&] { return sql("SELECT COUNT(*) FROM Writes").toInt(); };
  const auto read = [&](float angle) {
    auto db = ProgramDb::Open(path);
    QVERIFY(db.ok());
    ScanState state = SheetState(WhitePage(), angle);
    QVERIFY(ReadSheetLocations(state, **db, FixedClock(QDate(2026, 5, 1))).ok());
  };
  // The first read stores the angle-2 positions before the counting trigger exists.
  read(2);
  sql("CREATE TABLE Writes(n)");
  sql("CREATE TRIGGER CountWrites AFTER UPDATE ON ScanItem BEGIN INSERT INTO Writes VALUES (1); END");
  // The same angle again must write no row.
  read(2);
  QCOMPARE(writes(), 0);
  // Two rows are changed by hand. The next read must rewrite exactly those two.
  sql("UPDATE ScanItem SET x = NULL WHERE rowid = 7");
  sql("UPDATE ScanItem SET y = y + 1 WHERE rowid = 90");
  sql("DELETE FROM Writes");
  read(2);
  QCOMPARE(writes(), 2);
}

void tst_MarkReading::shortLayoutIsRefusedAndNothingWritten() {
  ProgramFolder program;
  const QString path = program.File(ProgramDb::kFileName);
  {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "shorten");
    d.setDatabaseName(path);
    QVERIFY(d.open());
    QSqlQuery q(d);
    // Keeps 120 records and marks every position as −1, so any write by the refused read would
    // show.
    QVERIFY(q.exec("DELETE FROM ScanItem WHERE rowid > 120"));
    QVERIFY(q.exec("UPDATE ScanItem SET x = -1, y = -1"));
    d.close();
  }
  QSqlDatabase::removeDatabase("shorten");
  auto db = ProgramDb::Open(path);
  QVERIFY(db.ok());
  ScanState state = SheetState(WhitePage());
  auto result = ReadSheetLocations(state, **db, FixedClock(QDate(2026, 5, 1)));
  QVERIFY(!result.ok());
  QVERIFY2(result.error().message.contains("120 records") && result.error().message.contains(path),
           qPrintable(result.error().message));
  auto table = (*db)->OpenRecordset(L::kTable);
  QVERIFY(table.ok());
  // The first record still holds −1, so the refused read stored nothing.
  QCOMPARE((*table)->Value("x").toInt(), -1);
}

// Each row damages one field of one record. The problems covered are non-numbers, positions off
// the page, a fractional bubble count and more digits than a column holds.
void tst_MarkReading::damagedLayoutRecordIsNamed_data() {
  QTest::addColumn<int>("record");  // 1-based, as the message counts
  QTest::addColumn<QString>("field");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QString>("problem");
  const QString offPage = "places its bubbles off the page";
  QTest::newRow("null distance") << 20 << "r" << QVariant() << "holds no number in field \"r\"";
  QTest::newRow("text angle") << 3 << "theta" << QVariant("north") << "holds no number in field \"theta\"";
  QTest::newRow("text count") << 5 << "DimY" << QVariant("ten") << "holds no number in field \"DimY\"";
  QTest::newRow("distance far off the page") << 21 << "r" << QVariant(29999) << offPage;
  QTest::newRow("huge angle") << 40 << "theta" << QVariant(1e30) << offPage;
  QTest::newRow("bubble just off the page") << 127 << "r" << QVariant(830.0) << offPage;
  QTest::newRow("column runs off the page") << 4 << "dy" << QVariant(140.0) << offPage;
  QTest::newRow("half a bubble") << 17 << "dimx" << QVariant(2.5) << "bubble count out of range in field \"dimx\"";
  QTest::newRow("more bubbles than digits") << 6 << "DimY" << QVariant(11) << "more bubbles than its column";
}

// A damaged record is refused when the table is opened, before anything is read or stored.
void tst_MarkReading::damagedLayoutRecordIsNamed() {
  QFETCH(int, record);
  QFETCH(QString, field);
  QFETCH(QVariant, value);
  QFETCH(QString, problem);
  ProgramFolder program;
  const QString path = program.File(ProgramDb::kFileName);
  QString name;
  {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "damage");
    d.setDatabaseName(path);
    QVERIFY(d.open());
    QSqlQuery q(d);
    // The column name goes into the SQL text because only values can be bound; the value and the
    // rowid are bound.
    QVERIFY(q.prepare(QString("UPDATE ScanItem SET %1 = ? WHERE rowid = ?").arg(field)));
    q.addBindValue(value);
    q.addBindValue(record);
    QVERIFY(q.exec());
    // Reads back the record's LocationName so the message can be checked for naming it.
    QVERIFY(q.exec(QString("SELECT LocationName FROM ScanItem WHERE rowid = %1").arg(record)) && q.next());
    name = q.value(0).toString();
    d.close();
  }
  QSqlDatabase::removeDatabase("damage");
  auto db = ProgramDb::Open(path);
  QVERIFY(db.ok());
  const auto layout = LoadScanLayout(**db);
  QVERIFY(!layout.ok());
  const QString message = layout.error().message;
  QVERIFY2(message.contains(QString("Record %1 (\"%2\")").arg(record).arg(name)) && message.contains(problem) &&
               message.contains(path),
           qPrintable(message));
  ScanState state = SheetState(WhitePage());
  // Reading a sheet fails on the same damaged table too.
  QVERIFY(!ReadSheetLocations(state, **db, FixedClock(QDate(2026, 5, 1))).ok());
}

// Each name becomes a line indented by five blanks and padded or cut to 30 characters. A run of
// the same name gives one line, but a name that returns after another is listed again. Up to ten
// are listed; eleven switch to a general warning whose title capitalises "Sheet".
void tst_MarkReading::reviewMessage_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  const QString head = "Warning! some items had multiple answers marked.\nPlease review the follwing answers.\n\n";
  const auto line = [](const QString& name) { return "     " + name.leftJustified(30) + "\n"; };
  QTest::newRow("none") << QStringList() << QString() << QString();
  QTest::newRow("one") << QStringList{"Item 7"} << "Scan sheet Answers" << head + line("Item 7");
  QTest::newRow("a run of one name gives one line")
      << QStringList{"ID Number", "ID Number", "Item 3"} << "Scan sheet Answers"
      << head + line("ID Number") + line("Item 3");
  QTest::newRow("a name again after another")
      << QStringList{"Sex", "Race", "Sex"} << "Scan sheet Answers" << head + line("Sex") + line("Race") + line("Sex");
  QTest::newRow("long names are cut to 30")
      << QStringList{QString(40, 'x')} << "Scan sheet Answers" << head + line(QString(30, 'x'));
  QStringList ten, eleven;
  QString tenLines;
  for (int i = 1; i <= 11; ++i) {
    if (i <= 10) {
      ten << QStringLiteral("Item %1").arg(i);
      tenLines += line(QStringLiteral("Item %1").arg(i));
    }
    eleven << QStringLiteral("Item %1").arg(i);
  }
  QTest::newRow("ten are listed") << ten << "Scan sheet Answers" << head + tenLines;
  QTest::newRow("eleven give the warning")
      << eleven << "Scan Sheet Answers"
      << "Warning Many answers on this scanned answer sheet are \nMarked incorrectly. Please review the answer "
         "sheet to \nEnsure that proper answers have been scored.";
}

void tst_MarkReading::reviewMessage() {
  QFETCH(QStringList, names);
  QFETCH(QString, title);
  QFETCH(QString, text);
  MultiMarkRecord record;
  record.Erase();
  // Note records a name only while MultiMarkFlag is set. The count includes repeats, so the run of
  // two "ID Number" counts 2.
  for (const QString& name : names) {
    record.MultiMarkFlag = true;
    record.Note(name);
  }
  record.MultiMarkFlag = false;
  // Noted with the flag cleared, so it must change neither the count nor the message.
  record.Note("not noted without the flag");
  QCOMPARE(int(record.MultiMarkCount), int(names.size()));
  const auto review = MultiMarkReview(record);
  // An empty record gives no review at all.
  QCOMPARE(review.has_value(), !title.isEmpty());
  if (!review) return;
  QCOMPARE(review->title, title);
  QCOMPARE(review->text, text);
}

QTEST_MAIN(tst_MarkReading)
#include "tst_MarkReading.moc"
