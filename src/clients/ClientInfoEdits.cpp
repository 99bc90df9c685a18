/*
 * Keeps each field's last accepted value so that a change is counted once against the limit, and
 * stores the form's values on Information OK. The form calls SetAll when it loads an existing
 * client, CountFieldEdit for each field it leaves, and InformationOk once FirstInvalidField
 * passes.
 */
#include "clients/ClientInfoEdits.h"

#include "base/Inventory.h"

namespace voxa {

void EditBaselines::Clear() {
  values_.fill(QString());
  savedEditCount_ = 0;
}

void EditBaselines::SetAll(const ClientInfoValues& values, int savedEditCount) {
  for (InfoField f : kInfoFields) values_[Index(f)] = values.Baseline(f);
  savedEditCount_ = savedEditCount;
}

EditOutcome EditBaselines::CountFieldEdit(InfoField field, const QString& current, bool fieldEnabled,
                                          qint16& currentEditCount) {
  QString& baseline = values_[Index(field)];
  if (baseline == current) return EditOutcome::Unchanged;
  if (currentEditCount >= kEditLimit) return EditOutcome::Unchanged;  // locked already: nothing more counts
  // Example: a count of 1 and a new name give 2 and Counted, and the name becomes the baseline.
  // The next change gives 3 and LimitReached, and the baseline stays as it was.
  ++currentEditCount;
  if (currentEditCount < kEditLimit) {
    // The same change is not counted twice; changing it back counts again.
    baseline = current;
    return EditOutcome::Counted;
  }
  currentEditCount = kEditLimit;
  // A change made while the fields are already locked does not ask for a second lock and message.
  return fieldEnabled ? EditOutcome::LimitReached : EditOutcome::Counted;
}

Status InformationOk(AppState& state, ClientInfoMode mode, const ClientInfoValues& values, int savedEditCount,
                     int editCount, bool* wrote) {
  const bool editing = mode == ClientInfoMode::Edit;
  if (wrote) *wrote = false;
  ClientStore& clients = state.clients;
  // A new or scanned client is always stored; an edited one only when a detail would change in the
  // file.
  const bool toSave = !editing || DiffersFromRecord(values, clients.Current());
  // The limit uses the count saved in the file, not the form's count, so the change that reaches
  // the limit during this opening is still stored.
  const bool blocked = clients.ClientCount > 0 && mode != ClientInfoMode::Scan && savedEditCount >= kEditLimit;
  if (toSave && !blocked) {
    if (!editing) {
      if (clients.Full())
        return MakeError(QStringLiteral("The client file already holds %1 clients; no new client fits.")
                             .arg(ClientStore::kCapacity));
      // The new client takes the slot after the last one; ClientCount itself is not raised here.
      clients.CurrentClient = static_cast<qint16>(clients.ClientCount + 1);
    }
    ClientRecord& record = clients.Current();
    const ClientRecord before = record;
    if (!editing) {
      // A fresh slot starts with every answer at "0" and the name not deleted.
      record.Set(ClientField::Responses, QString(kItemCount, QChar('0')));
      record.Set(ClientField::NameDeleted, QStringLiteral("0"));
    }
    record.Set(ClientField::EditCount, QString::number(editCount));
    ValuesToRecord(values, record, state.clock->Today());
    if (editing) {
      if (Status s = clients.WriteClientRecord(clients.CurrentClient); !s) {
        record = before;
        return s;
      }
      if (wrote) *wrote = true;
    }
  }
  return Status::Ok();
}

}  // namespace voxa
