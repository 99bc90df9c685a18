// voxa-cli report [--program-dir P] --data-dir D --client N [--option 0|1|2] [--out FILE]
// [--pdf FILE.pdf], or --all --out-dir FOLDER [--pdf] for every client:
// the report of one client, byte for byte as the program writes it (default P/REPORT.PRN);
// with --pdf the report's pages and its profile chart page as a PDF file instead (with --all
// one PDF file a client).
#include <QDate>
#include <QDir>

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "printing/ReportPainter.h"
#include "scoring/ScoreAndPrint.h"

namespace voxa {

namespace {
// The report's text pages and, on one more page, the profile chart of the same run.
Status WriteReportPdf(const ScoringData& data, const ClientRecord& client, qint16 slot, int option,
                      const QString& path) {
  ProfileChart profile;
  auto report = ScoreClientReport(data, client, slot, option, nullptr, &profile, QDate::currentDate());
  if (!report) return report.error();
  QByteArray bytes = *report;
  bytes.chop(1);  // as the program reads its report file back
  return SaveReportPdf(path, SplitReportPages(Cp1252::Decode(bytes)), &profile);
}

// Every client's report into `folder`, one file a slot (REPORT07.PRN, or REPORT07.pdf with
// --pdf, for slot 7), in one run that reads the scoring tables and report texts once.
int AllReports(const QString& programDir, const std::vector<ClientRecord>& clients, int option, const QString& folder,
               bool pdf) {
  if (Status made = MakePrivateFolders(folder, QStringLiteral("the report folder")); !made)
    return Cli::Error(made.error().message);
  if (clients.empty()) return Cli::kOk;
  auto data = LoadScoringTables(programDir);
  if (!data) return Cli::Error(data.error().message);
  for (size_t i = 0; i < clients.size(); ++i) {
    const qint16 slot = static_cast<qint16>(i + 1);
    const QString path = QDir(folder).filePath(QStringLiteral("REPORT%1.%2")
                                                   .arg(slot, 2, 10, QChar('0'))
                                                   .arg(pdf ? QStringLiteral("pdf") : QStringLiteral("PRN")));
    if (pdf) {
      if (Status s = WriteReportPdf(*data, clients[i], slot, option, path); !s) return Cli::Error(s.error().message);
      continue;
    }
    auto report = ScoreClientReport(*data, clients[i], slot, option);
    if (!report) return Cli::Error(report.error().message);
    if (Status s = WriteReportFile(path, *report); !s) return Cli::Error(s.error().message);
  }
  return Cli::kOk;
}

// --pdf takes a file name, except with --all, where it asks for PDF files in --out-dir.
bool WantsPdf(const QStringList& args) { return args.contains("--pdf"); }

int Run(const QStringList& argListIn) {
  QStringList argList = argListIn;
  const bool all = argList.removeAll("--all") > 0;
  const bool allPdf = all && argList.removeAll("--pdf") > 0;
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "data-dir", "client", "option", "out", "out-dir", "pdf"},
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
  if (all) return AllReports(programDir, clients, option.toInt(), args.Value("out-dir"), allPdf);
  int slot = 0;
  if (int code = Cli::ParseSlot(args.Value("client"), static_cast<int>(clients.size()), &slot)) return code;
  const ClientRecord& client = clients[slot - 1];

  if (args.Has("pdf")) {
    auto data = LoadScoringTables(programDir);
    if (!data) return Cli::Error(data.error().message);
    if (Status s = WriteReportPdf(*data, client, static_cast<qint16>(slot), option.toInt(), args.Value("pdf")); !s)
      return Cli::Error(s.error().message);
    if (!args.Has("out")) return Cli::kOk;
  }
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
    "report [--program-dir P] --data-dir D (--client N [--out FILE] [--pdf FILE.pdf] | --all --out-dir FOLDER "
    "[--pdf]) [--option 0|1|2]",
    {"Writes the report of one client, or of every client, byte for byte as the program does.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"--data-dir D", "the data folder that holds the client file DATA401.VOX"},
      {"--client N", "the client's number in the list (1 to 51)"},
      {"--out FILE", "write the report there instead of REPORT.PRN in the program folder"},
      {"--pdf FILE.pdf",
       "write the report's pages and its profile chart page as a PDF file (with --all: REPORTnn.pdf files into "
       "--out-dir instead of REPORTnn.PRN)"},
      {"--all", "every client's report, into --out-dir"},
      {"--out-dir FOLDER", "where --all writes REPORT01.PRN, REPORT02.PRN, ...; made when missing"},
      {"--option 0|1|2", "0 the standard report (default), 1 the one-page summary, 2 both"}}},
    Run, std::function<bool(const QStringList&)>(WantsPdf));
}  // namespace

}  // namespace voxa
