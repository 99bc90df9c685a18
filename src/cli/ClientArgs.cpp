/*
 * Helpers that voxa-cli commands use to load the client file, find the program folder and check a
 * --client number. Each helper prints its own error on standard error, so callers need only pass
 * the failure on.
 */
#include "cli/ClientArgs.h"

#include <QDir>
#include <QFile>

#include "base/ClientFile.h"
#include "base/ClientStore.h"
#include "base/ProgramFolder.h"
#include "cli/Cli.h"

namespace voxa {

namespace Cli {
bool LoadClients(const QString& dataFolder, std::vector<ClientRecord>* clients) {
  if (!QDir(dataFolder).exists()) return Error("data folder '" + dataFolder + "' not found"), false;
  const QString path = ClientFile::PathIn(dataFolder);
  if (!QFile::exists(path)) return Error("client file '" + path + "' not found"), false;
  auto content = ClientFile::Load(dataFolder, ClientStore::kCapacity);
  if (!content) return Error(content.error().message), false;
  // A file whose length is not a whole number of records is refused rather than partly read.
  if (content->Damaged())
    return Error(QStringLiteral("client file '%1' is damaged: %2 bytes is not a whole number of %3-byte records")
                     .arg(path, QString::number(content->fileLength), QString::number(ClientRecord::kSize))),
           false;
  *clients = std::move(content->records);
  return true;
}

bool ProgramFolderFor(const Args& args, QString* folder) {
  auto choice = DecideProgramFolder(ProgramFolderRequestFor(args.Value("program-dir")));
  if (!choice) return Error(choice.error().message), false;
  // An unwritable folder only draws a warning; the folder is still returned, so commands that only
  // read go on.
  if (Status s = CheckProgramFolderWritable(choice->path); !s) Error("warning: " + s.error().message);
  *folder = choice->path;
  return true;
}

int ParseSlot(const QString& text, int count, int* slot) {
  bool ok = false;
  *slot = text.toInt(&ok);
  // Client numbers count from 1. A non-number or 0 is a usage error (exit 2), while a number above
  // `count` fails with kFailed, for example 5 when there are 3 clients.
  if (!ok || *slot < 1) return Error("--client must be a client number from 1, not '" + text + "'", kUsage);
  if (*slot > count)
    return Error(QStringLiteral("there is no client %1: the data folder holds %2").arg(*slot).arg(count));
  return kOk;
}
}  // namespace Cli

}  // namespace voxa
