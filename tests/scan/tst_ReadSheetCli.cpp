// voxa-cli read-sheet and blank-sheet, run as built, on synthetic scans written at test time.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FilledSheet.h"
#include "base/ProgramDb.h"
#include "common/Fixtures.h"
#include "common/RunProgram.h"
#include "scan/SheetGeometry.h"

using namespace voxa;

namespace {
namespace L = SheetLayout;
// Every read is given this fixed day, so ages do not drift with the clock: a birth date of
// 04/15/1995 gives 31, while 11/03/2009 gives 16 because that birthday is still ahead.
const QString kToday = "05/01/2026";

using SheetGen::RandomResponses;

// Fixture for one test: a program folder with its database, a temporary folder for the scan
// images, and the scan layout loaded from that database. Each test builds its own, so reads in one
// test never see records written by another.
struct Sheet {
  ProgramFolder program;
  QTemporaryDir dir;
  std::vector<ScanLocation> layout;

  // If either step fails, qFatal aborts the whole test run, because no test can go on without a
  // database and a layout.
  Sheet() {
    auto db = ProgramDb::Open(program.File(ProgramDb::kFileName));
    if (!db) qFatal("%s", qPrintable(db.error().message));
    // The layout is copied out of the result, so Draw and the tests can index it by record number
    // after the database handle goes.
    auto l = LoadScanLayout(**db);
    if (!l) qFatal("%s", qPrintable(l.error().message));
    layout = *l;
  }
  // `quality` as QImage::save takes it (for a PNG, 90 and above pack little but fast).
  QString Write(const QImage& image, const QString& name, int quality = -1) const {
    // The image sits inside the temporary folder and is removed with it.
    const QString path = dir.filePath(name);
    // With a null format, QImage::save picks the encoder from the file suffix, so a name such as
    // "sheet.bmp" decides the file format.
    if (!image.save(path, nullptr, quality)) qFatal("cannot write fixture %s", qPrintable(path));
    return path;
  }
  // The default name is reused, so two calls without a name write over the same file.
  QString Draw(const std::vector<SheetGen::Mark>& marks, const SheetGen::ScanSettings& scan,
               const QString& name = "sheet.png") const {
    return Write(SheetGen::DrawFilledSheet(layout, marks, scan), name);
  }
  // Runs read-sheet on the fixture's program folder with the fixed day; the result carries the
  // exit code, standard output, standard error and whether the process crashed.
  ProgramRun Read(const QString& image) const {
    return RunCli({"read-sheet", "--program-dir", program.path(), "--today", kToday, image});
  }
};

// If standard output is not a JSON object, fromJson gives a null document and object() gives an
// empty object. Field lookups then come back undefined and the comparisons fail instead of
// crashing.
QJsonObject Json(const ProgramRun& run) {
  const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8());
  return doc.object();
}

// Builds the message QVERIFY2 shows when a run fails, holding both the exit code and standard
// error.
QString Failure(const ProgramRun& run) { return QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err); }
}  // namespace

class tst_ReadSheetCli : public QObject {
  Q_OBJECT
 private slots:
  void everyLocationReadRight_data();
  void everyLocationReadRight();
  void multipleMarks_data();
  void multipleMarks();
  void faintMarksCountErasedOnesDoNot();
  void colourAndGreyPagesReadAlike();
  void sheetNotFound_data();
  void sheetNotFound();
  void sameAtAnyResolution_data();
  void sameAtAnyResolution();
  void turnedTooFarIsRefused_data();
  void turnedTooFarIsRefused();
  void badInput_data();
  void badInput();
  void truncatedScanIsRefused_data();
  void truncatedScanIsRefused();
  void blankSheetImageReadsEmpty();
  void printedPdfSheetReads();
  void turnedOrShiftedBlankSheetInventsNoAnswer_data();
  void turnedOrShiftedBlankSheetInventsNoAnswer();
  void hugeOneBitPageIsRefusedInLittleMemory();
};

