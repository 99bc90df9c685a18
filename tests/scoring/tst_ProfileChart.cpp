// The profile chart: built from the same scoring run as the report, drawn on a page of its own
// after the report's pages in the PDF file, readable in grey and whole on screen and paper.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "ScoringFixture.h"
#include "base/Cp1252.h"
#include "common/CoreFixtures.h"
#include "printing/ProfilePainter.h"
#include "printing/ReportPainter.h"
#include "scoring/ProfileFromScores.h"
#include "scoring/ScoreAndPrint.h"

using namespace voxa;

namespace {
// Standard error is appended to standard output, so a failed run shows its messages in the test
// output; waits up to 60 seconds, and the exit code is returned only when asked for.
QString Run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

int PdfPages(const QString& pdf) {
  for (const QString& line : Run("pdfinfo", {pdf}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// Layout text is returned unsimplified, with leading spaces kept, so callers match scale lines
// with a leading \s*.
QString PdfPageText(const QString& pdf, int page) {
  return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Clients built from answers against the fixture tables (sex 1, race 1): code 1 weighs 1 on
// items 1-97, code 2 nothing; scale 1 holds items 1-10, raw 5 gives 94 and raw 6 95.
enum Case { kNormal, kOmittedScale, kInvalid, kPercentile99, kPercentile0 };

QString CaseAnswers(Case c) {
  // Everything False, every multiple-choice item its first answer (weight 0).
  QString a = Answers('2');
  for (int i = 98; i <= 105; ++i) a[i - 1] = '1';
  // Writes the code into items first to last inclusive; items are numbered from 1, so item i is
  // a[i - 1].
  auto set = [&a](int first, int last, QChar code) {
    for (int i = first; i <= last; ++i) a[i - 1] = code;
  };
  switch (c) {
    case kNormal:
      set(1, 2, '1'), set(11, 14, '1'), set(21, 27, '1'), set(31, 33, '1'), set(41, 49, '1');
      break;
    case kOmittedScale:
      set(1, 2, '1'), set(11, 14, '1'), set(21, 30, '0'), set(41, 44, '1');
      break;
    case kInvalid:
      set(1, 6, '1'), set(11, 20, '1');
      break;
    case kPercentile99:
      // Truthfulness 94 adds 9 to the other raw scores: scale 2's 13 becomes 22, past the norms.
      set(1, 5, '1'), set(11, 20, '1'), a[97] = '4';
      break;
    // Nothing is set, so no answer carries weight, and the test expects a percentile of 0 on every
    // row.
    case kPercentile0:
      break;
  }
  return a;
}

// Clients are written in Case order, so case c is the client in slot c + 1 of the data folder;
// both folders go when the fixture does.
struct Fixture {
  ProgramFolder program;
  QTemporaryDir data;
  std::vector<ClientRecord> clients;
  Fixture() {
    WriteFixtureProgramFiles(program.path());
    for (Case c : {kNormal, kOmittedScale, kInvalid, kPercentile99, kPercentile0})
      clients.push_back(SampleClient(QStringLiteral("Profile Client %1").arg(int(c) + 1), CaseAnswers(c)));
    WriteClientFile(data.path(), clients);
  }
};

// The report's profile line of a scale: its name at column 8, the percentile ending in
// column 30 (" **" for a scale not scored).
QString ReportPercentile(const QByteArray& report, const QString& name) {
  for (const QString& line : Cp1252::Decode(report).split("\r\n")) {
    // Only lines beginning with seven spaces, the name and a space, and longer than 37 characters,
    // count as profile lines.
    if (!line.startsWith(QString(7, ' ') + name + ' ') || line.size() <= 37) continue;
    // Four characters from index 27 hold the percentile. The first run of digits is kept, so a
    // field reading "94*" gives "94".
    const QString field = line.mid(27, 4).trimmed();
    return field == "**" ? field : QRegularExpression("\\d+").match(field).captured();
  }
  // With no profile line for the name, the result is empty and the caller's comparison fails.
  return {};
}

// Every data-driven test here gets the same five rows, with the Case value in column "which".
void AddCases() {
  QTest::addColumn<int>("which");
  QTest::newRow("normal") << int(kNormal);
  QTest::newRow("one scale not scored for omissions") << int(kOmittedScale);
  QTest::newRow("invalid test") << int(kInvalid);
  QTest::newRow("percentile 99") << int(kPercentile99);
  QTest::newRow("percentile 0") << int(kPercentile0);
}
}  // namespace

class tst_ProfileChart : public QObject {
  Q_OBJECT
 private slots:
  void sameRunAsReport_data() { AddCases(); }
  void sameRunAsReport();
  void pdfIsReportPagesAndProfile_data() { AddCases(); }
  void pdfIsReportPagesAndProfile();
  void everyClientAsPdf();
  void bandsAsRiskRangeSetsThem();
  void readableInGrey();
  void wholeOnPaperAndScreen_data();
  void wholeOnPaperAndScreen();
};

void tst_ProfileChart::sameRunAsReport() {
  QFETCH(int, which);
  Fixture f;
  // The slot follows the fixture's order: case 0 is in slot 1.
  const qint16 slot = qint16(which + 1);
  ScoreState scores;
  ProfileChart chart;
  // Scores with option 0, filling both the ScoreState and the chart from one run, and a fixed
  // report date makes reportDate predictable.
  auto report =
      ScoreClientReport(f.program.path(), f.clients[size_t(which)], slot, 0, &scores, &chart, QDate(2026, 12, 13));
  QVERIFY(report.ok());

  QCOMPARE(chart.name, QStringLiteral("Profile Client %1").arg(which + 1));
  QCOMPARE(chart.id, QString("123-45-6789"));
  QCOMPARE(chart.age, QString("15"));
  QCOMPARE(chart.sex, QString("Male"));
  QCOMPARE(chart.testDate, QString("12/01/2026"));
  QCOMPARE(chart.reportDate, QString("12/13/2026"));
  QCOMPARE(chart.invalid, which == kInvalid);
  QCOMPARE(chart.inaccurate, which == kPercentile99);
  const QStringList names{"TRUTH", "ALCOHOL", "ADJUSTMENT", "DRUGS", "DISTRESS"};
  for (int s = 1; s <= 5; ++s) {
    const ProfileRow& row = chart.rows[size_t(s - 1)];
    QCOMPARE(row.name, names[s - 1]);
    QCOMPARE(row.rawScore, scores.RawScore[s]);
    QCOMPARE(row.percentile, scores.Percentile[s]);
    QCOMPARE(row.omitted, scores.OmitCount[s]);
    // A row counts as scored exactly when its scale has four omissions or fewer.
    QCOMPARE(row.scored, scores.OmitCount[s] <= 4);
    if (which == kInvalid) continue;  // the report has no profile to compare with
    // The report shows "**" where a scale is not scored, and otherwise the same percentile as the
    // chart.
    QCOMPARE(ReportPercentile(*report, row.name), row.scored ? QString::number(row.percentile) : QString("**"));
  }
  // What each case is there for.
  switch (which) {
    case kOmittedScale:
      QVERIFY(!chart.rows[2].scored);
      // Only the omitted third scale drops out; the other four stay scored.
      QCOMPARE(std::count_if(chart.rows.begin(), chart.rows.end(), [](const ProfileRow& r) { return r.scored; }), 4);
      break;
    case kInvalid:
      QVERIFY(Cp1252::Decode(*report).contains(kInvalidTestText));
      QVERIFY(ProfileTextAlternative(chart).contains(kInvalidTestText));
      break;
    case kPercentile99:
      QCOMPARE(chart.rows[1].percentile, 99);
      QCOMPARE(chart.rows[1].sectionName, QString("MAXIMUM-HIGH"));
      break;
    case kPercentile0:
      for (const ProfileRow& row : chart.rows) QCOMPARE(row.percentile, 0);
      break;
    default:
      QVERIFY(std::all_of(chart.rows.begin(), chart.rows.end(), [](const ProfileRow& r) { return r.scored; }));
  }
  // The text alternative has one row per scale, in every case.
  QCOMPARE(ProfileTextRows(chart).size(), 5);
}

void tst_ProfileChart::pdfIsReportPagesAndProfile() {
  QFETCH(int, which);
  Fixture f;
  QTemporaryDir out;
  const QString pdf = out.filePath("client.pdf");
  int code = -1;
  // Runs the built command-line program, asking only for a PDF with option 2.
  const QString said = Run(QDir(BuiltProgramDir()).filePath("voxa-cli"),
                           {"report", "--program-dir", f.program.path(), "--data-dir", f.data.path(), "--client",
                            QString::number(which + 1), "--option", "2", "--pdf", pdf},
                           &code);
  QVERIFY2(code == 0, qPrintable(said));
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &st), 0);
  // Only the owner may read or write the PDF file.
  QCOMPARE(st.st_mode & 0777, 0600u);
  QVERIFY(!QFile::exists(f.program.File("REPORT.PRN")));  // the PDF alone was asked for

  ScoreState scores;
  ProfileChart chart;
  auto report = ScoreClientReport(f.program.path(), f.clients[size_t(which)], qint16(which + 1), 2, &scores, &chart);
  QVERIFY(report.ok());
  // Form feeds plus one gives the text pages; the profile adds one page after them.
  const int textPages = int(report->count('\f')) + 1;
  QCOMPARE(PdfPages(pdf), textPages + 1);
  QVERIFY(PdfPageText(pdf, 1).contains("VELMORAN (VOXA)"));

  const QString profile = PdfPageText(pdf, textPages + 1);
  QVERIFY2(profile.contains(kProfileTitle) && profile.contains(chart.name), qPrintable(profile));
  for (const ProfileRow& row : chart.rows) {
    // The scale's line: its name, then its raw score and percentile (or the note in their place).
    const QStringList lines = profile.split('\n').filter(QRegularExpression("^\\s*" + row.name + "\\b"));
    QVERIFY2(lines.size() == 1, qPrintable(row.name + " in\n" + profile));
    const QStringList fields = lines.first().simplified().split(' ');
    // An invalid test shows no numbers on any scale line, a scale that is not scored shows "**"
    // after its name, and otherwise raw score and percentile follow, the percentile marked with
    // "*" when the chart is inaccurate (raw 22 and percentile 99 read "22 99*").
    if (chart.invalid)
      QVERIFY(!lines.first().contains(QRegularExpression("\\d")));
    else if (!row.scored)
      QCOMPARE(fields.mid(1, 1), QStringList{"**"});
    else
      QCOMPARE(fields.mid(1, 2), (QStringList{QString::number(row.rawScore),
                                              QString::number(row.percentile) + (chart.inaccurate ? "*" : "")}));
  }
  QCOMPARE(profile.contains(kInvalidTestText), chart.invalid);
  // The not-scored note appears only for the client with the omitted scale.
  QCOMPARE(profile.contains(kNotScoredText), which == kOmittedScale);
}

void tst_ProfileChart::everyClientAsPdf() {
  Fixture f;
  QTemporaryDir out;
  int code = -1;
  const QString said = Run(QDir(BuiltProgramDir()).filePath("voxa-cli"),
                           {"report", "--program-dir", f.program.path(), "--data-dir", f.data.path(), "--all",
                            "--out-dir", out.path(), "--pdf"},
                           &code);
  QVERIFY2(code == 0, qPrintable(said));
  // entryList sorts by name; exactly these five PDFs are expected, with no text reports beside
  // them.
  QCOMPARE(QDir(out.path()).entryList(QDir::Files),
           (QStringList{"REPORT01.pdf", "REPORT02.pdf", "REPORT03.pdf", "REPORT04.pdf", "REPORT05.pdf"}));
  for (int slot = 1; slot <= 5; ++slot) {
    // The name is REPORT0 plus the slot, which matches the two-digit names above for slots 1 to 5.
    const QString pdf = out.filePath(QStringLiteral("REPORT0%1.pdf").arg(slot));
    const QString last = PdfPageText(pdf, PdfPages(pdf));
    QVERIFY2(last.contains(QStringLiteral("Profile Client %1").arg(slot)) && last.contains(kProfileTitle),
             qPrintable(last));
  }
}

void tst_ProfileChart::bandsAsRiskRangeSetsThem() {
  ScoreState s = FixtureState({20, 39, 55, 56, 95});
  // The chart is built straight from texts and a state, with no scoring run.
  const ProfileChart chart = ProfileChartOf(FixtureTexts(), s, QDate(2026, 12, 13));
  // The fixture's ranges give four bands: 0-39, 40-69, 70-89 and 90-99.
  const int bounds[4][2] = {{0, 39}, {40, 69}, {70, 89}, {90, 99}};
  const QStringList names{"LOW", "MEDIUM", "PROBLEM", "MAXIMUM"};
  for (int b = 0; b < 4; ++b) {
    QCOMPARE(chart.bands[size_t(b)].first, bounds[b][0]);
    QCOMPARE(chart.bands[size_t(b)].last, bounds[b][1]);
    QCOMPARE(chart.bands[size_t(b)].name, names[b]);
  }
  // With these inputs, halves split at 56 and 95: 55 is MEDIUM-LOW, 56 MEDIUM-HIGH and 95
  // MAXIMUM-HIGH, while rows in the LOW band carry no half.
  QCOMPARE(chart.splits, (std::array<int, 2>{56, 95}));
  QStringList sections;
  for (const ProfileRow& row : chart.rows) sections << row.sectionName;
  QCOMPARE(sections, (QStringList{"LOW", "LOW", "MEDIUM-LOW", "MEDIUM-HIGH", "MAXIMUM-HIGH"}));
  // Row index 3 is the fourth scale, DRUGS, and its line gives raw score, percentile, band and
  // half.
  QCOMPARE(ProfileTextRows(chart)[3], QString("DRUGS: raw score 10, percentile 56, MEDIUM (MEDIUM-HIGH)"));
}

void tst_ProfileChart::readableInGrey() {
  // One scale not scored draws the bands with no bar over them: each band's grey, read in the
  // middle of that band, differs from its neighbours' clearly.
  ScoreState s = FixtureState({20, 20, 20, 20, 20});
  // Ten omissions on scale 3, more than four, leave its row unscored, so no bar covers the bands
  // on that track.
  s.OmitCount[3] = 10;
  const ProfileChart chart = ProfileChartOf(FixtureTexts(), s, QDate(2026, 12, 13));
  // Drawn at twice the natural size, so the layout numbers below are multiplied by scale = 2.
  const QSize size = (ProfileNaturalSize() * 2).toSize();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    PaintProfile(p, QRectF(QPointF(0, 0), QSizeF(size)), chart);
  }
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // Row 3's track, first line of its hatching-free upper part: mean grey across each band.
  auto bandGrey = [&](const ProfileBand& band) {
    const double scale = 2.0;
    // The sample line is at y = (130 + 80 + 2) * 2 = 424 pixels.
    const int y = int((130 + 2 * 40 + 2) * scale);
    // The span starts one percentile past the band's first value, which keeps the boundary between
    // bands out of the mean; for the 40-69 band, x0 = int((172 + 362 * 0.41) * 2) = 640 and x1 =
    // int((172 + 362 * 0.69) * 2) = 843.
    const int x0 = int((172 + 362 * (band.first + 1) / 100.0) * scale),
              x1 = int((172 + 362 * band.last / 100.0) * scale);
    double sum = 0;
    for (int x = x0; x < x1; ++x) sum += qGray(grey.pixel(x, y));
    // Together with the line above, this averages 16 pixel rows, y to y + 15.
    for (int dy = 1; dy < 16; ++dy)
      for (int x = x0; x < x1; ++x) sum += qGray(grey.pixel(x, y + dy));
    return sum / (16.0 * (x1 - x0));
  };
  double previous = bandGrey(chart.bands[0]);
  for (size_t b = 1; b < chart.bands.size(); ++b) {
    const double g = bandGrey(chart.bands[b]);
    // Each band must be more than 12 grey levels darker than the band to its left, so the bands
    // darken steadily from left to right.
    QVERIFY2(previous - g > 12,
             qPrintable(QStringLiteral("band %1: grey %2 after %3").arg(chart.bands[b].name).arg(g).arg(previous)));
    previous = g;
  }
}

void tst_ProfileChart::wholeOnPaperAndScreen_data() {
  QTest::addColumn<QSize>("size");
  // A4 and US Letter printable areas at 300 dpi with the report's margins; the viewer at 1280x1024.
  auto printable = [](QPageSize::PageSizeId id) {
    // The page size in points, less the margin on both sides, is turned into pixels at 300 dpi by
    // multiplying by 300/72.
    const QSizeF points =
        QPageSize(id).size(QPageSize::Point) - QSizeF(2 * kReportMarginPoints, 2 * kReportMarginPoints);
    return (points * 300.0 / 72.0).toSize();
  };
  QTest::newRow("A4") << printable(QPageSize::A4);
  QTest::newRow("US Letter") << printable(QPageSize::Letter);
  QTest::newRow("profile view at 1280x1024") << QSize(760, 520);
}

void tst_ProfileChart::wholeOnPaperAndScreen() {
  // Long names and a long header: everything stays inside the area it is given, and the
  // chart is scaled to it (it reaches the area's right edge or its foot).
  QFETCH(QSize, size);
  // Percentiles at both ends of the range (99 and 0), a 25-character name, and longer scale and
  // range names test the widest text.
  ScoreState s = FixtureState({99, 99, 99, 0, 45});
  s.ReportInfo[kInfoName] = "Wwwwwwwwwwwwwwwwwwwwwwwww";
  ReportTexts texts = FixtureTexts();
  texts.ScaleNames[3] = "ADJUSTMENTSCALE";
  texts.RangeNames[4] = "MAXIMUM RISK";
  const ProfileChart chart = ProfileChartOf(texts, s, QDate(2026, 12, 13));
  const int border = 40;
  // A 40-pixel white border surrounds the given area; any ink in it means something was drawn
  // outside the area.
  QImage image(size + QSize(2 * border, 2 * border), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    PaintProfile(p, QRectF(QPointF(border, border), QSizeF(size)), chart);
  }
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool inside = x >= border && x < border + size.width() && y >= border && y < border + size.height();
      if (!inside && image.pixel(x, y) != qRgb(255, 255, 255))
        QFAIL(qPrintable(QStringLiteral("ink outside the area at %1,%2").arg(x).arg(y)));
    }
  // Returns true at the first non-white pixel among count pixels, starting at from and moving by
  // step.
  auto inkOnLine = [&image](QPoint from, QPoint step, int count) {
    for (int i = 0; i < count; ++i, from += step)
      if (image.pixel(from) != qRgb(255, 255, 255)) return true;
    return false;
  };
  // Scans a column 3 + width/50 pixels in from the area's right edge; for width 760 that is x = 40
  // + 760 - 18 = 782. The row test below does the same for the foot, and the chart must reach at
  // least one of them.
  const bool reachesRight =
      inkOnLine(QPoint(border + size.width() - 3 - size.width() / 50, border), QPoint(0, 1), size.height());
  const bool reachesFoot =
      inkOnLine(QPoint(border, border + size.height() - 3 - size.height() / 50), QPoint(1, 0), size.width());
  QVERIFY(reachesRight || reachesFoot);
}

QTEST_MAIN(tst_ProfileChart)
#include "tst_ProfileChart.moc"
