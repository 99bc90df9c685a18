#pragma once
// Small routines every window uses.
#include <QColor>

class QPainter;
class QRect;
class QWidget;

namespace voxa {

// Colours of the highlight convention: blue panels, cyan behind the focused button.
inline const QColor kPanelBlue{0, 0, 255};
inline const QColor kFocusCyan{0, 255, 255};

void CenterForm(QWidget* window);
// The hourglass for a long operation, letting pending window events run.
void MouseWait();
void MouseDefault();
// Selects the whole text of the focused control, when it has text to select.
void SelectAllText();
// Sets the background of a panel (auto-filled) and optionally its text colour.
void SetPanelColors(QWidget* panel, const QColor& back, const QColor& fore = QColor());
void SetBold(QWidget* widget, bool bold);
// Gives a control that turns bold on focus the width of its bold caption from the start, so
// that focusing it never moves the controls beside it.
void ReserveBoldWidth(QWidget* widget);
void Beep();
// For a control that draws its own face (a chart, a read-only text): a dotted frame inside
// `area` in the highlight colour, so the user sees where the keyboard is.
void PaintFocusCue(QPainter& painter, const QWidget* control, const QRect& area);

}  // namespace voxa