// dobMarked is the MMDDYY date marked on the sheet, and dob and age are what the reader should
// report. The century is chosen against kToday: 050126 falls on kToday itself and gives 2026 and
// age 0, while 050226 would be a day after it and so reads as 1926 and age 99.
void tst_ReadSheetCli::everyLocationReadRight_data() {
  QTest::addColumn<double>("angle");
  QTest::addColumn<QPointF>("offset");
  QTest::addColumn<bool>("noise");
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("dobMarked");
  QTest::addColumn<QString>("dob");
  QTest::addColumn<QString>("age");
  QTest::newRow("straight") << 0.0 << QPointF() << false << "png"
                            << "041595"
                            << "04/15/1995"
                            << "31";
  QTest::newRow("straight, noise, BMP") << 0.0 << QPointF(3, -4) << true << "bmp"
                                        << "110309"
                                        << "11/03/2009"
                                        << "16";
  QTest::newRow("turned 3") << 3.0 << QPointF(-5, 6) << true << "png"
                            << "123112"
                            << "12/31/2012"
                            << "13";
  QTest::newRow("turned -3, PNM") << -3.0 << QPointF(4, 2) << true << "ppm"
                                  << "050126"
                                  << "05/01/2026"
                                  << "0";
  QTest::newRow("turned 5") << 5.0 << QPointF(2, 3) << true << "png"
                            << "050226"
                            << "05/02/1926"
                            << "99";
  // A leap day: 022900 must come back as 02/29/2000, and it gives age 26.
  QTest::newRow("turned -5") << -5.0 << QPointF(-3, -2) << true << "png"
                             << "022900"
                             << "02/29/2000"
                             << "26";
}

void tst_ReadSheetCli::everyLocationReadRight() {
  QFETCH(double, angle);
  QFETCH(QPointF, offset);
  QFETCH(bool, noise);
  QFETCH(QString, format);
  QFETCH(QString, dobMarked);
  QFETCH(QString, dob);
  QFETCH(QString, age);
  Sheet sheet;
  SheetGen::Answers a;
  // The seed comes from the first letter of the data tag plus the angle in tenths plus 100. For
  // "straight" it is 115 + 0 + 100 = 215, which gives sex 2, race 6 (215 % 6 = 5) and education 8
  // (215 % 8 = 7).
  const quint32 seed = QTest::currentDataTag()[0] + int(angle * 10) + 100;
  a.sex = 1 + seed % 2;
  a.race = 1 + seed % 6;
  a.education = 1 + seed % 8;
  // The leading 10000000000 keeps the number at 11 digits, and right(11) keeps the last 11 digits.
  // For seed 215 it is 10000000000 + 7919 × 46225 = 10366055775.
  a.id = QString::number(10000000000LL + 7919LL * seed * seed).right(11);
  a.age = "83";  // the age read is replaced by the one the date of birth gives
  a.dob = dobMarked;
  a.responses = RandomResponses(seed);
  SheetGen::ScanSettings scan;
  scan.angle = angle;
  scan.offset = offset;
  scan.noise = noise;
  scan.seed = seed;
  // The suffix of the file name picks the image format, one of png, bmp or ppm here.
  const ProgramRun run = sheet.Read(sheet.Draw(SheetGen::MarksFor(a), scan, "sheet." + format));
  // A run that crashes fails the test even if its exit code reads 0.
  QVERIFY2(run.exitCode == 0 && !run.crashed, qPrintable(Failure(run)));
  const QJsonObject o = Json(run);
  QCOMPARE(o["sex"].toString(), QString::number(a.sex));
  QCOMPARE(o["race"].toString(), QString::number(a.race));
  QCOMPARE(o["education"].toString(), QString::number(a.education));
  QCOMPARE(o["id"].toString(), a.id);
  // ageMarked echoes the marked "83" as read, while age is the value worked out from the date of
  // birth.
  QCOMPARE(o["ageMarked"].toString(), a.age);
  QCOMPARE(o["dob"].toString(), dob);
  QCOMPARE(o["age"].toString(), age);
  QCOMPARE(o["responses"].toString(), a.responses);
  // No stray marks were drawn, so no record is listed as multiply marked and no review is
  // produced.
  QCOMPARE(o["multiMarks"].toArray().size(), 0);
  QVERIFY(o["review"].isNull());
  // The angle the reader found must be within a tenth of a degree of the turn the sheet was drawn
  // with.
  const float sheetAngle = static_cast<float>(o["angle"].toDouble());
  QVERIFY2(qAbs(sheetAngle - angle) < 0.1, qPrintable(QString::number(sheetAngle)));

  // The records hold the positions computed for this sheet.
  auto db = ProgramDb::Open(sheet.program.File(ProgramDb::kFileName));
  QVERIFY(db.ok());
  // L::kTable is the layout table that read-sheet rewrites for each sheet it reads.
  auto table = (*db)->OpenRecordset(L::kTable);
  QVERIFY(table.ok());
  // For every record, the stored polar position, turned by the angle found, is converted back to x
  // and y. The result must match the stored pixel position with the fraction cut off by int().
  for ((*table)->MoveFirst(); !(*table)->AfterLast(); (*table)->MoveNext()) {
    PolarPoint p;
    p.r = (*table)->Value("r").toFloat();
    p.theta = (*table)->Value("theta").toFloat() + sheetAngle;
    PolarToXY(p);
    QCOMPARE((*table)->Value("x").toInt(), int(p.x));
    QCOMPARE((*table)->Value("y").toInt(), int(p.y));
  }
}

