/*
 * Lays out the profile chart in a fixed design space of points and maps it onto any paint area
 * through Canvas, which scales coordinates, pen widths and font sizes together. PaintProfile draws
 * top to bottom: the header, the column heads, one row per scale (its band track and then a bar or
 * a note), the percentile axis right under the last track, and the legend. Band fills and
 * hatchings are taken from kBandStyles by band index, so chart.bands must come in axis order.
 * Percentiles map linearly onto the track, each owning one hundredth of its width.
 */
#include "printing/ProfilePainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "printing/ReportPainter.h"

namespace voxa {

namespace {

// The layout, in points at the natural scale. 540 points fit the printable width of A4 and
// of US Letter with the report's margins.
constexpr double kWidth = 540;
constexpr double kHeight = 410;
// The track is 362 points wide, so each percentile step is 3.62 points.
constexpr double kTrackLeft = 172;
constexpr double kTrackRight = 534;
constexpr double kRowTop = 130;
// Rows start 40 points apart and a track is 26 high, leaving 14 points for the row's second text
// line and the gap.
constexpr double kRowPitch = 40;
constexpr double kTrackHeight = 26;
constexpr double kBarHeight = 10;

// Light fills that stay apart in grey as well, each with its own hatching.
struct BandStyle {
  QColor fill;
  enum Hatch { None, Dots, Diagonal, Cross } hatch;
};
// Indexed by band position: low, medium, high, maximum.
constexpr std::array<BandStyle, 4> kBandStyles{{
    {QColor(0xdd, 0xf1, 0xd6), BandStyle::None},
    {QColor(0xf2, 0xd6, 0x72), BandStyle::Dots},
    {QColor(0xe8, 0x9c, 0x55), BandStyle::Diagonal},
    {QColor(0xcc, 0x6e, 0x6e), BandStyle::Cross},
}};
const QColor kHatchColour(0x50, 0x50, 0x50);
const QColor kBarColour(0x10, 0x10, 0x10);

class Canvas {
 public:
  Canvas(QPainter& p, const QRectF& area) : p_(p) {
    // One scale for both directions keeps the proportions. For example, an area of 1080 by 1640
    // gives min(2, 4) = 2, and the chart is centred across but kept at the top.
    scale_ = std::min(area.width() / kWidth, area.height() / kHeight);
    origin_ = QPointF(area.left() + (area.width() - kWidth * scale_) / 2, area.top());
    // A 10-point design font on a 1200 dpi device (16.67 pixels per point) at a scale of 16.67 is
    // set at 10 points. Without a device, one point is taken as one pixel.
    const QPaintDevice* device = p.device();
    // Device pixels per point: fonts are sized in points and the device turns them into pixels.
    pointsPerDesign_ = scale_ / (device ? device->logicalDpiY() / 72.0 : 1.0);
  }

  QPointF At(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }
  QRectF Rect(double x, double y, double w, double h) const { return QRectF(At(x, y), QSizeF(w * scale_, h * scale_)); }
  double Len(double d) const { return d * scale_; }

  QFont Font(double points, bool bold = false) const {
    QFont f = ReportFont();
    // The half-point floor keeps a tiny area from producing a zero or negative font size.
    f.setPointSizeF(std::max(0.5, points * pointsPerDesign_));
    f.setBold(bold);
    return f;
  }

  // Text in a box; shrunk (down to 60 %) so that it fits, wrapped when `wrap`.
  void Text(const QRectF& designBox, int flags, const QString& text, double points, bool bold = false) {
    const QRectF box = Rect(designBox.x(), designBox.y(), designBox.width(), designBox.height());
    // Steps down by a quarter point until the bounding rect fits, with half a pixel of slack. A
    // 10-point text tries 10, 9.75 and so on down to 6.
    for (double size = points; size >= points * 0.6; size -= 0.25) {
      const QFont f = Font(size, bold);
      const QRectF needed = QFontMetricsF(f, p_.device()).boundingRect(box, flags, text);
      if (needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5) {
        p_.setFont(f);
        p_.drawText(box, flags, text);
        return;
      }
    }
    // When no size fits, the text is drawn at 60 % anyway and may spill past the box.
    p_.setFont(Font(points * 0.6, bold));
    p_.drawText(box, flags, text);
  }

  QPen Pen(const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) const {
    QPen pen(c, Len(width), style);
    // Flat caps end a line exactly at its end points, so band borders and ticks do not overshoot
    // the track.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
  }

  QPainter& p() { return p_; }

