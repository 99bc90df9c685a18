#pragma once
// Deleting client names for confidentiality: each client's name and ID number are scrambled
// in place in the client file, keeping their width, and the record is marked so that it is
// never scrambled twice. Nothing turns them back.
#include <QByteArray>

#include "base/Result.h"

namespace voxa {

struct AppState;

// Every byte that is not a blank moves up by 7 when its code is even and by 3 when it is odd,
// wrapping within the byte; blanks stay, so the length never changes.
void ScrambleText(QByteArray& text);

struct NameDeletionOutcome {
  int scrambled = 0;  // records scrambled and written by this run
  int remaining = 0;  // records still holding their names after a failed write
  Status status;      // the write that failed, if any
};

// Scrambles Name and SSN of every client in slots 1..ClientCount whose NameDeleted is "0",
// marks it "1" and writes it. The first failed write stops the run with that record left as
// it was, in memory as on disk; a later run finishes the rest.
NameDeletionOutcome ScrambleClientNames(AppState& state);

}  // namespace voxa