// Ten stray marks are listed one by one in the review, while an eleventh switches the review to a
// warning.
void tst_ReadSheetCli::multipleMarks_data() {
  QTest::addColumn<int>("count");
  QTest::newRow("10 are listed") << 10;
  QTest::newRow("11 give the warning") << 11;
}

void tst_ReadSheetCli::multipleMarks() {
  QFETCH(int, count);
  Sheet sheet;
  // SampleAnswers supplies the other fields, and the fixed id, age and date keep the strays below
  // at known bubbles.
  SheetGen::Answers a = SheetGen::SampleAnswers(RandomResponses(5));
  a.id = "55544433322";
  a.age = "15";
  a.dob = "070710";
  std::vector<SheetGen::Mark> marks = SheetGen::MarksFor(a);
  // A second, lighter mark beside the chosen one: the darker one still counts.
  QStringList expected;
  // Each stray is a Partial mark on the next bubble of the same record, wrapping at the end. Race
  // 6 (index 5) of 6 bubbles gives (5 + 1) % 6 = 0. The record's name is appended in the order the
  // strays are added, which is the order multiMarks must list them.
  const auto addStray = [&](int record, int chosen, int bubbles) {
    marks.push_back({record, (chosen + 1) % bubbles, SheetGen::MarkStyle::Partial});
    expected << sheet.layout[record].name;
  };
  // Race is marked 1 to 6, so one is taken off to get the bubble index.
  addStray(L::kRaceRecord, a.race - 1, 6);
  // ID digits use bubbles 0 to 9, so the digit itself is the index. Digit 2 of "55544433322" is 5,
  // so the stray lands on 6.
  addStray(L::kIdFirstRecord + 2, a.id[2].digitValue(), 10);
  // Item strays go on items 10, 19, 28 and so on, until one place is left for the date stray. For
  // count 10 that is seven items, up to item 64, and for count 11 eight items, up to 73. Items up
  // to 97 have 2 bubbles and later ones have 4, and responses are 1-based, hence the minus one.
  for (int item = 10; expected.size() < count - 1; item += 9)
    addStray(L::kItemFirstRecord + item - 1, a.responses[item - 1].digitValue() - 1, item <= 97 ? 2 : 4);
  // Digit 1 of "070710" is 7, so the stray goes on bubble 8 of the second date record.
  addStray(L::kBirthDateFirstRecord + 1, a.dob[1].digitValue(), 10);
  SheetGen::ScanSettings scan;
  scan.angle = 2;
  scan.noise = true;
  const ProgramRun run = sheet.Read(sheet.Draw(marks, scan));
  QVERIFY2(run.exitCode == 0, qPrintable(Failure(run)));
  const QJsonObject o = Json(run);
  QCOMPARE(o["responses"].toString(), a.responses);
  QCOMPARE(o["race"].toString(), QString::number(a.race));
  QCOMPARE(o["id"].toString(), a.id);
  // The darker marks still win, so the date reads 07/07/2010 in spite of the stray.
  QCOMPARE(o["dob"].toString(), QString("07/07/2010"));
  QStringList names;
  for (const QJsonValue& v : o["multiMarks"].toArray()) names << v.toString();
  // Both the names and their order must match.
  QCOMPARE(names, expected);
  const QJsonObject review = o["review"].toObject();
  if (count <= 10) {
    QCOMPARE(review["title"].toString(), QString("Scan sheet Answers"));
    // Each listed name appears indented by five spaces and padded to 30 characters.
    for (const QString& name : expected) QVERIFY(review["text"].toString().contains("     " + name.leftJustified(30)));
  } else {
    // The capital S in the title tells the warning review apart from the listing one.
    QCOMPARE(review["title"].toString(), QString("Scan Sheet Answers"));
    QVERIFY(review["text"].toString().startsWith("Warning Many answers"));
  }
}

