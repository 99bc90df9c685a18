// The sheet layout check over any "ScanItem" table: the input's lines are its records, fields
// split by tabs in the order of the sample file (LocationName, r, theta, x, y, dimx, dx, DimY,
// dy); an empty or missing field is NULL, a field that is no number is text. A table the check
// passes must read a blank sheet at any turn without fault.
#include <QDate>
#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "base/Clock.h"
#include "base/ProgramDb.h"
#include "scan/SheetLayout.h"
#include "scan/SheetRead.h"

namespace {
struct Tables {
  std::unique_ptr<voxa::ProgramDb> db;
  QSqlDatabase edit;
};

Tables& Open() {
  static Tables t = [] {
    Tables opened;
    const QString path = voxa::fuzz::ProgramDbCopy();
    auto db = voxa::ProgramDb::Open(path);
    if (!db) std::abort();
    opened.db = std::move(*db);
    opened.edit = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-edit"));
    opened.edit.setDatabaseName(path);
    if (!opened.edit.open()) std::abort();
    return opened;
  }();
  return t;
}

QVariant Field(const QList<QByteArray>& fields, int i) {
  if (i >= fields.size() || fields[i].isEmpty()) return {};
  bool ok = false;
  const double number = fields[i].toDouble(&ok);
  if (ok) return number;
  return QString::fromLatin1(fields[i]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace voxa;
  Tables& t = Open();
  const QList<QByteArray> lines =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
  QSqlQuery q(t.edit);
  t.edit.transaction();
  q.exec(QStringLiteral("DELETE FROM ScanItem"));
  q.prepare(
      QStringLiteral("INSERT INTO ScanItem (LocationName, r, theta, x, y, dimx, dx, DimY, dy) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  int records = 0;
  for (const QByteArray& line : lines) {
    if (line.startsWith('#') || records >= 200) continue;
    const QList<QByteArray> fields = line.split('\t');
    for (int i = 0; i < 9; ++i) q.bindValue(i, Field(fields, i));
    q.exec();
    ++records;
  }
  t.edit.commit();

  auto table = t.db->OpenRecordset(QString::fromLatin1(SheetLayout::kTable));
  if (!table) std::abort();
  if (!CheckScanLayout(**table, t.db->path())) return 0;
  QImage blank(SheetLayout::kPageWidth, SheetLayout::kPageHeight, QImage::Format_Grayscale8);
  blank.fill(255);
  ScanState state(blank);
  state.AnchorBox.x = 25;
  state.AnchorBox.y = 90;
  state.image.SetOrigin({25, 90});
  state.SheetAngle = size > 0 ? float(data[0] % 15) - 7 : 0;
  const FixedClock clock(QDate(2026, 5, 1));
  auto result = ReadSheetLocations(state, *t.db, clock);
  if (!result) std::abort();
  if (result->responses.size() != 105) std::abort();
  return 0;
}
