#include "scoring/ProfileView.h"

#include <QPainter>

#include "printing/ProfilePainter.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// The chart's margin on screen, in pixels.
constexpr int kMargin = 12;
}  // namespace

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
  setObjectName("picProfile");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAccessibleName("Profile chart");
  setAccessibleDescription("The five scales against their risk bands.");
}

void ProfileView::SetChart(const ProfileChart& chart) {
  chart_ = chart;
  setAccessibleDescription(ProfileTextAlternative(chart));
  setToolTip(ProfileTextRows(chart).join('\n'));
  update();
}

QSize ProfileView::minimumSizeHint() const {
  // Small enough to sit in place of the report text; the chart scales down to fit.
  const QSizeF natural = ProfileNaturalSize() * logicalDpiX() / 72.0;
  return QSize(int(natural.width() * 0.85) + 2 * kMargin, int(natural.height() * 0.85) + 2 * kMargin);
}

QSize ProfileView::sizeHint() const {
  const QSizeF natural = ProfileNaturalSize() * logicalDpiX() / 72.0;
  return QSize(int(natural.width()) + 2 * kMargin, int(natural.height()) + 2 * kMargin);
}

void ProfileView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (chart_) PaintProfile(painter, QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin), *chart_);
  // Where the keyboard is: the view itself shows it.
  if (hasFocus()) PaintFocusCue(painter, this, rect());
}

}  // namespace voxa
