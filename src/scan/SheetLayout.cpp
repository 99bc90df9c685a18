#include "scan/SheetLayout.h"

#include <QStringList>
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
}  // namespace

ScanLocation ScanLocationFromRecord(const Recordset& record) {
  ScanLocation l;
  l.name = record.Value("LocationName").toString();
  l.r = record.Value("r").toFloat();
  l.theta = record.Value("theta").toFloat();
  l.dimx = record.Value("dimx").toInt();
  l.dx = record.Value("dx").toDouble();
  l.dimY = record.Value("DimY").toInt();
  l.dy = record.Value("dy").toDouble();
  return l;
}

Status CheckScanLayout(Recordset& table, const QString& databasePath) {
  const QString where = QStringLiteral("table \"%1\" of '%2'").arg(SheetLayout::kTable, databasePath);
  for (const QString& field : RequiredFields()) {
    bool found = false;
    for (const QString& have : table.FieldNames()) found = found || have.compare(field, Qt::CaseInsensitive) == 0;
    if (!found) return MakeError(QStringLiteral("The %1 has no field \"%2\"").arg(where, field), ErrorKind::BadData);
  }
  if (table.RecordCount() < SheetLayout::kRecordCount)
    return MakeError(QStringLiteral("The %1 has %2 records; an answer sheet needs %3")
                         .arg(where)
                         .arg(table.RecordCount())
                         .arg(SheetLayout::kRecordCount),
                     ErrorKind::BadData);
  table.MoveFirst();
  for (int i = 0; i < SheetLayout::kRecordCount; ++i, table.MoveNext()) {
    const ScanLocation l = ScanLocationFromRecord(table);
    const bool sane = std::isfinite(l.r) && std::isfinite(l.theta) && std::isfinite(l.dx) && std::isfinite(l.dy) &&
                      std::abs(l.r) < 30000 && std::abs(l.dx) < 1000 && std::abs(l.dy) < 1000 && l.dimx >= 0 &&
                      l.dimx <= kMaxBubbles && l.dimY >= 0 && l.dimY <= kMaxBubbles;
    if (!sane)
      return MakeError(QStringLiteral("Record %1 (\"%2\") of the %3 holds a position or bubble count out of range")
                           .arg(i + 1)
                           .arg(l.name, where),
                       ErrorKind::BadData);
  }
  table.MoveFirst();
  return {};
}

Result<std::vector<ScanLocation>> LoadScanLayout(ProgramDb& db) {
  auto table = db.OpenRecordset(SheetLayout::kTable);
  if (!table) return table.error();
  Recordset& rs = **table;
  if (Status s = CheckScanLayout(rs, db.path()); !s) return s.error();
  std::vector<ScanLocation> layout;
  for (rs.MoveFirst(); layout.size() < SheetLayout::kRecordCount; rs.MoveNext())
    layout.push_back(ScanLocationFromRecord(rs));
  return layout;
}

QPointF BubbleOnPage(const ScanLocation& location, bool row, int index) {
  const double radians = static_cast<double>(location.theta) * std::numbers::pi / 180.0;
  const QPointF anchor = SheetLayout::kAnchorBoxOnPage.topLeft();
  const QPointF first = anchor + QPointF(location.r * std::cos(radians), location.r * std::sin(radians));
  return row ? first + QPointF(location.dx * index, 0) : first + QPointF(0, location.dy * index);
}

}  // namespace voxa
