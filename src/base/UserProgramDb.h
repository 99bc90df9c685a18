#pragma once
// The per-user half of the program database of an installed program. The shipped database
// is read where it is installed; the tables the program changes (the sheet positions that
// mark reading stores) live in a small database of the user's, beside the link to the
// shipped one. ProgramDb::Open joins the two.
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace voxa {

// The user's database, in the per-user program folder.
inline constexpr const char* kUserProgramDbFileName = "VOXA_USR.MDB";
// The tables a user's program changes; every other table is read from the shipped database.
inline const QStringList kChangeableTables{QStringLiteral("ScanItem")};

// Makes sure `userDb` holds each changeable table of `shippedDb`. A table it lacks is copied
// from `formerCopy` (a whole program database an older release copied into the per-user
// folder) when that has the table with the shipped columns and row count, else from the
// shipped database. A table whose shipped content changed since it was copied (a new sheet
// layout) is copied again, since positions found on the old sheet do not fit the new one;
// each such reset is added to `notes`. A table already there is otherwise left as it is.
Status PrepareUserProgramDb(const QString& shippedDb, const QString& userDb, const QString& formerCopy,
                            QStringList* notes);

}  // namespace voxa
