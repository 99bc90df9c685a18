#include "scan/SheetLayout.h"

#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <numbers>

#include "base/ProgramDb.h"

namespace voxa {

namespace {
constexpr int kMaxBubbles = 40;  // far more than any row or column of a legal page holds

const QStringList& RequiredFields() {
  static const QStringList fields{"LocationName", "r", "theta", "x", "y", "dimx", "dx", "DimY", "dy"};
  return fields;
}

// A record's name as an error quotes it: a damaged table may hold any length of text.
QString Shortened(const QString& text) {
  constexpr int kMax = 40;
  return text.size() <= kMax ? text : text.left(kMax) + QStringLiteral("...");
}

bool IsNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return std::isfinite(value.toDouble());
    default:
      return false;
  }
}

bool OnPage(QPointF corner) {
  // The whole sampled square of the bubble lies on the page.
  const QRectF page(0, 0, SheetLayout::kPageWidth, SheetLayout::kPageHeight);
  return page.contains(QRectF(corner, QSizeF(SheetLayout::kBubbleSample + 1, SheetLayout::kBubbleSample + 1)));
}

// The columns of the fields a sheet needs, looked up once per table rather than per value.
struct Columns {
  int name, r, theta, x, y, dimx, dx, dimY, dy;
  explicit Columns(const Recordset& t)
      : name(t.FieldIndex("LocationName")),
        r(t.FieldIndex("r")),
        theta(t.FieldIndex("theta")),
        x(t.FieldIndex("x")),
        y(t.FieldIndex("y")),
        dimx(t.FieldIndex("dimx")),
        dx(t.FieldIndex("dx")),
        dimY(t.FieldIndex("DimY")),
        dy(t.FieldIndex("dy")) {}
};

ScanLocation LocationFromRow(const Recordset& record, const Columns& c) {
  ScanLocation l;
  l.name = record.Value(c.name).toString();
  l.r = record.Value(c.r).toFloat();
  l.theta = record.Value(c.theta).toFloat();
  l.dimx = record.Value(c.dimx).toInt();
  l.dx = record.Value(c.dx).toDouble();
  l.dimY = record.Value(c.dimY).toInt();
  l.dy = record.Value(c.dy).toDouble();
  const QVariant x = record.Value(c.x), y = record.Value(c.y);
  if (IsNumber(x) && IsNumber(y)) l.stored = QPoint(x.toInt(), y.toInt());
  return l;
}

// Why the current record cannot place the bubbles of its row or column; empty when it can,
// and `location` then holds the record.
QString LayoutRecordProblem(const Recordset& record, const Columns& c, bool row, ScanLocation& location) {
  const std::pair<const char*, int> numeric[] = {{"r", c.r},   {"theta", c.theta}, {"dimx", c.dimx},
                                                 {"dx", c.dx}, {"DimY", c.dimY},   {"dy", c.dy}};
  for (const auto& [field, column] : numeric) {
    if (!IsNumber(record.Value(column)))
      return QStringLiteral("holds no number in field \"%1\"").arg(QString::fromLatin1(field));
  }
  for (const auto& [field, column] : {std::pair{"dimx", c.dimx}, std::pair{"DimY", c.dimY}}) {
    const double count = record.Value(column).toDouble();
    if (count != std::floor(count) || count < 0 || count > kMaxBubbles)
      return QStringLiteral("holds a bubble count out of range in field \"%1\"").arg(QString::fromLatin1(field));
  }
  // Far outside the page a position is out of range however it is turned; checked first so the
  // page test below never meets a number that overflows.
  const double r = record.Value(c.r).toDouble(), theta = record.Value(c.theta).toDouble();
  const double dx = record.Value(c.dx).toDouble(), dy = record.Value(c.dy).toDouble();
  if (std::abs(r) > 2 * SheetLayout::kPageHeight || std::abs(theta) > 360 || std::abs(dx) > SheetLayout::kPageWidth ||
      std::abs(dy) > SheetLayout::kPageHeight)
    return QStringLiteral("places its bubbles off the page");
  location = LocationFromRow(record, c);
  const int count = BubbleCount(location, row);
  // A row's mark is reported as one digit from 1 and a column's as one from 0.
  if (count > (row ? 9 : 10))
    return QStringLiteral("holds more bubbles than its %1 can report in field \"%2\"")
        .arg(row ? QStringLiteral("row") : QStringLiteral("column"),
             row ? QStringLiteral("dimx") : QStringLiteral("DimY"));
  if (!OnPage(BubbleOnPage(location, row, 0)) || (count > 1 && !OnPage(BubbleOnPage(location, row, count - 1))))
    return QStringLiteral("places its bubbles off the page");
  return {};
}

// Checks the sheet's records and, when `layout` is given, takes them into it in the same pass.
Status CheckAndTake(Recordset& table, const QString& databasePath, std::vector<ScanLocation>* layout) {
  const QString where =
      QStringLiteral("table \"%1\" of '%2'").arg(QString::fromLatin1(SheetLayout::kTable), databasePath);
  for (const QString& field : RequiredFields()) {
    if (table.FieldIndex(field) < 0)
      return MakeError(QStringLiteral("The %1 has no field \"%2\"").arg(where, field), ErrorKind::BadData);
  }
  if (table.RecordCount() < SheetLayout::kRecordCount)
    return MakeError(QStringLiteral("The %1 has %2 records; an answer sheet needs %3")
                         .arg(where, QString::number(table.RecordCount()), QString::number(SheetLayout::kRecordCount)),
                     ErrorKind::BadData);
  const Columns columns(table);
  if (layout) layout->reserve(SheetLayout::kRecordCount);
  table.MoveFirst();
  for (int i = 0; i < SheetLayout::kRecordCount; ++i, table.MoveNext()) {
    ScanLocation location;
    const QString problem = LayoutRecordProblem(table, columns, SheetLayout::IsRowRecord(i), location);
    if (!problem.isEmpty())
      return MakeError(
          QStringLiteral("Record %1 (\"%2\") of the %3 %4")
              .arg(QString::number(i + 1), Shortened(table.Value(columns.name).toString()), where, problem),
          ErrorKind::BadData);
    if (layout) layout->push_back(std::move(location));
  }
  table.MoveFirst();
  return {};
}
}  // namespace

ScanLocation ScanLocationFromRecord(const Recordset& record) { return LocationFromRow(record, Columns(record)); }

Status CheckScanLayout(Recordset& table, const QString& databasePath) {
  return CheckAndTake(table, databasePath, nullptr);
}

Result<std::vector<ScanLocation>> TakeScanLayout(Recordset& table, const QString& databasePath) {
  std::vector<ScanLocation> layout;
  if (Status s = CheckAndTake(table, databasePath, &layout); !s) return s.error();
  return layout;
}

Result<std::vector<ScanLocation>> LoadScanLayout(ProgramDb& db) {
  auto table = db.OpenRecordset(SheetLayout::kTable);
  if (!table) return table.error();
  return TakeScanLayout(**table, db.path());
}

QPointF BubbleOnPage(const ScanLocation& location, bool row, int index) {
  const double radians = static_cast<double>(location.theta) * std::numbers::pi / 180.0;
  const QPointF anchor = SheetLayout::kAnchorBoxOnPage.topLeft();
  const QPointF first = anchor + QPointF(location.r * std::cos(radians), location.r * std::sin(radians));
  return row ? first + QPointF(location.dx * index, 0) : first + QPointF(0, location.dy * index);
}

}  // namespace voxa
