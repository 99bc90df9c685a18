/*
 * Scrambles the bytes of Name and SSN for each unmarked client, writing one record at a time and
 * stopping at the first failed write.
 */
#include "supervisor/NameScrambling.h"

#include "base/AppState.h"

namespace voxa {

void ScrambleText(QByteArray& text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code == ' ') continue;
    // Example: 'A' (65, odd) becomes 'D' (68), 'B' (66, even) becomes 'I' (73), and 252 wraps to
    // 3.
    c = static_cast<char>(static_cast<unsigned char>(code + (code % 2 == 0 ? 7 : 3)));
  }
}

NameDeletionOutcome ScrambleClientNames(AppState& state) {
  NameDeletionOutcome outcome;
  ClientStore& clients = state.clients;
  for (qint16 slot = 1; slot <= clients.ClientCount; ++slot) {
    ClientRecord& record = clients.Slot(slot);
    if (record.RawField(ClientField::NameDeleted) != "0") continue;
    // A copy is kept so a failed write can restore the record in memory.
    const ClientRecord before = record;
    for (ClientField field : {ClientField::Name, ClientField::SSN}) {
      QByteArray text = record.RawField(field);
      ScrambleText(text);
      record.SetRawField(field, text);
    }
    record.SetRawField(ClientField::NameDeleted, "1");
    if (Status written = clients.WriteClientRecord(slot); !written) {
      record = before;
      outcome.status = written;
      // Counts from the failed slot on, which still reads "0" after being restored.
      for (qint16 rest = slot; rest <= clients.ClientCount; ++rest)
        if (clients.Slot(rest).RawField(ClientField::NameDeleted) == "0") ++outcome.remaining;
      return outcome;
    }
    ++outcome.scrambled;
  }
  return outcome;
}

}  // namespace voxa
