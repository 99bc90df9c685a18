#pragma once
// Shared by the commands that read one data folder's client file or use the program folder.
#include <QString>
#include <vector>

#include "base/ClientRecord.h"
#include "cli/Cli.h"

namespace voxa {

namespace Cli {
// The clients of the data folder's client file; false with a message on stderr when the
// folder or the file is missing or damaged.
bool LoadClients(const QString& dataFolder, std::vector<ClientRecord>* clients);
// The program folder of this run: --program-dir when given, else the folder every start
// settles on (see base/ProgramFolder.h). False with a message when there is none; a folder
// that cannot be written is warned about on stderr.
bool ProgramFolderFor(const Args& args, QString* folder);
// "--client N" as a slot of `count` clients: kOk, or the exit code after a message (kUsage
// for a value that is no client number, kFailed for a client the folder does not hold).
int ParseSlot(const QString& text, int count, int* slot);
}  // namespace Cli

}  // namespace voxa
