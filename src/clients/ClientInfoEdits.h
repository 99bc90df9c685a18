#pragma once
// The limit of three changes to an existing client's details, counted over every opening of
// the form, and what Information OK stores.
#include <QString>
#include <array>

#include "base/AppState.h"
#include "clients/ClientInfoFields.h"

namespace voxa {

inline constexpr qint16 kEditLimit = 3;

// What the form is opened for: a new client's details, the selected client's (counted against
// the limit), or those read from a scanned sheet for a new client.
enum class ClientInfoMode { New, Edit, Scan };

enum class EditOutcome {
  Unchanged,     // the field holds its last accepted value
  Counted,       // one more change, still below the limit
  LimitReached,  // the third change: the form shows the limit message and locks its fields
};

// The values last accepted for each field, and the client's EditCount when the form opened.
class EditBaselines {
 public:
  void Clear();
  void SetAll(const ClientInfoValues& values, int savedEditCount);
  const QString& Value(InfoField field) const { return values_[Index(field)]; }
  int SavedEditCount() const { return savedEditCount_; }

  // CountFieldEdit: compares the field with its baseline and counts a change in
  // `currentEditCount`. `fieldEnabled` is false once the fields are locked.
  EditOutcome CountFieldEdit(InfoField field, const QString& current, bool fieldEnabled, qint16& currentEditCount);

 private:
  std::array<QString, 7> values_;
  int savedEditCount_ = 0;
};

// Information OK, once the fields are checked: stores what is to be stored. A new client goes
// into slot ClientCount + 1 in memory only; an edited client is written to the client file
// when a detail changed and the limit did not block it. On a failed write the slot keeps its
// old content and the error is returned (the form stays open). `wrote` tells whether the
// client file was written.
// `editCount` is the count stored with the client: the form's count of changed details.
Status InformationOk(AppState& state, ClientInfoMode mode, const ClientInfoValues& values, int savedEditCount,
                     int editCount, bool* wrote = nullptr);

}  // namespace voxa
