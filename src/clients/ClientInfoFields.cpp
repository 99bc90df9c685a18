/*
 * Maps between the form's values and a ClientRecord, and holds each field's caption, help line and
 * error message. A list choice is stored in the record as its position's digit and read back
 * through Position, which turns a non-numeric or out-of-range code into no selection (-1).
 * ValuesToRecord serves both storing and DiffersFromRecord, so a comparison sees exactly what a
 * store would write.
 */
#include "clients/ClientInfoFields.h"

#include "base/Inventory.h"
#include "clients/ClientInfoChecks.h"

namespace voxa {

namespace {
// The texts shown for a field in its help line, in its error box, and by InfoFieldName.
struct FieldTexts {
  const char* name;
  const char* help;
  const char* error;
};
// Indexed by InfoField.
constexpr std::array<FieldTexts, 7> kTexts = {{
    {"Name", "Type client's name (up to 25 characters) or N for Not Available, then press Enter.",
     "Enter client's name or N for Not Available. Press Enter to continue."},
    {"SSN", "Type ID number or N for Not Available, then press Enter.",
     "Enter ID number or N for Not Available. Press Enter to continue."},
    {"Age", "Type age in years or N for Not Available, then press Enter.",
     "Enter age of client in number of years or N for Not Available. Press Enter to continue."},
    {"Gender", "Use up or down arrow keys to select sex or N/A for Not Available, then press Enter.",
     "Press down arrow to select sex or N/A for Not Available. Press Enter to continue."},
    {"DOB", "Type date of birth (MM/DD/YYYY) or N for Not Available, then press Enter.",
     "Enter Date of Birth (MM/DD/YYYY) or N for Not Available. Press Enter to continue."},
    {"Race", "Use up or down arrow keys to select ethnicity/race or N/A for Not Available, then press Enter.",
     "Press down arrow to select ethnicity/race or N/A for Not Available. Press Enter to continue."},
    {"Education", "Use up or down arrow keys to select education or N/A for Not Available, then press Enter.",
     "Press down arrow to select education or N/A for Not Available. Press Enter to continue."},
}};

// A stored code digit as a list position; anything else selects nothing.
int Position(const QString& digit, int items) {
  // Example with three items: "2" gives 2, "3" and "x" give -1, and an empty code fails toInt and
  // gives -1.
  bool ok = false;
  const int n = digit.toInt(&ok);
  return ok && n >= 0 && n < items ? n : -1;
}

// No selection is stored as an empty text, not as "-1".
QString Code(int position) { return position < 0 ? QString() : QString::number(position); }
}  // namespace

QString InfoFieldName(InfoField field) { return kTexts[Index(field)].name; }
QString InfoFieldHelp(InfoField field) { return kTexts[Index(field)].help; }
QString InfoFieldError(InfoField field) { return kTexts[Index(field)].error; }

// List positions compare as digits, so EditBaselines counts list changes and text changes with the
// same string comparison; no selection compares as an empty text.
QString ClientInfoValues::Baseline(InfoField field) const {
  switch (field) {
    case InfoField::Name:
      return name;
    case InfoField::SSN:
      return ssn;
    case InfoField::Age:
      return age;
    case InfoField::Gender:
      return Code(gender);
    case InfoField::DOB:
      return dob;
    case InfoField::Race:
      return Code(race);
    case InfoField::Education:
      return Code(education);
  }
  // Reached only for a value outside the enum.
  return {};
}

ClientInfoValues ValuesFromRecord(const ClientRecord& r) {
  ClientInfoValues v;
  // The texts are trimmed, so stored padding neither shows in the form nor counts as a change.
  v.name = r.Trimmed(ClientField::Name);
  v.ssn = r.Trimmed(ClientField::SSN);
  v.age = r.Trimmed(ClientField::Age);
  v.dob = r.Trimmed(ClientField::DOB);
  v.gender = Position(r.Trimmed(ClientField::Gender), ClientCodes::GenderTexts().size());
  v.race = Position(r.Trimmed(ClientField::Race), ClientCodes::RaceTexts().size());
  v.education = Position(r.Trimmed(ClientField::Education), ClientCodes::EducationTexts().size());
  return v;
}

void ValuesToRecord(const ClientInfoValues& v, ClientRecord& r, QDate today) {
  r.Set(ClientField::Name, v.name);
  r.Set(ClientField::SSN, v.ssn);
  r.Set(ClientField::Age, v.age);
  // The form shows any stored date that starts with N as "N": left so, the stored text is kept
  // as it was, so that confirming an unchanged client writes nothing.
  if (DobValue(r.Trimmed(ClientField::DOB)) != v.dob) r.Set(ClientField::DOB, v.dob);
  r.Set(ClientField::Race, Code(v.race));
  r.Set(ClientField::Gender, Code(v.gender));
  r.Set(ClientField::Education, Code(v.education));
  // Every store stamps the record with the given date.
  r.Set(ClientField::RecordDate, today.toString(kDateFormat));
}

bool DiffersFromRecord(const ClientInfoValues& v, const ClientRecord& r) {
  // Compared as they would be stored, so only a change that reaches the file counts.
  ClientRecord updated = r;
  // The empty date reaches only RecordDate, which is not among the fields compared below.
  ValuesToRecord(v, updated, QDate());
  // EditCount, NameDeleted, the answers and the record date are left out, so only the seven
  // details decide.
  for (ClientField f : {ClientField::Name, ClientField::SSN, ClientField::Age, ClientField::Gender, ClientField::DOB,
                        ClientField::Race, ClientField::Education})
    if (updated.RawField(f) != r.RawField(f)) return true;
  return false;
}

}  // namespace voxa
