/*
 * Reads one located sheet against the "ScanItem" layout. ReadSheetLocations opens the table and
 * takes its checked records with TakeScanLayout, clears state.marks, and refuses the sheet if any
 * bubble lies off the image. ReadAll then reads every location with the mark readers in table
 * order, and StorePositions writes back, in one transaction, only the positions that changed. The
 * layout vector, the positions vector and the recordset's records run in step index for index. The
 * recordset stays open from the check to the write, so record i is the one that gets positions[i].
 */
#include "scan/SheetRead.h"

#include <vector>

#include "base/ProgramDb.h"
#include "scan/BirthDate.h"
#include "scan/MarkReaders.h"
#include "scan/SheetLayout.h"

namespace voxa {

namespace {
// A bubble off the image would count as a mark: a sheet turned or shifted that far did not fit on
// the image and is refused before anything is read.
Status SheetFitsImage(const ScanState& state, const std::vector<ScanLocation>& layout) {
  // Each record's kind, row or column, follows from its index as in the layout check; the first
  // record found with a bubble off the image is the one the error names.
  for (size_t i = 0; i < layout.size(); ++i)
    if (!LocationOnImage(state, layout[i], SheetLayout::IsRowRecord(static_cast<int>(i))))
      return MakeError(QStringLiteral("The answer sheet did not fit on the image: the bubbles of \"%1\" lie outside "
                                      "it, so the sheet is not read.\nAborting scan.")
                           .arg(layout[i].name.trimmed()),
                       ErrorKind::BadData);
  return {};
}

// Reads the locations in table order; `positions` gets each location's position on this sheet.
SheetResult ReadAll(ScanState& state, const std::vector<ScanLocation>& layout, std::vector<QPoint>& positions,
                    const Clock& clock) {
  namespace L = SheetLayout;
  SheetResult out;
  positions.reserve(layout.size());
  auto at = layout.begin();
  // `at` moves on once per read, so the loop counts (3 choice rows, ID, age, items, birth date)
  // must add up to the kRecordCount records TakeScanLayout returns. For the first three records
  // the conditional picks the field for record i: out.sex, out.race or out.education.
  for (int i = L::kSexRecord; i < L::kIdFirstRecord; ++i) {
    QString& choice = i == L::kSexRecord ? out.sex : i == L::kRaceRecord ? out.race : out.education;
    positions.push_back(ReadChoiceRow(state, *at++, choice));
  }
  for (int i = 0; i < L::kIdColumns; ++i) positions.push_back(ReadDigitColumn(state, *at++, out.id));
  for (int i = 0; i < L::kAgeColumns; ++i) positions.push_back(ReadDigitColumn(state, *at++, out.ageMarked));
  for (int item = 1; item <= kItemCount; ++item) {
    if (item == 30 || item == 60 || item == 90) state.Repaint();
    positions.push_back(ReadAnswerRow(state, *at++, out.responses, 1));
  }
  QString birth;
  // The six birth-date columns collect into a local string of digits; AssembleBirthDate turns them
  // into dob, and the age is worked out from that dob with the same clock.
  for (int i = 0; i < L::kBirthDateColumns; ++i) positions.push_back(ReadDigitColumn(state, *at++, birth));
  out.dob = AssembleBirthDate(birth, clock);
  out.age = AgeFromDOB(out.dob, clock);
  return out;
}

// Stores the positions that differ from those the table holds, all in one write.
Status StorePositions(ProgramDb& db, Recordset& rs, const std::vector<ScanLocation>& layout,
                      const std::vector<QPoint>& positions) {
  bool changed = false;
  // A record with no stored position holds an empty optional, which compares unequal to any
  // QPoint, so it always counts as changed.
  for (size_t i = 0; i < positions.size(); ++i) changed = changed || layout[i].stored != positions[i];
  if (!changed) return {};
  // When every position matches, no transaction is opened and the database is left untouched.
  if (Status s = db.BeginTransaction(); !s) return s;
  // Walks the records in the order of layout so that positions[i] lands on record i; skipped
  // records still move the recordset on.
  rs.MoveFirst();
  for (size_t i = 0; i < positions.size(); ++i, rs.MoveNext()) {
    if (layout[i].stored == positions[i]) continue;
    if (Status s = rs.Update({{"x", positions[i].x()}, {"y", positions[i].y()}}); !s) {
      // A failed update rolls back the earlier ones, so either all the changed positions are
      // written or none.
      db.Rollback();
      return s;
    }
  }
  return db.Commit();
}
}  // namespace

Result<SheetResult> ReadSheetLocations(ScanState& state, ProgramDb& db, const Clock& clock) {
  auto table = db.OpenRecordset(SheetLayout::kTable);
  if (!table) return table.error();
  Recordset& rs = **table;
  auto layout = TakeScanLayout(rs, db.path());
  if (!layout) return layout.error();
  // Cleared before the fit check, so a refused sheet leaves no multiple marks behind from an
  // earlier one.
  state.marks.Erase();
  if (Status s = SheetFitsImage(state, *layout); !s) return s.error();
  std::vector<QPoint> positions;
  SheetResult result = ReadAll(state, *layout, positions, clock);
  // A failed write drops the read result as well, and the error is returned in its place.
  if (Status s = StorePositions(db, rs, *layout, positions); !s) return s.error();
  return result;
}

}  // namespace voxa
