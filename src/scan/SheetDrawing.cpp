/*
 * Paints the answer sheet with a QPainter in page pixels at 100 per inch: the two solid boxes in
 * black, every bubble, box, caption and digit in the dropout colour. Each bubble's position comes
 * from its layout record through BubbleOnPage, so the printed bubbles sit where the readers look
 * for them. DrawAnswerSheet draws the header, the digit columns, the three choice rows and the
 * item sections in turn. BlankSheetImage renders it onto a white image, and WriteBlankSheet saves
 * that image or paints it into a legal PDF.
 */
#include "scan/SheetDrawing.h"

#include <cmath>

#include <QFileInfo>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include "base/ClientRecord.h"
#include "scan/SheetSections.h"

namespace voxa {

namespace SheetDrawing {
namespace {
namespace L = SheetLayout;

QFont SheetFont(int pixels, bool bold = false) {
  QFont f("Liberation Sans");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Callers pass `row` as true for item and choice rows and false for digit columns; kBubbleCentre
// moves from the bubble's corner to its middle.
QPointF Centre(const ScanLocation& l, bool row, int i) {
  return BubbleOnPage(l, row, i) + QPointF(L::kBubbleCentre, L::kBubbleCentre);
}

// The label is centred in a 20-pixel square on the bubble; an empty label leaves the bubble blank,
// as ChoiceRow does because its labels go above.
void Bubble(QPainter& p, QPointF centre, const QString& label) {
  p.setPen(QPen(DropoutColour(), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, L::kBubbleRadius, L::kBubbleRadius);
  if (label.isEmpty()) return;
  p.setFont(SheetFont(11));
  p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, label);
}

// Text is always in the dropout colour, so none of it survives into a prepared scan.
void Text(QPainter& p, const QRectF& rect, int flags, const QString& text, int pixels, bool bold = false) {
  p.setPen(DropoutColour());
  p.setFont(SheetFont(pixels, bold));
  p.drawText(rect, flags, text);
}

// A group of digit columns: caption above, a box per column for the written digit, and the
// bubbles 0 to 9.
void DigitColumns(QPainter& p, const std::vector<ScanLocation>& layout, int first, int count, const QString& caption) {
  // The caption spans the first to the last column, widened 14 pixels on each side, 58 pixels
  // above bubble 0; columns at x 100 and 160 give a box from x 86, 88 pixels wide.
  const QPointF top = Centre(layout[first], false, 0);
  const QPointF last = Centre(layout[first + count - 1], false, 0);
  Text(p, QRectF(top.x() - 14, top.y() - 58, last.x() - top.x() + 28, 16), Qt::AlignCenter, caption, 11, true);
  for (int c = first; c < first + count; ++c) {
    const ScanLocation& l = layout[c];
    const QPointF head = Centre(l, false, 0);
    p.setPen(QPen(DropoutColour(), 1));
    p.setBrush(Qt::NoBrush);
    // The box for the written digit runs from 40 to 16 pixels above bubble 0's centre.
    p.drawRect(QRectF(head.x() - 11, head.y() - 40, 22, 24));
    // Each column has dimY bubbles, labelled from 0 at the top.
    for (int i = 0; i < l.dimY; ++i) Bubble(p, Centre(l, false, i), QString::number(i));
  }
}

void ChoiceRow(QPainter& p, const ScanLocation& l, const QString& caption, const QStringList& labels) {
  const QPointF first = Centre(l, true, 0);
  // The caption is right-aligned in a box that ends 18 pixels left of the first bubble's centre
  // (130 minus 112).
  Text(p, QRectF(first.x() - 130, first.y() - 10, 112, 20), Qt::AlignRight | Qt::AlignVCenter, caption, 11, true);
  for (int i = 0; i < l.dimx; ++i) {
    const QPointF c = Centre(l, true, i);
    Bubble(p, c, {});
    // Each label is the bubble spacing less 4 pixels wide and wraps at word breaks; labels.value
    // returns an empty string past the end of the list.
    const double w = l.dx - 4;
    Text(p, QRectF(c.x() - w / 2, c.y() - 38, w, 26), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
         labels.value(i), 9);
  }
}

// An item: its number, and its bubbles numbered as the answers are keyed in the grid.
void ItemRow(QPainter& p, const ScanLocation& l, int item) {
  const QPointF first = Centre(l, true, 0);
  // The item number ends 14 pixels left of the first bubble's centre.
  Text(p, QRectF(first.x() - 46, first.y() - 10, 32, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(item), 11,
       true);
  for (int i = 0; i < l.dimx; ++i) Bubble(p, Centre(l, true, i), QString::number(i + 1));
}

// The answer captions over the bubbles of an item row that heads a column of a section.
void AnswerCaptions(QPainter& p, const ScanLocation& l, const QStringList& captions) {
  for (int i = 0; i < l.dimx; ++i) {
    const QPointF c = Centre(l, true, i);
    // Captions are at least 28 pixels wide, so closely spaced bubbles still get readable text; a
    // missing caption falls back to the answer number.
    const double w = std::max(l.dx + 4, 28.0);
    Text(p, QRectF(c.x() - w / 2, c.y() - 38, w, 26), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
         captions.value(i, QString::number(i + 1)), 8);
  }
}

// A section of the grid as one block: its label over the first column, the answer captions
// over each column it takes, its items top to bottom.
void Section(QPainter& p, const std::vector<ScanLocation>& layout, int index, const AnswerGrid& section) {
  // Starting at -1 means the first item gets captions whenever its bubble lies right of x 0.
  double columnX = -1;
  bool first = true;
  for (int item : section.items) {
    // Out-of-range items are skipped, and `first` stays set, so the section caption goes over the
    // first valid item.
    if (item < 1 || item > kItemCount) continue;
    // Item n is record kItemFirstRecord + n - 1.
    const ScanLocation& l = layout[L::kItemFirstRecord + item - 1];
    const QPointF bubble = Centre(l, true, 0);
    if (first) {
      Text(p, QRectF(bubble.x() - 46, bubble.y() - 58, 300, 18), Qt::AlignLeft | Qt::AlignVCenter,
           SectionCaption(index, section), 12, true);
      first = false;
    }
    // A new column (the positions come from polar numbers: equal within a pixel).
    if (std::abs(bubble.x() - columnX) > 1) AnswerCaptions(p, l, section.captions);
    columnX = bubble.x();
    ItemRow(p, l, item);
  }
}
}  // namespace

void DrawAnswerSheet(QPainter& p, const std::vector<ScanLocation>& layout, const std::vector<AnswerGrid>& sections) {
  // save and restore leave the caller's pen, font and hints as they were.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int width = L::kPageWidth;

  // The two boxes are the only black on the sheet.
  p.fillRect(L::kAnchorBoxOnPage, Qt::black);
  p.fillRect(L::kReferenceBoxOnPage, Qt::black);
  Text(p, QRectF(0, 30, width, 34), Qt::AlignCenter, "VOXA ANSWER SHEET", 26, true);
  Text(p, QRectF(0, 64, width, 16), Qt::AlignCenter, "VELMORAN screening inventory", 12);
  Text(p, QRectF(80, 118, 60, 20), Qt::AlignLeft | Qt::AlignBottom, "NAME", 12, true);
  p.setPen(QPen(DropoutColour(), 1));
  p.drawLine(QPointF(135, 137), QPointF(740, 137));

  // With fewer records than kRecordCount the indexing below would run past the layout, so only the
  // boxes, header and instructions are drawn.
  if (static_cast<int>(layout.size()) >= L::kRecordCount) {
    DigitColumns(p, layout, L::kIdFirstRecord, L::kIdColumns, "ID NUMBER");
    DigitColumns(p, layout, L::kAgeFirstRecord, L::kAgeColumns, "AGE");
    DigitColumns(p, layout, L::kBirthDateFirstRecord, 2, "MONTH");
    DigitColumns(p, layout, L::kBirthDateFirstRecord + 2, 2, "DAY");
    DigitColumns(p, layout, L::kBirthDateFirstRecord + 4, 2, "YEAR");
    // The date caption spans all six month, day and year columns, 16 pixels above their own
    // captions (74 against 58).
    const QPointF dobLeft = Centre(layout[L::kBirthDateFirstRecord], false, 0);
    const QPointF dobRight = Centre(layout[L::kBirthDateFirstRecord + 5], false, 0);
    Text(p, QRectF(dobLeft.x() - 14, dobLeft.y() - 74, dobRight.x() - dobLeft.x() + 28, 16), Qt::AlignCenter,
         "DATE OF BIRTH", 11, true);

    // mid(1) drops the first entry of each list, so bubble 0 carries the second text.
    ChoiceRow(p, layout[L::kSexRecord], "SEX", ClientCodes::GenderTexts().mid(1));
    ChoiceRow(p, layout[L::kRaceRecord], "ETHNICITY (RACE)", ClientCodes::RaceTexts().mid(1));
    ChoiceRow(p, layout[L::kEducationRecord], "EDUCATION", ClientCodes::EducationTexts().mid(1));

    // Without sections from the entry grid, they are read off the layout.
    const std::vector<AnswerGrid> blocks = sections.empty() ? SectionsFromLayout(layout) : sections;
    for (size_t s = 0; s < blocks.size(); ++s) Section(p, layout, static_cast<int>(s), blocks[s]);
  }
  // The instructions sit near the foot of the 1400-pixel page.
  Text(p, QRectF(60, 1340, width - 120, 36), Qt::AlignCenter | Qt::TextWordWrap,
       "Use a No. 2 pencil. Fill each circle completely and erase changes cleanly. "
       "Make no marks near the two black boxes.",
       12);
  p.restore();
}

QImage BlankSheetImage(const std::vector<ScanLocation>& layout, const std::vector<AnswerGrid>& sections) {
  QImage image(L::kPageWidth, L::kPageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  // 100 dpi divided by 0.0254 is 3937.007, stored as 3937, so the file reports 100 dpi.
  const int dotsPerMeter = qRound(L::kDpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QPainter p(&image);
  DrawAnswerSheet(p, layout, sections);
  return image;
}

Status WriteBlankSheet(const std::vector<ScanLocation>& layout, const std::vector<AnswerGrid>& sections,
                       const QString& path) {
  // The suffix is compared case-insensitively, so "SHEET.PDF" also gives a PDF.
  if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Legal));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At this resolution a painter unit is one page pixel, so the sheet prints at true legal size
    // with no margins.
    writer.setResolution(L::kDpi);
    writer.setTitle("VOXA Answer Sheet");
    writer.setCreator("VOXA");
    QPainter p;
    // begin fails when the file cannot be opened; end fails when writing it does.
    if (!p.begin(&writer)) return MakeError(QStringLiteral("Cannot write the PDF file '%1'").arg(path));
    DrawAnswerSheet(p, layout, sections);
    if (!p.end()) return MakeError(QStringLiteral("Cannot write the PDF file '%1'").arg(path));
    return {};
  }
  QImageWriter writer(path);
  // The suffix is checked against Qt's writable formats first, so a name without a known suffix
  // gets a message naming the accepted ones.
  if (!QImageWriter::supportedImageFormats().contains(QFileInfo(path).suffix().toLower().toLatin1()))
    return MakeError(QStringLiteral("Cannot write '%1': give a name ending in .pdf, .png, .bmp or .pnm").arg(path));
  if (!writer.write(BlankSheetImage(layout, sections)))
    return MakeError(QStringLiteral("Cannot write the image file '%1': %2").arg(path, writer.errorString()));
  return {};
}

}  // namespace SheetDrawing

}  // namespace voxa
