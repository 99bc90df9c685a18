/*
 * Maps each client field to a fixed byte span of the 168-byte record and reads or writes those
 * spans. Text goes through the Windows-1252 codec at one byte per character. Every setter pads or
 * cuts to the span's width, so the buffer stays exactly kSize bytes.
 */
#include "base/ClientRecord.h"

#include <QStringList>
#include <array>

#include "base/Cp1252.h"

namespace voxa {

namespace {
// The spans are contiguous: each starts where the previous one ends. Responses runs for kItemCount
// bytes from 61 and ends where EditCount starts at 166.
constexpr std::array<ClientFieldLayout, 11> kLayouts = {{
    {0, 25},           // Name
    {25, 11},          // SSN
    {36, 2},           // Age
    {38, 1},           // Gender
    {39, 1},           // Race
    {40, 10},          // DOB
    {50, 1},           // Education
    {51, 10},          // RecordDate
    {61, kItemCount},  // Responses
    {166, 1},          // EditCount
    {167, 1},          // NameDeleted
}};
}  // namespace

// The table is indexed by the enum's order, so the two must be kept in the same order.
ClientFieldLayout ClientRecord::Layout(ClientField field) { return kLayouts[static_cast<size_t>(field)]; }

ClientRecord::ClientRecord() : bytes_(kSize, ' ') {}

ClientRecord ClientRecord::FromBytes(const QByteArray& bytes) {
  ClientRecord r;
  // At most kSize bytes are copied. A shorter input keeps the default record's trailing blanks,
  // and a longer one is cut.
  r.bytes_.replace(0, std::min<qsizetype>(bytes.size(), kSize), bytes.left(kSize));
  return r;
}

QByteArray ClientRecord::RawField(ClientField field) const {
  const auto s = Layout(field);
  return bytes_.mid(s.offset, s.width);
}

void ClientRecord::SetRawField(ClientField field, const QByteArray& value) {
  const auto s = Layout(field);
  QByteArray v = value.left(s.width);
  // Padding keeps the replace from changing the record length. For example, "Ann" in the 25-byte
  // Name gets 22 blanks.
  v.append(QByteArray(s.width - v.size(), ' '));
  bytes_.replace(s.offset, s.width, v);
}

QString ClientRecord::Get(ClientField field) const { return Cp1252::Decode(RawField(field)); }

QString ClientRecord::Trimmed(ClientField field) const {
  const QString text = Get(field);
  qsizetype first = 0, end = text.size();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return text.mid(first, end - first);
}

void ClientRecord::Set(ClientField field, const QString& value) { SetRawField(field, Cp1252::Encode(value)); }

QChar ClientRecord::Response(int item) const {
  // An item outside 1 to kItemCount reads as a blank, and SetResponse ignores it.
  if (item < 1 || item > kItemCount) return QChar(' ');
  return QChar(bytes_[Layout(ClientField::Responses).offset + item - 1]);
}

void ClientRecord::SetResponse(int item, QChar code) {
  if (item < 1 || item > kItemCount) return;
  bytes_[Layout(ClientField::Responses).offset + item - 1] = Cp1252::EncodeChar(code);
}

namespace ClientCodes {
const QStringList& GenderTexts() {
  static const QStringList t{"N/A", "Male", "Female"};
  return t;
}
const QStringList& RaceTexts() {
  static const QStringList t{"N/A", "Caucasian", "Black", "Hispanic", "Asian", "Native American", "Other"};
  return t;
}
const QStringList& EducationTexts() {
  static const QStringList t{
      "N/A",        "6th Grade or Less",    "7th Grade",      "8th Grade", "9th Grade", "10th Grade",
      "11th Grade", "High School Graduate", "Partial College"};
  return t;
}
}  // namespace ClientCodes

}  // namespace voxa
