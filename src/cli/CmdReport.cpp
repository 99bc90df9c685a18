// voxa-cli report [--program-dir P] --data-dir D --client N [--option 0|1|2] [--out FILE]:
// the report of one client, byte for byte as the program writes it (default P/REPORT.PRN).
#include <QDir>

#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "scoring/ScoreAndPrint.h"

namespace voxa {

namespace {
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "data-dir", "client", "option", "out"}, {"data-dir", "client"}, &args,
                  &error))
    return Cli::Error(error, Cli::kUsage);
  if (!args.positional.isEmpty()) return Cli::Error("unexpected argument " + args.positional.first(), Cli::kUsage);
  const QString option = args.Value("option", "0");
  if (option != "0" && option != "1" && option != "2")
    return Cli::Error("--option must be 0 (standard), 1 (one-page) or 2 (both), not '" + option + "'", Cli::kUsage);

  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  std::vector<ClientRecord> clients;
  if (!Cli::LoadClients(args.Value("data-dir"), &clients)) return Cli::kFailed;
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
Cli::Register reg("report", "report [--program-dir P] --data-dir D --client N [--option 0|1|2] [--out FILE]", Run);
}  // namespace

}  // namespace voxa