void tst_ReadSheetCli::faintMarksCountErasedOnesDoNot() {
  Sheet sheet;
  std::vector<SheetGen::Mark> marks;
  // A faint mark on bubble index 1 of item 1 still counts, so the response is 2.
  marks.push_back({L::kItemFirstRecord + 0, 1, SheetGen::MarkStyle::Faint});
  // Item 2 holds only an erased mark, so it reads as 0 (no answer).
  marks.push_back({L::kItemFirstRecord + 1, 0, SheetGen::MarkStyle::Erased});
  // A changed answer: the first choice erased, the second marked.
  marks.push_back({L::kItemFirstRecord + 2, 0, SheetGen::MarkStyle::Erased});
  // Item 3 reads as 2: the erased first choice is neither counted nor reported as a second mark.
  marks.push_back({L::kItemFirstRecord + 2, 1, SheetGen::MarkStyle::Full});
  // Index 104 is item 105, the last one, and bubble index 3 reads as 4.
  marks.push_back({L::kItemFirstRecord + 104, 3, SheetGen::MarkStyle::Faint});
  // A faint 9 in the first ID column, with the other ten columns unmarked, so they read N.
  marks.push_back({L::kIdFirstRecord, 9, SheetGen::MarkStyle::Faint});
  SheetGen::ScanSettings scan;
  scan.angle = -4;
  scan.noise = true;
  const ProgramRun run = sheet.Read(sheet.Draw(marks, scan));
  QVERIFY2(run.exitCode == 0, qPrintable(Failure(run)));
  const QJsonObject o = Json(run);
  // That gives 2, 0, 2, then items 4 to 104 unanswered, then 4: 105 characters in all.
  QCOMPARE(o["responses"].toString(), "202" + QString(101, '0') + "4");
  QCOMPARE(o["id"].toString(), "9" + QString(10, 'N'));
  QCOMPARE(o["multiMarks"].toArray().size(), 0);
}

void tst_ReadSheetCli::colourAndGreyPagesReadAlike() {
  Sheet sheet;
  SheetGen::Answers a;
  a.sex = 1;
  a.race = 6;
  a.education = 8;
  a.id = "90817263544";
  a.age = "16";
  a.dob = "010110";
  a.responses = RandomResponses(9);
  SheetGen::ScanSettings scan;
  scan.angle = -2.5;
  scan.noise = true;
  const QString colour = sheet.Draw(SheetGen::MarksFor(a), scan, "colour.png");
  // The same marks and scan settings, drawn again as a single-channel grey image.
  scan.grey = true;
  const QImage greyImage = SheetGen::DrawFilledSheet(sheet.layout, SheetGen::MarksFor(a), scan);
  QCOMPARE(greyImage.format(), QImage::Format_Grayscale8);
  const QString grey = sheet.Write(greyImage, "grey.png");
  const ProgramRun fromColour = sheet.Read(colour);
  const ProgramRun fromGrey = sheet.Read(grey);
  QVERIFY2(fromColour.exitCode == 0, qPrintable(Failure(fromColour)));
  QVERIFY2(fromGrey.exitCode == 0, qPrintable(Failure(fromGrey)));
  // The whole JSON must match, angle and anchor included, not only the answers.
  QCOMPARE(Json(fromGrey), Json(fromColour));
  QCOMPARE(Json(fromGrey)["responses"].toString(), a.responses);
  QCOMPARE(Json(fromGrey)["id"].toString(), a.id);
}

// "Box not found" in the last row matches whichever box message the reader gives for a sheet
// turned half round.
void tst_ReadSheetCli::sheetNotFound_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("message");
  QTest::newRow("blank page") << "blank"
                              << "Anchor Box not found";
  QTest::newRow("no reference box") << "anchor only"
                                    << "Reference Box not found";
  QTest::newRow("sheet shifted off the anchor window") << "shifted"
                                                       << "Anchor Box not found";
  QTest::newRow("a page of text") << "text"
                                  << "Anchor Box not found";
  QTest::newRow("sheet upside down") << "upside down"
                                     << "Box not found";
}

