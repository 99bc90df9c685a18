/*
 * Turns a client's answers into bubble marks and paints them, together with the printed sheet,
 * into synthetic page images. MarksFor maps Answers onto (layout record, bubble) marks. DrawMarks
 * finds each bubble through the layout and paints a slightly jittered pencil ellipse.
 * DrawFilledSheet draws the sheet turned and shifted, adds the marks, then optional noise and grey
 * conversion, while FillIn only adds marks to an existing upright page. One QRandomGenerator,
 * seeded from the caller, drives first the jitter and then the noise, so equal inputs and seed
 * give an equal image.
 */
#include "FilledSheet.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

#include "scan/SheetDrawing.h"

namespace voxa {

namespace SheetGen {
namespace {
namespace L = SheetLayout;

// Column c of the field is record firstRecord + c, and the digit itself is the bubble. Non-digits
// such as N leave their column unmarked, and characters past `columns` are ignored. For example,
// "7N3" at record 40 marks {40,7} and {42,3}.
void AddDigits(std::vector<Mark>& marks, int firstRecord, int columns, const QString& digits) {
  for (int c = 0; c < columns && c < digits.size(); ++c)
    if (digits[c].isDigit()) marks.push_back({firstRecord + c, digits[c].digitValue()});
}

void DrawMark(QPainter& p, QPointF centre, MarkStyle style, QRandomGenerator& random) {
  // Returns a uniform value in [-amount, amount).
  const auto jitter = [&](double amount) { return (random.generateDouble() * 2 - 1) * amount; };
  centre += QPointF(jitter(0.8), jitter(0.8));
  // Partial replaces the radius with a fixed 4.5 and drops the jitter. The other styles differ
  // only in the grey of the pencil.
  double radius = 10.5 + jitter(0.5);
  QColor pencil(70, 70, 76);
  switch (style) {
    case MarkStyle::Full:
      break;
    case MarkStyle::Faint:
      pencil = QColor(118, 118, 124);
      break;
    case MarkStyle::Partial:
      radius = 4.5;
      break;
    case MarkStyle::Erased:
      pencil = QColor(196, 196, 200);
      break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(pencil);
  // The vertical radius is 0.92 ± 0.05 of the horizontal one, so every mark is a slightly
  // flattened oval.
  p.drawEllipse(centre, radius, radius * (0.92 + jitter(0.05)));
}

// Sensor noise on every channel and a few dark specks of dust.
void AddNoise(QImage& image, QRandomGenerator& random) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // A single 32-bit draw per pixel: its low nine bits make the noise, and the next fourteen
      // decide whether the pixel becomes a speck.
      const quint32 bits = random.generate();
      // A sum of three small uniform numbers: roughly normal, -9..+9.
      const int n = static_cast<int>((bits & 7) + ((bits >> 3) & 7) + ((bits >> 6) & 7)) - 10;
      const auto shift = [&](int v) { return std::clamp(v + n, 0, 255); };
      QRgb px = line[x];
      if (((bits >> 9) & 16383) == 0) px = qRgb(60, 60, 60);  // about one pixel in 16000
      // The same n is added to all three channels, so the noise lightens or darkens a pixel
      // without tinting it. A speck gets the noise as well.
      line[x] = qRgb(shift(qRed(px)), shift(qGreen(px)), shift(qBlue(px)));
    }
  }
}
}  // namespace

std::vector<Mark> MarksFor(const Answers& a) {
  std::vector<Mark> marks;
  // Choice fields are 1-based with 0 meaning none, so the bubble is value - 1. For example, sex 2
  // marks bubble 1 of kSexRecord.
  if (a.sex > 0) marks.push_back({L::kSexRecord, a.sex - 1});
  if (a.race > 0) marks.push_back({L::kRaceRecord, a.race - 1});
  if (a.education > 0) marks.push_back({L::kEducationRecord, a.education - 1});
  AddDigits(marks, L::kIdFirstRecord, L::kIdColumns, a.id);
  AddDigits(marks, L::kAgeFirstRecord, L::kAgeColumns, a.age);
  // There is one character per item. A code of 0, or a non-digit (digitValue -1), leaves the item
  // blank, and code k marks bubble k - 1.
  for (int i = 0; i < kItemCount && i < a.responses.size(); ++i) {
    const int code = a.responses[i].digitValue();
    if (code > 0) marks.push_back({L::kItemFirstRecord + i, code - 1});
  }
  AddDigits(marks, L::kBirthDateFirstRecord, L::kBirthDateColumns, a.dob);
  return marks;
}

