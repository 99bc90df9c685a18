#pragma once
// Layout distances are given in twips (1440 to the inch): 15 twips are one pixel at 96 dpi.
class QWidget;

namespace voxa {

int TwipsToPixels(int twips, const QWidget* widget);
int PixelsToTwips(int pixels, const QWidget* widget);

}  // namespace voxa