void tst_ReadSheetCli::sheetNotFound() {
  QFETCH(QString, page);
  QFETCH(QString, message);
  Sheet sheet;
  // A snapshot of the database, so the test can show that a refused sheet writes nothing.
  const QByteArray before = ReadFileBytes(sheet.program.File(ProgramDb::kFileName));
  SheetGen::ScanSettings scan;
  scan.noise = true;
  QImage image;
  if (page == "blank") {
    scan.blankPage = true;
    image = SheetGen::DrawFilledSheet(sheet.layout, {}, scan);
  } else if (page == "shifted") {
    // Moved 60 to the right, the sheet leaves the window where the anchor box is looked for.
    scan.offset = QPointF(60, 0);
    image = SheetGen::DrawFilledSheet(sheet.layout, {}, scan);
  } else if (page == "text") {
    image = SheetGen::PageOfText();
  } else if (page == "upside down") {
    SheetGen::Answers a;
    a.id = "12345678901";
    a.responses = RandomResponses(7);
    // Mirroring both ways turns the filled sheet half round.
    image = SheetGen::DrawFilledSheet(sheet.layout, SheetGen::MarksFor(a), scan).mirrored(true, true);
  } else {
    // A white legal page holding only the anchor box: the anchor is found, then the reference box
    // is not.
    image = QImage(L::kPageWidth, L::kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(L::kAnchorBoxOnPage, Qt::black);
  }
  const QString path = sheet.Write(image, "page.png");
  const ProgramRun run = sheet.Read(path);
  QCOMPARE(run.exitCode, 1);
  // The error must name both the box that was missing and the image file.
  QVERIFY2(run.err.contains(message) && run.err.contains(path), qPrintable(run.err));
  QVERIFY(run.out.isEmpty());
  QCOMPARE(ReadFileBytes(sheet.program.File(ProgramDb::kFileName)), before);
}

void tst_ReadSheetCli::sameAtAnyResolution_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QString>("format");
  QTest::addColumn<double>("angle");
  QTest::newRow("300 dpi BMP") << 300 << "bmp" << 0.0;
  QTest::newRow("300 dpi PNG, turned 3") << 300 << "png" << 3.0;
  QTest::newRow("300 dpi JPEG") << 300 << "jpg" << 0.0;
  QTest::newRow("300 dpi TIFF, turned -3") << 300 << "tif" << -3.0;
  // PNM keeps no resolution, so the reader cannot take the scale from the file.
  QTest::newRow("300 dpi PNM (no resolution stored)") << 300 << "ppm" << 0.0;
  QTest::newRow("150 dpi PNG") << 150 << "png" << 0.0;
  QTest::newRow("200 dpi PNM, turned 5") << 200 << "pgm" << 5.0;
  // A common copier setting: larger than the decoders' default memory limit.
  QTest::newRow("600 dpi PNG") << 600 << "png" << 2.0;
  QTest::newRow("600 dpi TIFF") << 600 << "tif" << 0.0;
  QTest::newRow("600 dpi JPEG, turned -2") << 600 << "jpg" << -2.0;
  QTest::newRow("600 dpi BMP") << 600 << "bmp" << 0.0;
}

// A sheet scanned at another resolution reads exactly as the same sheet at 100 dpi.
void tst_ReadSheetCli::sameAtAnyResolution() {
  QFETCH(int, dpi);
  QFETCH(QString, format);
  QFETCH(double, angle);
  Sheet sheet;
  SheetGen::Answers a;
  a.sex = 2;
  a.race = 4;
  a.education = 7;
  a.id = "90817263545";
  a.age = "15";
  a.dob = "071210";
  // The responses seed depends on the row's dpi and angle.
  a.responses = RandomResponses(dpi + int(angle));
  SheetGen::ScanSettings scan;
  scan.angle = angle;
  scan.noise = true;
  // The reference read at the default 100 dpi, with the same marks and turn.
  const ProgramRun at100 = sheet.Read(sheet.Draw(SheetGen::MarksFor(a), scan, "sheet100.png"));
  QVERIFY2(at100.exitCode == 0, qPrintable(Failure(at100)));
  // The resolution is set only after the reference is drawn, so only the second image is scaled.
  scan.dpi = dpi;
  // A 600 dpi page packed tightly takes half a minute to write.
  const QString path = sheet.Write(SheetGen::DrawFilledSheet(sheet.layout, SheetGen::MarksFor(a), scan),
                                   "sheet." + format, dpi >= 600 && format == "png" ? 90 : -1);
  // The fields compared below leave out angle and anchor.
  const ProgramRun atDpi = sheet.Read(path);
  QVERIFY2(atDpi.exitCode == 0, qPrintable(Failure(atDpi)));
  QJsonObject o100 = Json(at100), o = Json(atDpi);
  QCOMPARE(o["responses"].toString(), a.responses);
  QCOMPARE(o["id"].toString(), a.id);
  for (const char* field : {"sex", "race", "education", "id", "dob", "age", "ageMarked", "responses", "multiMarks"})
    QCOMPARE(o[field], o100[field]);
}

void tst_ReadSheetCli::turnedTooFarIsRefused_data() {
  QTest::addColumn<double>("angle");
  // Four turns just beyond the range the read allows, two each way.
  for (double angle : {-7.5, -8.0, 7.5, 8.0}) QTest::newRow(qPrintable(QString::number(angle))) << angle;
}

// Beyond the turn the reference box's window covers, the box runs off its window: the sheet is
// refused, never read with a wrong angle.
void tst_ReadSheetCli::turnedTooFarIsRefused() {
  QFETCH(double, angle);
  Sheet sheet;
  const QByteArray before = ReadFileBytes(sheet.program.File(ProgramDb::kFileName));
  SheetGen::Answers a;
  a.id = "12345678901";
  a.responses = RandomResponses(11);
  SheetGen::ScanSettings scan;
  scan.angle = angle;
  scan.noise = true;
  const QString path = sheet.Draw(SheetGen::MarksFor(a), scan);
  const ProgramRun run = sheet.Read(path);
  QCOMPARE(run.exitCode, 1);
  // The message must start with the path followed by the reference box text.
  QVERIFY2(run.err.contains(path + ": Reference Box not found"), qPrintable(run.err));
  QVERIFY(run.out.isEmpty());
  QCOMPARE(ReadFileBytes(sheet.program.File(ProgramDb::kFileName)), before);
}

