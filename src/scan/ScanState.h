#pragma once
// What one sheet read shares between the locators and the readers: the mark image, the sheet
// geometry found on it, the dark count of the last box test and the multiple-mark record.
#include <functional>

#include "scan/MarkImage.h"
#include "scan/MultiMarks.h"
#include "scan/SheetGeometry.h"

namespace voxa {

struct ScanState {
  ScanState() = default;
  explicit ScanState(const QImage& prepared) : image(prepared) {}

  MarkImage image;
  PolarPoint AnchorBox;     // image coordinates
  PolarPoint ReferenceBox;  // relative to the anchor
  float SheetAngle = 0;     // degrees, the direction from the anchor to the reference box
  int DarkCount = 0;        // dark pixels of the last BoxFilled
  MultiMarkRecord marks;
  // Keeps the calling window painted during a long read (before the reference search and
  // before items 30, 60 and 90); empty when nobody is watching.
  std::function<void()> repaint;

  void Repaint() const {
    if (repaint) repaint();
  }
};

}  // namespace voxa