 private:
  QPainter& p_;
  double scale_ = 1;
  double pointsPerDesign_ = 1;
  QPointF origin_;
};

// Percentile 0 maps to 172, 50 to 353 and 100 to 534.
double AxisX(double percentile) { return kTrackLeft + (kTrackRight - kTrackLeft) * percentile / 100.0; }

void Hatch(Canvas& c, const QRectF& designBox, BandStyle::Hatch hatch) {
  if (hatch == BandStyle::None) return;
  QPainter& p = c.p();
  p.save();
  // Hatch lines start and end outside the box; the clip keeps them inside it.
  p.setClipRect(c.Rect(designBox.x(), designBox.y(), designBox.width(), designBox.height()));
  p.setPen(c.Pen(kHatchColour, 0.6));
  const double step = 5;
  if (hatch == BandStyle::Dots) {
    p.setBrush(kHatchColour);
    p.setPen(Qt::NoPen);
    // Dots lie on a 5-point grid offset by half a step, so a dot of radius 0.7 never touches the
    // edge.
    for (double y = designBox.top() + step / 2; y < designBox.bottom(); y += step)
      for (double x = designBox.left() + step / 2; x < designBox.right(); x += step)
        p.drawEllipse(c.At(x, y), c.Len(0.7), c.Len(0.7));
  } else {
    const double h = designBox.height();
    // Each line rises h over a run of h. Starting h left of the box and ending h past its right
    // edge covers every corner, for both slopes.
    for (double x = designBox.left() - h; x < designBox.right() + h; x += step) {
      p.drawLine(c.At(x, designBox.bottom()), c.At(x + h, designBox.top()));
      if (hatch == BandStyle::Cross) p.drawLine(c.At(x, designBox.top()), c.At(x + h, designBox.bottom()));
    }
  }
  p.restore();
}

void Track(Canvas& c, const ProfileChart& chart, double top) {
  QPainter& p = c.p();
  for (size_t b = 0; b < chart.bands.size(); ++b) {
    const ProfileBand& band = chart.bands[b];
    // A band spans from its first percentile up to and including its last. A band of 0 to 24 spans
    // from 172 to AxisX(25) = 262.5.
    const QRectF box(AxisX(band.first), top, AxisX(band.last + 1) - AxisX(band.first), kTrackHeight);
    p.fillRect(c.Rect(box.x(), box.y(), box.width(), box.height()), kBandStyles[b].fill);
    Hatch(c, box, kBandStyles[b].hatch);
  }
  // The outline, borders and split lines come after all fills, so no hatching covers them.
  p.setBrush(Qt::NoBrush);
  p.setPen(c.Pen(Qt::black, 0.8));
  p.drawRect(c.Rect(kTrackLeft, top, kTrackRight - kTrackLeft, kTrackHeight));
  for (size_t b = 1; b < chart.bands.size(); ++b)
    p.drawLine(c.At(AxisX(chart.bands[b].first), top), c.At(AxisX(chart.bands[b].first), top + kTrackHeight));
  p.setPen(c.Pen(Qt::black, 0.8, Qt::DashLine));
  // The split lines are dashed, to tell them from the solid band borders.
  for (int split : chart.splits) p.drawLine(c.At(AxisX(split), top), c.At(AxisX(split), top + kTrackHeight));
}

// A note on a white ground in the middle of the track (no bar).
void TrackNote(Canvas& c, double top, const QString& text) {
  // The box is inset 20 points at each side and 6 at top and bottom, leaving 14 points of height
  // for the note.
  const QRectF box(kTrackLeft + 20, top + 6, kTrackRight - kTrackLeft - 40, kTrackHeight - 12);
  c.p().fillRect(c.Rect(box.x(), box.y(), box.width(), box.height()), Qt::white);
  c.p().setPen(Qt::black);
  c.Text(box, Qt::AlignCenter, text, 8.5);
}

void Bar(Canvas& c, double top, int percentile) {
  // Percentile p reaches the end of its own step of the axis: 0 shows as a stub, 99 fills it.
  const double right = AxisX(std::clamp(percentile, 0, 99) + 1);
  // Percentile 45 ends at AxisX(46) = 338.52. The 10-point bar is centred in the 26-point track, 8
  // points below its top.
  const QRectF bar = c.Rect(kTrackLeft, top + (kTrackHeight - kBarHeight) / 2, right - kTrackLeft, kBarHeight);
  QPainter& p = c.p();
  // The white outline sets the dark bar off from the band fills and hatching behind it.
  p.setPen(c.Pen(Qt::white, 1.6));
  p.setBrush(kBarColour);
  p.drawRect(bar);
  p.setBrush(Qt::NoBrush);
}

void Header(Canvas& c, const ProfileChart& chart) {
  c.p().setPen(Qt::black);
  c.Text(QRectF(0, 0, kWidth, 22), Qt::AlignHCenter | Qt::AlignTop, kProfileTitle, 15, true);
  // Details are in a left column from x 0, dates in a right column from x 300.
  const double left = 0, right = 300;
  c.Text(QRectF(left, 30, 290, 14), Qt::AlignLeft | Qt::AlignVCenter, "NAME: " + chart.name, 10);
  c.Text(QRectF(left, 45, 290, 14), Qt::AlignLeft | Qt::AlignVCenter, "ID#: " + chart.id, 10);
  c.Text(QRectF(left, 60, 290, 14), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("AGE: %1   SEX: %2").arg(chart.age, chart.sex), 10);
  c.Text(QRectF(right, 30, kWidth - right, 14), Qt::AlignLeft | Qt::AlignVCenter, "TEST DATE  : " + chart.testDate, 10);
  c.Text(QRectF(right, 45, kWidth - right, 14), Qt::AlignLeft | Qt::AlignVCenter, "REPORT DATE: " + chart.reportDate,
         10);
  QPainter& p = c.p();
  p.setPen(c.Pen(Qt::black, 0.8));
  p.drawLine(c.At(0, 80), c.At(kWidth, 80));
  p.setPen(Qt::black);
  // Only one status line is drawn; invalid takes precedence over inaccurate.
  if (chart.invalid)
    c.Text(QRectF(0, 84, kWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("%1: %2").arg(kInvalidTestText, kInvalidProfileText), 10, true);
  else if (chart.inaccurate)
    c.Text(QRectF(0, 84, kWidth, 16), Qt::AlignLeft | Qt::AlignVCenter, kInaccurateText, 10, true);
}

void ColumnHeads(Canvas& c, const ProfileChart& chart) {
  c.p().setPen(Qt::black);
  // The heads fill the 24 points above the first track. Their boxes end at 126, 4 points above it.
  const double y = kRowTop - 24;
  c.Text(QRectF(0, y, 100, 20), Qt::AlignLeft | Qt::AlignBottom, "SCALE", 8.5, true);
  c.Text(QRectF(100, y, 32, 20), Qt::AlignRight | Qt::AlignBottom, "RAW", 8.5, true);
  c.Text(QRectF(132, y, 36, 20), Qt::AlignRight | Qt::AlignBottom, "%ILE", 8.5, true);
  for (const ProfileBand& band : chart.bands) {
    const double x = AxisX(band.first), w = AxisX(band.last + 1) - x;
    // Band names wrap within their band's width, less a point at each side.
    c.Text(QRectF(x + 1, y, w - 2, 22), Qt::AlignCenter | Qt::TextWordWrap, band.name, 8, true);
  }
}

void Row(Canvas& c, const ProfileChart& chart, const ProfileRow& row, double top) {
  QPainter& p = c.p();
  p.setPen(Qt::black);
  c.Text(QRectF(0, top, 100, 14), Qt::AlignLeft | Qt::AlignVCenter, row.name, 10, true);
  Track(c, chart, top);
  p.setPen(Qt::black);
  // An invalid test gives every row the same note and no numbers, whether or not the row was
  // scored.
  if (chart.invalid) {
    TrackNote(c, top, "not reported");
    return;
  }
  if (!row.scored) {
    // The asterisks fill the raw and percentile columns together (100 to 168) in place of numbers.
    c.Text(QRectF(100, top, 68, 14), Qt::AlignRight | Qt::AlignVCenter, "**", 10);
    c.Text(QRectF(0, top + 14, 170, 12), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("%1 items omitted").arg(row.omitted), 7.5);
    TrackNote(c, top, kNotScoredText);
    return;
  }
  c.Text(QRectF(100, top, 32, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(row.rawScore), 10);
  c.Text(QRectF(132, top, 36, 14), Qt::AlignRight | Qt::AlignVCenter,
         QString::number(row.percentile) + (chart.inaccurate ? "*" : ""), 10, true);
  // The section name goes on the second line, under the scale name.
  c.Text(QRectF(0, top + 14, 170, 12), Qt::AlignLeft | Qt::AlignVCenter, row.sectionName, 7.5);
  Bar(c, top, row.percentile);
}

void Axis(Canvas& c, const ProfileChart& chart, double top) {
  QPainter& p = c.p();
  // The ends 0 and 99 are always labelled. Band starts above 0 and the split points are added, and
  // sorting puts the labels in axis order.
  QList<int> ticks{0, 99};
  for (const ProfileBand& band : chart.bands)
    if (band.first > 0) ticks << band.first;
  for (int split : chart.splits) ticks << split;
  std::sort(ticks.begin(), ticks.end());
  p.setPen(c.Pen(Qt::black, 0.8));
  for (int t : ticks) {
    // A tick stands at the start of its percentile's step; 99 at the end of the axis.
    const double x = AxisX(t == 99 ? 100 : t);
    p.drawLine(c.At(x, top), c.At(x, top + 4));
  }
  p.setPen(Qt::black);
  for (int t : ticks) {
    const double x = AxisX(t == 99 ? 100 : t);
    // Each label is 20 points wide and centred on its tick.
    c.Text(QRectF(x - 10, top + 4, 20, 10), Qt::AlignHCenter | Qt::AlignTop, QString::number(t), 7);
  }
  c.Text(QRectF(kTrackLeft, top + 15, kTrackRight - kTrackLeft, 12), Qt::AlignCenter, "PERCENTILE SCORES", 8, true);
}

void Legend(Canvas& c, const ProfileChart& chart, double top) {
  QPainter& p = c.p();
  for (size_t b = 0; b < chart.bands.size(); ++b) {
    // Two columns 270 points apart and two rows 18 apart: band 0 is at (1, top), 1 at (271, top),
    // 2 at (1, top + 18) and 3 at (271, top + 18).
    const double x = 1 + (b % 2) * 270.0, y = top + (b / 2) * 18.0;
    const QRectF swatch(x, y + 2, 22, 12);
    p.fillRect(c.Rect(swatch.x(), swatch.y(), swatch.width(), swatch.height()), kBandStyles[b].fill);
    Hatch(c, swatch, kBandStyles[b].hatch);
    p.setPen(c.Pen(Qt::black, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(c.Rect(swatch.x(), swatch.y(), swatch.width(), swatch.height()));
    p.setPen(Qt::black);
    c.Text(QRectF(x + 28, y, 240, 16), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("%1: percentile %2-%3")
               .arg(chart.bands[b].name)
               .arg(chart.bands[b].first)
               .arg(chart.bands[b].last),
           8.5);
  }
  // The split key goes below both legend rows; the two dashed strokes mirror the track's split
  // lines.
  const double y = top + 40;
  p.setPen(c.Pen(Qt::black, 0.8, Qt::DashLine));
  p.drawLine(c.At(6, y + 2), c.At(6, y + 14));
  p.drawLine(c.At(16, y + 2), c.At(16, y + 14));
  p.setPen(Qt::black);
  // splits[0] divides the medium band and splits[1] the maximum band. Each split is the first
  // percentile of the HIGH half, so the LOW half ends one below it: a medium band of 25 to 74
  // split at 50 gives 25 to 49 and 50 to 74.
  const ProfileBand& medium = chart.bands[1];
  const ProfileBand& maximum = chart.bands[3];
  c.Text(QRectF(28, y, kWidth - 28, 16), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Split: MEDIUM-LOW %1-%2, MEDIUM-HIGH %3-%4; MAXIMUM-LOW %5-%6, MAXIMUM-HIGH %7-%8")
             .arg(medium.first)
             .arg(chart.splits[0] - 1)
             .arg(chart.splits[0])
             .arg(medium.last)
             .arg(maximum.first)
             .arg(chart.splits[1] - 1)
             .arg(chart.splits[1])
             .arg(maximum.last),
         8);
}

}  // namespace

// This is the design space that every layout constant in this file is expressed in.
QSizeF ProfileNaturalSize() { return {kWidth, kHeight}; }

void PaintProfile(QPainter& painter, const QRectF& area, const ProfileChart& chart) {
  painter.save();
  // save and restore keep the hints, pens, brushes and fonts set while drawing from reaching the
  // caller's painter.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c(painter, area);
  Header(c, chart);
  ColumnHeads(c, chart);
  for (int i = 0; i < kProfileRows; ++i) Row(c, chart, chart.rows[i], kRowTop + i * kRowPitch);
  // The axis sits right under the last track, at 130 + 4 × 40 + 26 = 316. The legend starts at
  // 352, and its split line's text ends at 408, inside the 410 height.
  const double axisTop = kRowTop + (kProfileRows - 1) * kRowPitch + kTrackHeight;
  Axis(c, chart, axisTop);
  Legend(c, chart, axisTop + 36);
  painter.restore();
}

}  // namespace voxa
