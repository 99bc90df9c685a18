/*
 * Converts twips to pixels and back at the widget's vertical logical dpi, rounding to the nearest
 * whole.
 */
#include "widgets/Twips.h"

#include <QWidget>
#include <cmath>

namespace voxa {

namespace {
// Without a widget, 96 dpi is assumed.
int Dpi(const QWidget* w) { return w ? w->logicalDpiY() : 96; }
}  // namespace

int TwipsToPixels(int twips, const QWidget* widget) {
  // At 96 dpi, 1440 twips give 96 pixels and 15 twips give 1.
  return static_cast<int>(std::lround(twips * Dpi(widget) / 1440.0));
}

int PixelsToTwips(int pixels, const QWidget* widget) {
  return static_cast<int>(std::lround(pixels * 1440.0 / Dpi(widget)));
}

}  // namespace voxa
