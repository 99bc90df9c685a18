#pragma once
// The answer sheet: its page, the two reference boxes, and the "ScanItem" table that gives
// every bubble row or column relative to the anchor box, in reading order.
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "base/Inventory.h"
#include "base/Result.h"

namespace voxa {

class ProgramDb;
class Recordset;

namespace SheetLayout {

// A legal page (8.5 x 14 in) at 100 dpi.
constexpr int kDpi = 100;
constexpr int kPageWidth = 850;
constexpr int kPageHeight = 1400;

// Our printed sheet: a solid anchor box near the top left corner and a reference box on the
// same line to its right. The table's positions are relative to the anchor box's corner.
constexpr int kBoxSize = 20;
const QRect kAnchorBoxOnPage{25, 90, kBoxSize, kBoxSize};
const QRect kReferenceBoxOnPage{25 + 775, 90, kBoxSize, kBoxSize};

// A bubble position is the top left corner of the sampled square; the printed circle is
// centred on that square.
constexpr int kBubbleSample = 14;  // a bubble is sampled as a square of 15 x 15 pixels (n + 1 on a side)
constexpr double kBubbleCentre = 7.5;
constexpr double kBubbleRadius = 10;

// The records of "ScanItem" in reading order (0-based).
constexpr int kSexRecord = 0;
constexpr int kRaceRecord = 1;
constexpr int kEducationRecord = 2;
constexpr int kIdFirstRecord = 3;
constexpr int kIdColumns = 11;
constexpr int kAgeFirstRecord = 14;
constexpr int kAgeColumns = 2;
constexpr int kItemFirstRecord = 16;
constexpr int kBirthDateFirstRecord = 121;
constexpr int kBirthDateColumns = 6;  // month, day and year, two columns each
constexpr int kRecordCount = 127;

constexpr const char* kTable = "ScanItem";

// Sex, race, education and the items are read as rows; ID, age and birth date as columns.
constexpr bool IsRowRecord(int index) {
  return index < kIdFirstRecord || (index >= kItemFirstRecord && index < kBirthDateFirstRecord);
}

}  // namespace SheetLayout

// One record of "ScanItem": a row (dimx bubbles dx apart) or a column (DimY bubbles dy apart).
struct ScanLocation {
  QString name;
  float r = 0;
  float theta = 0;
  int dimx = 0;
  double dx = 0;
  int dimY = 0;
  double dy = 0;
  // The first bubble's position on the last sheet read, when the record holds one.
  std::optional<QPoint> stored;
};

// The current record of a "ScanItem" recordset.
ScanLocation ScanLocationFromRecord(const Recordset& record);

// Checks that the open table has the fields and the records a sheet needs, numbers in every
// numeric field, whole bubble counts a sheet can hold and every bubble on the page, so that a
// damaged layout is refused (an error naming the record) before anything is read or written.
Status CheckScanLayout(Recordset& table, const QString& databasePath);

// The sheet's records of the open table in stored order, checked as above; the table is left
// on its first record.
Result<std::vector<ScanLocation>> TakeScanLayout(Recordset& table, const QString& databasePath);
// The same from "ScanItem" of `db` (for drawing the sheet).
Result<std::vector<ScanLocation>> LoadScanLayout(ProgramDb& db);

// The page position of bubble `index` of a row or column on an upright sheet; the printed
// circle's centre lies `SheetLayout::kBubbleCentre` further right and down.
QPointF BubbleOnPage(const ScanLocation& location, bool row, int index);
inline int BubbleCount(const ScanLocation& location, bool row) { return row ? location.dimx : location.dimY; }

}  // namespace voxa
