// voxa-cli report [--program-dir P] --data-dir D --client N [--option 0|1|2] [--out FILE], or
// --all --out-dir FOLDER for every client:
// the report of one client, byte for byte as the program writes it (default P/REPORT.PRN).
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "scoring/ScoreAndPrint.h"

namespace voxa {

namespace {
// Makes the missing folders of `folder`, each private to the user whatever the umask: they
// will hold reports about clients. Folders that exist are left as they are.
Status MakeReportFolder(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  QString sofar;
  for (const QString& part : clean.split('/', Qt::SkipEmptyParts)) {
    sofar += '/' + part;
    if (QFileInfo(sofar).isDir()) continue;
    const QByteArray native = QFile::encodeName(sofar);
    if (::mkdir(native.constData(), 0700) != 0 || ::chmod(native.constData(), 0700) != 0)
      return MakeError(QStringLiteral("Cannot create the report folder '%1': %2")
                           .arg(sofar, QString::fromLocal8Bit(std::strerror(errno))));
  }
  return {};
}

// Every client's report into `folder`, one file a slot (REPORT07.PRN for slot 7), in one run.
int AllReports(const QString& programDir, const std::vector<ClientRecord>& clients, int option, const QString& folder) {
  if (Status made = MakeReportFolder(folder); !made) return Cli::Error(made.error().message);
  for (size_t i = 0; i < clients.size(); ++i) {
    const qint16 slot = static_cast<qint16>(i + 1);
    auto report = ScoreClientReport(programDir, clients[i], slot, option);
    if (!report) return Cli::Error(report.error().message);
    const QString path = QDir(folder).filePath(QStringLiteral("REPORT%1.PRN").arg(slot, 2, 10, QChar('0')));
    if (Status s = WriteReportFile(path, *report); !s) return Cli::Error(s.error().message);
  }
  return Cli::kOk;
}

int Run(const QStringList& argListIn) {
  QStringList argList = argListIn;
  const bool all = argList.removeAll("--all") > 0;
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "data-dir", "client", "option", "out", "out-dir"},
                  all ? QStringList{"data-dir", "out-dir"} : QStringList{"data-dir", "client"}, &args, &error))
    return Cli::Error(error, Cli::kUsage);
  if (all && (args.Has("client") || args.Has("out")))
    return Cli::Error("--all writes every client's report into --out-dir; it takes no --client or --out", Cli::kUsage);
  if (!args.positional.isEmpty()) return Cli::Error("unexpected argument " + args.positional.first(), Cli::kUsage);
  const QString option = args.Value("option", "0");
  if (option != "0" && option != "1" && option != "2")
    return Cli::Error("--option must be 0 (standard), 1 (one-page) or 2 (both), not '" + option + "'", Cli::kUsage);

  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  std::vector<ClientRecord> clients;
  if (!Cli::LoadClients(args.Value("data-dir"), &clients)) return Cli::kFailed;
  if (all) return AllReports(programDir, clients, option.toInt(), args.Value("out-dir"));
  int slot = 0;
  if (int code = Cli::ParseSlot(args.Value("client"), static_cast<int>(clients.size()), &slot)) return code;
  const ClientRecord& client = clients[slot - 1];

  if (!args.Has("out")) {
    if (Status s = ScoreAndPrintRecord(programDir, client, static_cast<qint16>(slot), option.toInt()); !s)
      return Cli::Error(s.error().message);
    return Cli::kOk;
  }
  auto report = ScoreClientReport(programDir, client, static_cast<qint16>(slot), option.toInt());
  if (!report) return Cli::Error(report.error().message);
  if (Status s = WriteReportFile(args.Value("out"), *report); !s) return Cli::Error(s.error().message);
  return Cli::kOk;
}
Cli::Register reg(
    "report",
    "report [--program-dir P] --data-dir D (--client N [--out FILE] | --all --out-dir FOLDER) "
    "[--option 0|1|2]",
    {"Writes the report of one client, or of every client, byte for byte as the program does.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"--data-dir D", "the data folder that holds the client file DATA401.VOX"},
      {"--client N", "the client's number in the list (1 to 51)"},
      {"--out FILE", "write the report there instead of REPORT.PRN in the program folder"},
      {"--all", "every client's report, into --out-dir"},
      {"--out-dir FOLDER", "where --all writes REPORT01.PRN, REPORT02.PRN, ...; made when missing"},
      {"--option 0|1|2", "0 the standard report (default), 1 the one-page summary, 2 both"}}},
    Run);
}  // namespace

}  // namespace voxa
