// voxa-cli clients --data-dir D : every client of a data folder, one JSON object per line.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/ClientFile.h"
#include "base/ClientStore.h"
#include "cli/Cli.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"data-dir"}, {"data-dir"}, &args, &error)) return Cli::Error(error, Cli::kUsage);
  const QString folder = args.Value("data-dir");
  // A missing data folder is an error, whereas a folder without a client file lists nothing and
  // exits kOk.
  if (!QDir(folder).exists()) return Cli::Error("data folder '" + folder + "' not found");
  // Listing must not create a client file where there is none.
  if (!QFile::exists(ClientFile::PathIn(folder))) return Cli::kOk;
  // Load reads at most kCapacity records; a longer file still lists those and is flagged by
  // TooMany below.
  auto content = ClientFile::Load(folder, ClientStore::kCapacity);
  if (!content) return Cli::Error(content.error().message);
  // This is checked before any line is written, so a damaged file prints no clients at all, only
  // the error.
  if (content->Damaged())
    return Cli::Error(QStringLiteral("client file '%1' is damaged: %2 bytes is not a whole number of %3-byte records")
                          .arg(ClientFile::PathIn(folder), QString::number(content->fileLength),
                               QString::number(ClientRecord::kSize)));
  // Slots count from 1 in file order, the same numbers --client takes in the other commands.
  int slot = 0;
  for (const ClientRecord& r : content->records) {
    QJsonObject o;
    o["slot"] = ++slot;
    o["name"] = r.Trimmed(ClientField::Name);
    o["ssn"] = r.Trimmed(ClientField::SSN);
    o["age"] = r.Trimmed(ClientField::Age);
    o["gender"] = r.Trimmed(ClientField::Gender);
    o["race"] = r.Trimmed(ClientField::Race);
    o["dob"] = r.Trimmed(ClientField::DOB);
    o["education"] = r.Trimmed(ClientField::Education);
    o["recordDate"] = r.Trimmed(ClientField::RecordDate);
    o["responses"] = r.Trimmed(ClientField::Responses);
    o["editCount"] = r.Trimmed(ClientField::EditCount);
    o["nameDeleted"] = r.Trimmed(ClientField::NameDeleted);
    // Each client is one compact JSON object on its own line, written as soon as it is built.
    Cli::Out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + "\n");
  }
  // The warning goes through Cli::Error with code 0 and its return value is dropped, so an
  // over-full file still exits kOk after its listing.
  if (content->TooMany())
    Cli::Error(QStringLiteral("client file '%1' holds %2 clients; only the first %3 are listed")
                   .arg(ClientFile::PathIn(folder), QString::number(content->wholeRecords),
                        QString::number(ClientStore::kCapacity)),
               0);
  return Cli::kOk;
}
Cli::Register reg("clients", "clients --data-dir D",
                  {"Lists the clients of a data folder, one JSON object per client and line.",
                   {{"--data-dir D", "the data folder that holds the client file DATA401.VOX"}}},
                  Run);
}  // namespace

}  // namespace voxa