static void DrawMarks(QPainter& p, const std::vector<ScanLocation>& layout, const std::vector<Mark>& marks,
                      QRandomGenerator& random) {
  for (const Mark& m : marks) {
    // A record outside the layout is skipped without error, so a bad record number draws nothing.
    if (m.record < 0 || m.record >= static_cast<int>(layout.size())) continue;
    const ScanLocation& l = layout[m.record];
    // kBubbleCentre is added on both axes to move from the position BubbleOnPage returns to the
    // centre that DrawMark paints around.
    const QPointF centre =
        BubbleOnPage(l, L::IsRowRecord(m.record), m.bubble) + QPointF(L::kBubbleCentre, L::kBubbleCentre);
    DrawMark(p, centre, m.style, random);
  }
}

void FillIn(QImage& page, const std::vector<ScanLocation>& layout, const std::vector<Mark>& marks, quint32 seed) {
  QRandomGenerator random(seed);
  QPainter p(&page);
  p.setRenderHint(QPainter::Antialiasing);
  // The page width sets the scale. A page twice kPageWidth wide draws everything at twice the
  // layout size, with no turn or shift.
  const double scale = static_cast<double>(page.width()) / L::kPageWidth;
  p.scale(scale, scale);
  DrawMarks(p, layout, marks, random);
}

QImage DrawFilledSheet(const std::vector<ScanLocation>& layout, const std::vector<Mark>& marks,
                       const ScanSettings& scan, const std::vector<AnswerGrid>& sections) {
  // Layout units are pixels at L::kDpi. A scan.dpi equal to kDpi keeps the layout size, and twice
  // it doubles both sides.
  const double scale = static_cast<double>(scan.dpi) / L::kDpi;
  QImage image(qRound(L::kPageWidth * scale), qRound(L::kPageHeight * scale), QImage::Format_RGB32);
  image.fill(qRgb(252, 251, 247));
  // Converts inches to metres: 100 dpi gives 3937 dots per metre.
  const int dotsPerMeter = qRound(scan.dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // On a blank page nothing is drawn, so this generator feeds only the noise.
  QRandomGenerator random(scan.seed);
  if (!scan.blankPage) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Translating by offset + pivot, rotating, then translating back by the pivot turns the sheet
    // about the anchor box centre and lands it shifted by offset. The offset is in layout units
    // because the scale is applied first.
    const QPointF pivot = QRectF(L::kAnchorBoxOnPage).center();
    p.translate(scan.offset + pivot);
    p.rotate(scan.angle);
    p.translate(-pivot);
    SheetDrawing::DrawAnswerSheet(p, layout, sections);
    DrawMarks(p, layout, marks, random);
  }
  // The painter has already ended with its block, so writing scan lines directly here does not
  // clash with it. Noise is added in colour, before any grey conversion.
  if (scan.noise) AddNoise(image, random);
  return scan.grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

QImage PageOfText() {
  QImage page(L::kPageWidth, L::kPageHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter p(&page);
  QFont font("Liberation Sans");
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  // Rows are 18 pixels apart, from y = 20 down to within 10 pixels of the bottom edge.
  for (int y = 20; y < L::kPageHeight - 10; y += 18)
    p.drawText(8, y, "WWM Dear parents, the meeting moves to Thursday at 7 pm in the main hall. MMWW ### WWWWWWW");
  return page;
}

QString RandomResponses(quint32 seed) {
  QRandomGenerator random(seed);
  QString codes;
  for (int item = 1; item <= kItemCount; ++item)
    codes += QString::number(1 + random.bounded(item <= kLastTrueFalseItem ? 2 : 4));
  return codes;
}

Answers SampleAnswers(const QString& responses) {
  Answers a;
  a.sex = 2;
  a.race = 3;
  a.education = 5;
  a.id = "12345678901";
  a.age = "77";
  a.dob = "041511";
  a.responses = responses;
  return a;
}

}  // namespace SheetGen
}  // namespace voxa
