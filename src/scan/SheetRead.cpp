#include "scan/SheetRead.h"

#include "base/ProgramDb.h"
#include "scan/BirthDate.h"
#include "scan/MarkReaders.h"
#include "scan/SheetLayout.h"

namespace voxa {

namespace {
Status ReadAll(ScanState& state, Recordset& rs, SheetResult& out, const Clock& clock) {
  namespace L = SheetLayout;
  rs.MoveFirst();
  const auto next = [&](Status s) {
    rs.MoveNext();
    return s;
  };
  if (Status s = next(ReadChoiceRow(state, rs, out.sex)); !s) return s;
  if (Status s = next(ReadChoiceRow(state, rs, out.race)); !s) return s;
  if (Status s = next(ReadChoiceRow(state, rs, out.education)); !s) return s;
  for (int i = 0; i < L::kIdColumns; ++i)
    if (Status s = next(ReadDigitColumn(state, rs, out.id)); !s) return s;
  for (int i = 0; i < L::kAgeColumns; ++i)
    if (Status s = next(ReadDigitColumn(state, rs, out.ageMarked)); !s) return s;
  for (int item = 1; item <= kItemCount; ++item) {
    if (item == 30 || item == 60 || item == 90) state.Repaint();
    if (Status s = next(ReadAnswerRow(state, rs, out.responses, 1)); !s) return s;
  }
  QString birth;
  for (int i = 0; i < L::kBirthDateColumns; ++i)
    if (Status s = next(ReadDigitColumn(state, rs, birth)); !s) return s;
  out.dob = AssembleBirthDate(birth, clock);
  out.age = AgeFromDOB(out.dob, clock);
  return {};
}
}  // namespace

Result<SheetResult> ReadSheetLocations(ScanState& state, ProgramDb& db, const Clock& clock) {
  auto table = db.OpenRecordset(SheetLayout::kTable);
  if (!table) return table.error();
  Recordset& rs = **table;
  if (Status s = CheckScanLayout(rs, db.path()); !s) return s.error();
  state.marks.Erase();
  if (Status s = db.BeginTransaction(); !s) return s.error();
  SheetResult result;
  if (Status s = ReadAll(state, rs, result, clock); !s) {
    db.Rollback();
    return s.error();
  }
  if (Status s = db.Commit(); !s) return s.error();
  return result;
}

}  // namespace voxa
