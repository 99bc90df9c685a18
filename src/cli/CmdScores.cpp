// voxa-cli scores [--program-dir P] --data-dir D [--client N] [--format csv|json]: the five scale
// results of every client (or one): raw score, percentile, omitted and endorsed key items,
// risk range. CSV has one row per client and scale; JSON one object per client and line.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "scoring/ScoreAndPrint.h"

namespace voxa {

namespace {
// Writes one CSV field. It quotes the field when it holds a comma, quote, line break or carriage
// return, and doubles inner quotes: a,b becomes "a,b" and say "hi" becomes "say ""hi""".
QString CsvField(const QString& text) {
  // A field a spreadsheet would run as a formula is written as text, behind an apostrophe.
  const bool formula = !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text[0]);
  // A field that looks like a formula is always quoted, so =1+1 comes out as "'=1+1", with the
  // apostrophe inside the quotes.
  const bool quoted = formula || text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r');
  if (!quoted) return text;
  return QStringLiteral("\"%1%2\"").arg(formula ? QStringLiteral("'") : QString(), QString(text).replace("\"", "\"\""));
}

// Each client in the range is scored on its own against the program folder, while the scale and
// range names come from one LoadScoringTables call.
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "data-dir", "client", "format"}, {"data-dir"}, &args, &error))
    return Cli::Error(error, Cli::kUsage);
  if (!args.positional.isEmpty()) return Cli::Error("unexpected argument " + args.positional.first(), Cli::kUsage);
  const QString format = args.Value("format", "csv");
  if (format != "csv" && format != "json")
    return Cli::Error("--format must be csv or json, not '" + format + "'", Cli::kUsage);

  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  std::vector<ClientRecord> clients;
  if (!Cli::LoadClients(args.Value("data-dir"), &clients)) return Cli::kFailed;
  // first and last are inclusive 1-based slots. With no clients, last is 0 and the loop never
  // runs, leaving only the CSV header, or nothing for JSON.
  int first = 1, last = static_cast<int>(clients.size());
  if (args.Has("client")) {
    // A nonzero code from ParseSlot is the exit code after its message; on success the range
    // shrinks to that one slot.
    if (int code = Cli::ParseSlot(args.Value("client"), last, &first)) return code;
    last = first;
  }
  auto data = LoadScoringTables(programDir);  // for the scale and range names
  if (!data) return Cli::Error(data.error().message);
  const ReportTexts& texts = data->texts;

  // Output is collected here and printed once at the end, so an error on a later client leaves
  // standard output empty.
  QString out;
  if (format == "csv")
    out += "slot,client,scale,scale_name,raw,percentile,omitted,endorsed,risk_range,risk_name,scored\n";
  for (int slot = first; slot <= last; ++slot) {
    const ClientRecord& client = clients[slot - 1];
    auto score = ScoreClient(programDir, client, static_cast<qint16>(slot));
    if (!score) return Cli::Error(score.error().message);
    QJsonArray scales;
    // Scales run from 1 to kScaleCount, matching how the score and name arrays are indexed here.
    for (int s = 1; s <= kScaleCount; ++s) {
      // RiskRange turns the percentile into the index that looks up RangeNames and is printed as
      // risk_range.
      const int range = RiskRange(score->Percentile[s]);
      // scored comes out as the words true or false in CSV and as a JSON boolean.
      const bool scored = score->Scored(s);
      if (format == "csv") {
        out += QStringList{QString::number(slot),
                           CsvField(client.Trimmed(ClientField::Name)),
                           QString::number(s),
                           CsvField(texts.ScaleNames[s]),
                           QString::number(score->RawScore[s]),
                           QString::number(score->Percentile[s]),
                           QString::number(score->OmitCount[s]),
                           QString::number(score->EndorsedCount[s]),
                           QString::number(range),
                           CsvField(texts.RangeNames[range]),
                           scored ? "true" : "false"}
                   .join(',') +
               '\n';
      } else {
        // In JSON the names need no CSV quoting, and the counts stay numbers.
        scales.append(QJsonObject{{"scale", s},
                                  {"name", texts.ScaleNames[s]},
                                  {"raw", score->RawScore[s]},
                                  {"percentile", score->Percentile[s]},
                                  {"omitted", score->OmitCount[s]},
                                  {"endorsed", score->EndorsedCount[s]},
                                  {"riskRange", range},
                                  {"riskName", texts.RangeNames[range]},
                                  {"scored", scored}});
      }
    }
    if (format == "json") {
      // Each client's object holds its slot, trimmed name and the scales array built above, one
      // compact line per client.
      const QJsonObject o{{"slot", slot}, {"client", client.Trimmed(ClientField::Name)}, {"scales", scales}};
      out += QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + '\n';
    }
  }
  Cli::Out(out);
  return Cli::kOk;
}
Cli::Register reg(
    "scores", "scores [--program-dir P] --data-dir D [--client N] [--format csv|json]",
    {"Prints the raw score, percentile, omitted and endorsed key items and risk range of the five "
     "scales.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"--data-dir D", "the data folder that holds the client file DATA401.VOX"},
      {"--client N", "only this client (1 to 51); default: every client"},
      {"--format csv|json", "csv: a row per client and scale (default); json: an object per client"}}},
    Run);
}  // namespace

}  // namespace voxa
