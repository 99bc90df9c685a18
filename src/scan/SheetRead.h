#pragma once
// Reads the 127 locations of a located sheet in the order of the "ScanItem" table: sex, race,
// education, the ID, the age, the 105 answers and the date of birth.
#include <QString>

#include "base/Result.h"
#include "scan/ScanState.h"

namespace voxa {

class Clock;
class ProgramDb;

struct SheetResult {
  QString sex;  // "0" none, else the 1-based choice
  QString race;
  QString education;
  QString id;         // 11 characters, each a digit or "N"
  QString ageMarked;  // the two age columns as marked
  QString age;        // computed from the date of birth, "N" without one
  QString dob;        // "mm/dd/yyyy" (see AssembleBirthDate)
  QString responses;  // 105 answer codes
};

// Reads every location of the sheet found in `state` (anchor and reference box located, origin
// on the anchor). The positions computed for this sheet go into the records' x and y, all of
// them or, on a failure, none. Multiple marks are recorded in state.marks. A sheet with a bubble
// off the image (turned or shifted beyond it) is refused, naming the location, with nothing read.
Result<SheetResult> ReadSheetLocations(ScanState& state, ProgramDb& db, const Clock& clock);

}  // namespace voxa
