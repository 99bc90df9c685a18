#pragma once
// Small routines every window uses.
#include <QColor>

class QWidget;

namespace voxa {

// Colours of the highlight convention (given as the old &HBBGGRR values).
inline const QColor kPanelBlue{0, 0, 255};    // &HFF0000
inline const QColor kFocusCyan{0, 255, 255};  // &HFFFF00

void CenterForm(QWidget* window);
// The hourglass for a long operation, letting pending window events run.
void MouseWait();
void MouseDefault();
// Selects the whole text of the focused control, when it has text to select.
void SelectAllText();
// Sets the background of a panel (auto-filled) and optionally its text colour.
void SetPanelColors(QWidget* panel, const QColor& back, const QColor& fore = QColor());
void SetBold(QWidget* widget, bool bold);
void Beep();

}  // namespace voxa
