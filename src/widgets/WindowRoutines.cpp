/*
 * Helpers shared by the program's windows: placing a window on its screen, the wait cursor,
 * selecting all text in the focused field, panel colours, bold captions and a drawn focus frame.
 * The functions keep no state of their own and do not call one another, apart from
 * ReserveBoldWidth using SetBold. VoxaDialog calls CenterForm once, on its first show. MouseWait
 * and MouseDefault bracket a long operation.
 */
#include "widgets/WindowRoutines.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace voxa {

void CenterForm(QWidget* window) {
  // A maximized window already fills the screen, so it stays where the window system put it.
  if (!window || window->isMaximized()) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->availableGeometry();
  // frameGeometry includes the title bar and borders; when it is not valid, the client size alone
  // is used.
  QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  // A window larger than the screen (large fonts, a scale factor) is made to fit, so that its
  // menu and help line stay in sight.
  if (size.width() > s.width() || size.height() > s.height()) {
    // The border size, kept so that only the client area shrinks. Example: available 1000x700,
    // frame 1020x760, client 1000x730 gives borders 20x30, and the client becomes 980x670 unless
    // minimumSize is larger.
    const QSize frame = size - window->size();
    window->resize((size.boundedTo(s.size()) - frame).expandedTo(window->minimumSize()));
    // Read back after the resize, because minimumSize can keep the window larger than the screen.
    size = window->size() + frame;
  }
  // Centred, and never placed beyond the available area's top left corner.
  const int x = s.x() + s.width() / 2 - size.width() / 2;
  const int y = s.y() + s.height() / 2 - size.height() / 2;
  window->move(std::max(x, s.x()), std::max(y, s.y()));
}

void MouseWait() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::processEvents();
}

void MouseDefault() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  QCoreApplication::processEvents();
}

void SelectAllText() {
  QWidget* w = QApplication::focusWidget();
  // A combo box counts only when it is editable and so has a line edit; any other focused widget,
  // or none, is left alone.
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->selectAll();
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    t->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    p->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
    s->selectAll();
  else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
    c->lineEdit()->selectAll();
}

void SetPanelColors(QWidget* panel, const QColor& back, const QColor& fore) {
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, back);
  // The default invalid colour leaves the text colour the palette already has.
  if (fore.isValid()) {
    p.setColor(QPalette::WindowText, fore);
  }
  panel->setPalette(p);
  // Without auto-fill, a plain widget does not paint its Window colour.
  panel->setAutoFillBackground(true);
}

void SetBold(QWidget* widget, bool bold) {
  QFont f = widget->font();
  // Skips setFont when the weight already matches, so no font change reaches the widget.
  if (f.bold() == bold) return;
  f.setBold(bold);
  widget->setFont(f);
}

void ReserveBoldWidth(QWidget* widget) {
  // The sizeHint is measured in bold, then the original weight comes back and only the minimum
  // width remains.
  const bool wasBold = widget->font().bold();
  SetBold(widget, true);
  const int width = widget->sizeHint().width();
  SetBold(widget, wasBold);
  widget->setMinimumWidth(width);
}

void Beep() { QApplication::beep(); }

void PaintFocusCue(QPainter& painter, const QWidget* control, const QRect& area) {
  // save and restore hand the caller back its own pen and brush.
  painter.save();
  painter.setPen(QPen(control->palette().color(QPalette::Highlight), 2, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(1, 1, -2, -2));
  painter.restore();
}

}  // namespace voxa
