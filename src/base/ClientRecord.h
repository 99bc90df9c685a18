#pragma once
// One client as the 168 bytes it occupies in the client file: eleven fixed-width text
// fields, padded with blanks, one Windows-1252 byte per character. The bytes are the
// record, so what is read is written back unchanged.
#include <QByteArray>
#include <QString>

#include "base/Inventory.h"

namespace voxa {

enum class ClientField { Name, SSN, Age, Gender, Race, DOB, Education, RecordDate, Responses, EditCount, NameDeleted };

struct ClientFieldLayout {
  int offset;
  int width;
};

class ClientRecord {
 public:
  static constexpr int kSize = 168;
  static ClientFieldLayout Layout(ClientField field);

  ClientRecord();                                          // all blanks
  static ClientRecord FromBytes(const QByteArray& bytes);  // shorter input is blank-padded
  const QByteArray& bytes() const { return bytes_; }

  // The field as stored, padded to its width.
  QString Get(ClientField field) const;
  // The field with surrounding blanks removed, as displays and comparisons use it.
  // The field without the blanks that pad it (blanks only: other bytes are data).
  QString Trimmed(ClientField field) const;
  // Pads with blanks or cuts to the field's width.
  void Set(ClientField field, const QString& value);

  QByteArray RawField(ClientField field) const;
  void SetRawField(ClientField field, const QByteArray& value);

  // The answer code character of item 1..105.
  QChar Response(int item) const;
  void SetResponse(int item, QChar code);

  QString Name() const { return Get(ClientField::Name); }
  QString Responses() const { return Get(ClientField::Responses); }

  bool operator==(const ClientRecord& other) const { return bytes_ == other.bytes_; }

 private:
  QByteArray bytes_;
};

// The display texts of the three codes; the code is the index.
namespace ClientCodes {
const QStringList& GenderTexts();
const QStringList& RaceTexts();
const QStringList& EducationTexts();
}  // namespace ClientCodes

}  // namespace voxa