// A missing image argument exits with 2; every other bad input exits with 1.
void tst_ReadSheetCli::badInput_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  QTest::newRow("not an image") << "garbage" << 1 << "Cannot read the image file";
  QTest::newRow("not a legal page") << "letter" << 1 << "not a whole legal page (8.5 by 14 inches)";
  QTest::newRow("no such file") << "missing" << 1 << "not found";
  QTest::newRow("no program database") << "no database" << 1 << "VOXA_32.MDB";
  QTest::newRow("no image named") << "no image" << 2 << "give one image file";
  QTest::newRow("a folder") << "folder" << 1 << "it is a folder";
  QTest::newRow("a FIFO nobody writes to") << "fifo" << 1 << "it is not a regular file";
}

void tst_ReadSheetCli::badInput() {
  QFETCH(QString, what);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  Sheet sheet;
  QString image = sheet.dir.filePath("sheet.png");
  QString programDir = sheet.program.path();
  if (what == "garbage") {
    QFile f(image);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes begin like a PNG file but hold no image, so decoding fails.
    f.write("\x89PNG not really");
  } else if (what == "letter") {
    // 850 by 1100 pixels is 8.5 by 11 inches at 100 dpi; a legal page at 100 dpi would be 850 by
    // 1400.
    QImage letter(850, 1100, QImage::Format_RGB32);
    letter.fill(Qt::white);
    QVERIFY(letter.save(image));
  } else if (what == "folder") {
    image = sheet.dir.path();
  } else if (what == "fifo") {
    // Opening a FIFO for reading blocks until some writer opens it, so the run ends only if the
    // file is refused as not regular.
    QVERIFY(mkfifo(QFile::encodeName(image).constData(), 0600) == 0);
  } else if (what == "no database") {
    // A good image, but the program folder given is the temporary folder, which holds no database.
    image = sheet.Draw({}, {});
    programDir = sheet.dir.path();
  }
  QStringList args{"read-sheet", "--program-dir", programDir};
  // The image path is left off entirely.
  if (what != "no image") args << image;
  const ProgramRun run = RunCli(args);
  QCOMPARE(run.exitCode, exitCode);
  QVERIFY2(run.err.contains(message), qPrintable(run.err));
  // Apart from the missing image and missing database cases, the error must also name the image
  // path.
  if (what != "no image" && what != "no database") QVERIFY(run.err.contains(image));
}

void tst_ReadSheetCli::truncatedScanIsRefused_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<double>("kept");  // the part of the file left, 1 for all but the last byte
  // Three formats, each cut at four lengths: twelve rows.
  for (const char* format : {"bmp", "png", "ppm"})
    for (double kept : {0.0005, 0.3, 0.9, 1.0})
      QTest::newRow(qPrintable(QStringLiteral("%1 cut at %2").arg(format).arg(kept))) << format << kept;
}

// A cut copy of a good scan is refused, and the layout table is left as it was.
void tst_ReadSheetCli::truncatedScanIsRefused() {
  QFETCH(QString, format);
  QFETCH(double, kept);
  Sheet sheet;
  SheetGen::Answers a;
  a.id = "24680135790";
  a.responses = RandomResponses(21);
  SheetGen::ScanSettings scan;
  scan.noise = true;
  const QString whole = sheet.Draw(SheetGen::MarksFor(a), scan, "whole." + format);
  // The whole file must read, so any failure below comes from the cut alone.
  QVERIFY2(sheet.Read(whole).exitCode == 0, "the whole scan reads");
  // The snapshot is taken after the good read, which has already stored its positions, so the last
  // check sees only what the cut read writes.
  const QByteArray before = ReadFileBytes(sheet.program.File(ProgramDb::kFileName));
  const QByteArray bytes = ReadFileBytes(whole);
  // kept 1 keeps all but the last byte; otherwise the file is cut to a fraction of its length, so
  // 0.0005 of a 100000-byte file keeps 50 bytes.
  const qsizetype size = kept >= 1 ? bytes.size() - 1 : qsizetype(bytes.size() * kept);
  const QString cut = sheet.dir.filePath("cut." + format);
  QFile out(cut);
  // The check requires every kept byte to be written.
  QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes.left(size)) == size);
  // Closing flushes the file before the CLI opens it.
  out.close();
  const ProgramRun run = sheet.Read(cut);
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains("Cannot read the image file '" + cut + "'"), qPrintable(run.err));
  QVERIFY(run.out.isEmpty());
  QCOMPARE(ReadFileBytes(sheet.program.File(ProgramDb::kFileName)), before);
}

