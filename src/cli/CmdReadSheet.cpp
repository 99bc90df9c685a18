// voxa-cli read-sheet [--program-dir P] [--today MM/DD/YYYY] IMAGE : reads an answer sheet image
// (PNG, JPEG, BMP, TIFF or PNM of a legal page at any resolution, resampled to 100 dpi as the
// program does) with the layout of the program database, stores the positions found in its
// "ScanItem" table and prints what was read as one JSON object.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/Clock.h"
#include "base/Inventory.h"
#include "base/ProgramDb.h"
#include "cli/Cli.h"
#include "cli/ClientArgs.h"
#include "scan/BoxFinding.h"
#include "scan/SheetImage.h"
#include "scan/SheetRead.h"

namespace voxa {

namespace {
// Merges what was read from the marks with how the sheet was found: the names of multi-marked
// fields, the review they call for, the anchor box position and the sheet angle.
QJsonObject ToJson(const ScanState& state, const SheetResult& r) {
  QJsonObject o;
  o["sex"] = r.sex;
  o["race"] = r.race;
  o["education"] = r.education;
  o["id"] = r.id;
  o["age"] = r.age;
  o["ageMarked"] = r.ageMarked;
  o["dob"] = r.dob;
  o["responses"] = r.responses;
  o["multiMarks"] = QJsonArray::fromStringList(state.marks.Names());
  const auto review = MultiMarkReview(state.marks);
  // The review key is always present and holds JSON null when MultiMarkReview finds nothing to
  // review.
  o["review"] = review ? QJsonValue(QJsonObject{{"title", review->title}, {"text", review->text}}) : QJsonValue();
  o["anchor"] = QJsonObject{{"x", state.AnchorBox.x}, {"y", state.AnchorBox.y}};
  o["angle"] = static_cast<double>(state.SheetAngle);
  return o;
}

// Usage errors are caught first. The clock, the program folder and database, the image and the box
// search follow, and each stops the run with its own message.
int Run(const QStringList& argList) {
  Cli::Args args;
  QString error;
  if (!Cli::Parse(argList, {"program-dir", "today"}, {}, &args, &error)) return Cli::Error(error, Cli::kUsage);
  if (args.positional.size() != 1) return Cli::Error("give one image file", Cli::kUsage);
  const QString imagePath = args.positional.first();

  // The age is counted against this clock; --today swaps in a FixedClock, so the same sheet reads
  // the same on any day.
  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  if (args.Has("today")) {
    const QDate today = QDate::fromString(args.Value("today"), QLatin1String(kDateFormat));
    // Text that does not parse in kDateFormat gives an invalid date and a usage error.
    if (!today.isValid()) return Cli::Error("--today wants a date as MM/DD/YYYY", Cli::kUsage);
    clock = std::make_unique<FixedClock>(today);
  }

  QString programDir;
  if (!Cli::ProgramFolderFor(args, &programDir)) return Cli::kFailed;
  const QString dbPath = QDir(programDir).filePath(ProgramDb::kFileName);
  // The database is opened before the image is looked at, so a bad program folder fails even when
  // the image is missing too.
  auto db = ProgramDb::Open(dbPath);
  if (!db) return Cli::Error(db.error().message);

  if (!QFileInfo::exists(imagePath)) return Cli::Error("image file '" + imagePath + "' not found");
  const auto prepared = LoadPreparedSheetFile(imagePath);
  if (!prepared) return Cli::Error(prepared.error().message);

  ScanState state(*prepared);
  // Both boxes must be found before any mark is read, and each failure names the image and the
  // missing box.
  switch (LocateSheet(state)) {
    case SheetLocation::NoAnchorBox:
      return Cli::Error(imagePath + ": Anchor Box not found");
    case SheetLocation::NoReferenceBox:
      return Cli::Error(imagePath + ": Reference Box not found");
    case SheetLocation::Found:
      break;
  }
  // Reading needs the located state, the database and the clock; its errors are prefixed with the
  // image path.
  auto result = ReadSheetLocations(state, **db, *clock);
  if (!result) return Cli::Error(imagePath + ": " + result.error().message);
  Cli::Out(QString::fromUtf8(QJsonDocument(ToJson(state, *result)).toJson(QJsonDocument::Compact)) + "\n");
  return Cli::kOk;
}
Cli::Register reg(
    "read-sheet", "read-sheet [--program-dir P] [--today MM/DD/YYYY] IMAGE",
    {"Reads a scanned answer sheet from an image file and prints what it holds as one JSON object.",
     {{"--program-dir P",
       "the program folder (settings, program database, report texts); default: the one the program uses"},
      {"--today MM/DD/YYYY", "the date the age is counted to; default: today"},
      {"IMAGE", "the scanned sheet: PNG, JPEG, BMP, TIFF or PNM, a whole legal page"}}},
    Run);
}  // namespace

}  // namespace voxa
