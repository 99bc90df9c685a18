// voxa-sheetgen: writes a synthetic scan of a filled answer sheet, for trying the reader by hand
// (the tests use the same library code).
//   voxa-sheetgen --program-dir P --out FILE [--sex N] [--race N] [--education N] [--id DIGITS]
//     [--age DD] [--dob MMDDYY] [--responses CODES] [--mark RECORD:BUBBLE[:faint|partial|erased]]...
//     [--angle DEG] [--offset DX,DY] [--noise] [--grey] [--blank] [--seed N] [--dpi N]
// The sheet is printed in the sections of the answer-entry grid, as voxa-cli blank-sheet prints it.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "FilledSheet.h"
#include "base/ProgramDb.h"
#include "scan/SheetLayout.h"
#include "scan/SheetSections.h"

using namespace voxa;

namespace {
int Fail(const QString& message) {
  std::fprintf(stderr, "voxa-sheetgen: %s\n", qPrintable(message));
  return 1;
}

// Accepts two or three colon-separated parts. "3:0:faint" gives record 2, bubble 0, style Faint. A
// non-integer part or an unknown style fails. The bubble is not range-checked here.
bool ParseMark(const QString& text, SheetGen::Mark* mark) {
  const QStringList parts = text.split(':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  bool ok1 = false, ok2 = false;
  mark->record = parts[0].toInt(&ok1) - 1;  // records are numbered from 1 on the command line
  mark->bubble = parts[1].toInt(&ok2);
  if (!ok1 || !ok2) return false;
  // With only two parts, value(2) returns an empty string, which selects Full.
  const QString style = parts.value(2);
  if (style.isEmpty())
    mark->style = SheetGen::MarkStyle::Full;
  else if (style == "faint")
    mark->style = SheetGen::MarkStyle::Faint;
  else if (style == "partial")
    mark->style = SheetGen::MarkStyle::Partial;
  else if (style == "erased")
    mark->style = SheetGen::MarkStyle::Erased;
  else
    return false;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // Defaults to the offscreen platform so the tool runs without a display, but keeps any platform
  // already set. A QGuiApplication is needed because painting text needs fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Writes a synthetic scan of a filled VOXA answer sheet.");
  parser.addHelpOption();
  // One line of real description per option, as --help shows them.
  const struct {
    const char* name;
    // A null value makes the option a flag. Otherwise the option takes a value with this name.
    const char* value;  // null for a flag
    const char* help;
  } options[] = {
      {"program-dir", "P", "the program folder whose sheet layout and question bank draw the sheet"},
      {"out", "FILE", "the image to write (.png, .bmp, .pnm, .tif, .jpg)"},
      {"sex", "N", "the sex bubble to fill: 1 Male, 2 Female; 0 none"},
      {"race", "N", "the ethnicity (race) bubble to fill: 1 to 6; 0 none"},
      {"education", "N", "the education bubble to fill: 1 to 8; 0 none"},
      {"id", "DIGITS", "the ID number to mark, up to 11 digits"},
      {"age", "DD", "the age to mark, two digits"},
      {"dob", "MMDDYY", "the date of birth to mark, six digits"},
      {"responses", "CODES", "one answer code per item from item 1: 0 none, 1 to 4 the bubble (1 True, 2 False)"},
      {"mark", "RECORD:BUBBLE[:faint|partial|erased]",
       "one more mark: sheet layout record (from 1) and bubble (from 0); may be given again"},
      {"angle", "DEG", "turn the page by this many degrees"},
      {"offset", "DX,DY", "shift the page by this many pixels (at 100 dpi)"},
      {"seed", "N", "seed of the noise and of the pencil's unsteadiness"},
      {"dpi", "N", "resolution of the scan, 50 to 600; default 100"},
      {"noise", nullptr, "add speckles and a grey cast like a real scanner"},
      {"grey", nullptr, "write a greyscale image rather than colour"},
      {"blank", nullptr, "draw an empty page without the sheet"},
  };
  for (const auto& o : options)
    parser.addOption(o.value ? QCommandLineOption(o.name, o.help, o.value) : QCommandLineOption(o.name, o.help));
  // Exits by itself on an unknown option or on --help.
  parser.process(app);
  if (!parser.isSet("program-dir") || !parser.isSet("out")) return Fail("give --program-dir and --out");

  // Each step returns either a result or an error. The first error ends the tool with its message.
  auto db = ProgramDb::Open(QDir(parser.value("program-dir")).filePath(ProgramDb::kFileName));
  if (!db) return Fail(db.error().message);
  auto layout = LoadScanLayout(**db);
  if (!layout) return Fail(layout.error().message);
  // The sections come from the program database, so the sheet is printed as blank-sheet prints it.
  auto sections = SheetSections(**db, *layout);
  if (!sections) return Fail(sections.error().message);

  SheetGen::Answers answers;
  // An option that is not given reads as an empty string: 0 for the choices (none), and no marks
  // for id, age, dob and responses.
  answers.sex = parser.value("sex").toInt();
  answers.race = parser.value("race").toInt();
  answers.education = parser.value("education").toInt();
  answers.id = parser.value("id");
  answers.age = parser.value("age");
  answers.dob = parser.value("dob");
  answers.responses = parser.value("responses");
  std::vector<SheetGen::Mark> marks = SheetGen::MarksFor(answers);
  // --mark values are added after the answer marks. A mark given twice is painted twice.
  for (const QString& text : parser.values("mark")) {
    SheetGen::Mark m;
    if (!ParseMark(text, &m)) return Fail("bad --mark '" + text + "' (RECORD:BUBBLE[:faint|partial|erased])");
    marks.push_back(m);
  }

  SheetGen::ScanSettings scan;
  scan.angle = parser.value("angle").toDouble();
  if (parser.isSet("offset")) {
    // Exactly two comma-separated parts are required. A part that is not a number becomes 0.
    const QStringList xy = parser.value("offset").split(',');
    if (xy.size() != 2) return Fail("--offset wants DX,DY");
    scan.offset = QPointF(xy[0].toDouble(), xy[1].toDouble());
  }
  scan.noise = parser.isSet("noise");
  scan.grey = parser.isSet("grey");
  scan.blankPage = parser.isSet("blank");
  // The defaults (seed 1, 100 dpi) stay in force unless the option is given.
  if (parser.isSet("seed")) scan.seed = parser.value("seed").toUInt();
  if (parser.isSet("dpi")) scan.dpi = parser.value("dpi").toInt();
  // A --dpi that is not a number reads as 0, so it fails this check.
  if (scan.dpi < 50 || scan.dpi > 600) return Fail("--dpi wants 50 to 600");

  const QImage image = SheetGen::DrawFilledSheet(*layout, marks, scan, *sections);
  // QImage::save picks the image format from the file suffix.
  if (!image.save(parser.value("out"))) return Fail("cannot write '" + parser.value("out") + "'");
  return 0;
}