void tst_ReadSheetCli::blankSheetImageReadsEmpty() {
  Sheet sheet;
  const QString png = sheet.dir.filePath("blank.png");
  // blank-sheet picks its output kind from the --out path; here a PNG.
  const ProgramRun drawn = RunCli({"blank-sheet", "--program-dir", sheet.program.path(), "--out", png});
  QVERIFY2(drawn.exitCode == 0, qPrintable(Failure(drawn)));
  const QImage image(png);
  QCOMPARE(image.size(), QSize(850, 1400));
  // Dots per metre times 0.0254 gives dots per inch: about 3937 × 0.0254 ≈ 100.
  QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 100);
  const ProgramRun run = sheet.Read(png);
  QVERIFY2(run.exitCode == 0, qPrintable(Failure(run)));
  const QJsonObject o = Json(run);
  QCOMPARE(o["sex"].toString(), QString("0"));
  // Unmarked fields read as N for ID digits, 0 for sex and responses, and NN/NN/19NN for the date.
  QCOMPARE(o["id"].toString(), QString(11, 'N'));
  QCOMPARE(o["responses"].toString(), QString(105, '0'));
  QCOMPARE(o["dob"].toString(), QString("NN/NN/19NN"));
  // On a straight, unshifted blank sheet the anchor lies at 25, 90 and the angle found is exactly
  // 0.
  QCOMPARE(o["anchor"].toObject()["x"].toInt(), 25);
  QCOMPARE(o["anchor"].toObject()["y"].toInt(), 90);
  QCOMPARE(o["angle"].toDouble(), 0.0);
}

void tst_ReadSheetCli::printedPdfSheetReads() {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  // The test is skipped rather than failed where pdftoppm or pdfinfo cannot be found.
  if (pdftoppm.isEmpty() || pdfinfo.isEmpty()) QSKIP("poppler-utils are not installed");
  Sheet sheet;
  const QString pdf = sheet.dir.filePath("blank.pdf");
  const ProgramRun drawn = RunCli({"blank-sheet", "--program-dir", sheet.program.path(), "--out", pdf});
  QVERIFY2(drawn.exitCode == 0, qPrintable(Failure(drawn)));
  const ProgramRun info = RunProgram(pdfinfo, {pdf});
  // 612 by 1008 points is 8.5 by 14 inches at 72 points per inch.
  QVERIFY2(info.out.contains("612 x 1008 pts"), qPrintable(info.out));  // legal paper
  // Printed and scanned at 100 dpi, then filled in with a pencil.
  const ProgramRun raster = RunProgram(pdftoppm, {"-r", "100", "-png", "-singlefile", pdf, sheet.dir.filePath("p")});
  // -singlefile writes p.png with no page number, and -r 100 gives the 850 by 1400 page checked
  // next.
  QVERIFY2(raster.exitCode == 0, qPrintable(raster.err));
  QImage page(sheet.dir.filePath("p.png"));
  QCOMPARE(page.size(), QSize(850, 1400));
  SheetGen::Answers a;
  a.sex = 2;
  a.id = "12121212121";
  a.dob = "123199";
  a.responses = RandomResponses(3);
  {
    // The painter lives in its own scope so it ends before the page is saved.
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    // BubbleOnPage plus kBubbleCentre on both axes gives the centre that drawEllipse takes, and
    // each mark is drawn as a disc of radius 10.
    for (const SheetGen::Mark& m : SheetGen::MarksFor(a))
      p.drawEllipse(BubbleOnPage(sheet.layout[m.record], L::IsRowRecord(m.record), m.bubble) +
                        QPointF(L::kBubbleCentre, L::kBubbleCentre),
                    10, 10);
  }
  const ProgramRun run = sheet.Read(sheet.Write(page, "printed.png"));
  QVERIFY2(run.exitCode == 0, qPrintable(Failure(run)));
  const QJsonObject o = Json(run);
  QCOMPARE(o["sex"].toString(), QString("2"));
  QCOMPARE(o["id"].toString(), a.id);
  // 123199 reads as 1999, because 12/31/2099 would lie after kToday.
  QCOMPARE(o["dob"].toString(), QString("12/31/1999"));
  QCOMPARE(o["responses"].toString(), a.responses);
}

