#pragma once
// The seven details of the client information form, in entry order, with their help lines,
// error messages and the values the form holds for them.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "base/ClientRecord.h"

namespace voxa {

enum class InfoField { Name, SSN, Age, Gender, DOB, Race, Education };
inline constexpr std::array<InfoField, 7> kInfoFields = {InfoField::Name,     InfoField::SSN, InfoField::Age,
                                                         InfoField::Gender,   InfoField::DOB, InfoField::Race,
                                                         InfoField::Education};
inline constexpr int Index(InfoField f) { return static_cast<int>(f); }

// "Name", "SSN", "Age", "Gender", "DOB", "Race", "Education".
QString InfoFieldName(InfoField field);
QString InfoFieldHelp(InfoField field);
QString InfoFieldError(InfoField field);

// What the form shows: texts for name, ID, age and date of birth (the date as its value, see
// DobValue), list positions for the three lists (-1 when no item is selected).
struct ClientInfoValues {
  QString name, ssn, age, dob;
  int gender = -1, race = -1, education = -1;

  // The value compared for changes: the text, or the list position written as text.
  QString Baseline(InfoField field) const;
  bool operator==(const ClientInfoValues&) const = default;
};

// RecordToScreen's reading of a record: trimmed texts, code digits as positions.
ClientInfoValues ValuesFromRecord(const ClientRecord& record);
// RecordToDB: the details and today's date into the record; answers, EditCount and
// NameDeleted are left alone.
void ValuesToRecord(const ClientInfoValues& values, ClientRecord& record, QDate today);
// True when a detail differs from what the record holds.
bool DiffersFromRecord(const ClientInfoValues& values, const ClientRecord& record);

}  // namespace voxa
