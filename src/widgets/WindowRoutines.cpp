#include "widgets/WindowRoutines.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace voxa {

void CenterForm(QWidget* window) {
  if (!window || window->isMaximized()) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->availableGeometry();
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(s.x() + s.width() / 2 - size.width() / 2, s.y() + s.height() / 2 - size.height() / 2);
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
  if (fore.isValid()) {
    p.setColor(QPalette::WindowText, fore);
  }
  panel->setPalette(p);
  panel->setAutoFillBackground(true);
}

void SetBold(QWidget* widget, bool bold) {
  QFont f = widget->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  widget->setFont(f);
}

void ReserveBoldWidth(QWidget* widget) {
  const bool wasBold = widget->font().bold();
  SetBold(widget, true);
  const int width = widget->sizeHint().width();
  SetBold(widget, wasBold);
  widget->setMinimumWidth(width);
}

void Beep() { QApplication::beep(); }

}  // namespace voxa