void tst_ReadSheetCli::turnedOrShiftedBlankSheetInventsNoAnswer_data() {
  QTest::addColumn<double>("angle");
  QTest::addColumn<QPointF>("offset");
  // Four turns times four shifts make sixteen rows, and two straight, far-shifted rows follow.
  for (double angle : {6.5, 7.2, -6.5, -7.2})
    for (QPointF offset : {QPointF(), QPointF(-15, 0), QPointF(15, 0), QPointF(0, 30)})
      QTest::newRow(qPrintable(QStringLiteral("turned %1, shifted %2,%3").arg(angle).arg(offset.x()).arg(offset.y())))
          << angle << offset;
  QTest::newRow("straight, shifted far down") << 0.0 << QPointF(0, 60);
  QTest::newRow("straight, shifted far right") << 0.0 << QPointF(40, 0);
}

// A sheet with nothing marked, turned or shifted so far that bubbles may fall off the page, is
// refused (nothing stored) or read as the blank sheet it is: never with an answer it lacks.
void tst_ReadSheetCli::turnedOrShiftedBlankSheetInventsNoAnswer() {
  QFETCH(double, angle);
  QFETCH(QPointF, offset);
  Sheet sheet;
  const QByteArray before = ReadFileBytes(sheet.program.File(ProgramDb::kFileName));
  SheetGen::ScanSettings scan;
  scan.angle = angle;
  scan.offset = offset;
  scan.noise = true;
  const QString path = sheet.Draw({}, scan);
  const ProgramRun run = sheet.Read(path);
  // Whatever the result, a crash fails the test.
  QVERIFY2(!run.crashed, qPrintable(run.err));
  // A sheet that is read must come back blank in every field checked.
  if (run.exitCode == 0) {
    const QJsonObject o = Json(run);
    QCOMPARE(o["responses"].toString(), QString(105, '0'));
    QCOMPARE(o["id"].toString(), QString(11, 'N'));
    QCOMPARE(o["sex"].toString(), QString("0"));
    QCOMPARE(o["multiMarks"].toArray().size(), 0);
    return;
  }
  // Otherwise it must be refused with exit code 1, the path and one of the two known reasons.
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains(path + ": ") &&
               (run.err.contains("Box not found") || run.err.contains("The answer sheet did not fit on the image")),
           qPrintable(run.err));
  QVERIFY(run.out.isEmpty());
  QCOMPARE(ReadFileBytes(sheet.program.File(ProgramDb::kFileName)), before);
}

// The 1-bit legal page at 2900 dpi (a 178 KB file that unpacks to a gigapixel) is refused by
// name, and the refusal needs little memory: under a limit of 1 GB of address space, where
// decoding it into 32-bit pixels (4 GB) cannot even start (bench_largescans measures the peak
// memory of the reads that are allowed).
void tst_ReadSheetCli::hugeOneBitPageIsRefusedInLittleMemory() {
  Sheet sheet;
  // 24650 by 40600 pixels is 8.5 by 14 inches at 2900 dpi, about a billion pixels. At one bit each
  // that is about 125 MB here.
  QImage page(24650, 40600, QImage::Format_Mono);
  QVERIFY(!page.isNull());
  // Index 1 maps to white in the colour table below, so the page is all white and packs small.
  page.fill(1);
  page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Dots per metre is the dpi divided by 0.0254 inches per metre.
  page.setDotsPerMeterX(qRound(2900 / 0.0254));
  page.setDotsPerMeterY(qRound(2900 / 0.0254));
  const QString path = sheet.Write(page, "huge.png");
  // The test's own copy is released before the CLI runs.
  page = QImage();
  // The file must stay under 400 KB.
  QVERIFY(QFileInfo(path).size() < 400 * 1024);
  const QString cli = QDir(BuiltProgramDir()).filePath("voxa-cli");
#ifdef __SANITIZE_ADDRESS__
  // The address sanitizer reserves terabytes of address space for itself: no limit fits it.
  const QString limit;
#else
  // ulimit -v counts kilobytes: 1048576 KB is 1 GiB of address space.
  const QString limit = "ulimit -v 1048576 && ";
#endif
  // The shell sets the limit, then exec replaces it with voxa-cli, given as $0 with its arguments
  // as $@. That way the exit code and any crash are the CLI's own.
  const ProgramRun run = RunProgram("/bin/sh", {"-c", limit + "exec \"$0\" \"$@\"", cli, "read-sheet", "--program-dir",
                                                sheet.program.path(), "--today", kToday, path});
  QVERIFY2(!run.crashed, qPrintable(run.err));
  QCOMPARE(run.exitCode, 1);
  // The refusal must give the image path and its size in pixels.
  QVERIFY2(run.err.contains("Cannot read the image file '" + path + "': the image is too large (24650 by 40600 pixels"),
           qPrintable(run.err));
}

// QTEST_MAIN creates a Qt application object before the slots run.
QTEST_MAIN(tst_ReadSheetCli)
#include "tst_ReadSheetCli.moc"
