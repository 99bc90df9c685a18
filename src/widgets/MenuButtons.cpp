#include "widgets/MenuButtons.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "widgets/Accessible.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

MsgPanel::MsgPanel(QWidget* parent) : QLabel(parent) {
  setObjectName("MsgPanel");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMinimumHeight(24);
  setIndent(6);
  InstallSpokenConventions();
  // A long help line (the Spanish ones are) wraps rather than being cut at the window's edge.
  setWordWrap(true);
}

void MsgPanel::setText(const QString& text) {
  // QLabel announces a new text to screen readers as the status line's new name.
  QLabel::setText(text);
  // A help line shown while a control of this window has the focus is that control's help.
  QWidget* focused = QApplication::focusWidget();
  if (!text.isEmpty() && focused && focused->window() == window()) SetSpokenHelp(focused, text);
}

MenuButtons::MenuButtons(QWidget* window, MsgPanel* msgPanel) : QObject(window), window_(window), msgPanel_(msgPanel) {}

QFrame* MenuButtons::Add(const QString& caption, const QString& help) {
  const int index = static_cast<int>(items_.size());
  auto* panel = new QFrame(window_);
  panel->setObjectName(QStringLiteral("sspMenuChoice_%1").arg(index));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* button = new QPushButton(caption, panel);
  button->setObjectName(QStringLiteral("cmdMenuChoice_%1").arg(index));
  // Enter is ours: a dialog must not treat any button as its default.
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setMinimumHeight(32);
  // The highlighted caption is bold: its width is kept from the start, so it is never cut and
  // nothing moves when the highlight moves.
  ReserveBoldWidth(button);
  layout->addWidget(button);
  SetPanelColors(panel, kPanelBlue);
  SetSpokenText(button, caption, help);
  button->installEventFilter(this);
  connect(button, &QPushButton::clicked, this, [this, index] { emit Chosen(index); });
  items_.push_back({panel, button, help});
  return panel;
}

void MenuButtons::SetCaption(int index, const QString& caption) {
  QPushButton* button = Button(index);
  button->setText(caption);
  SetSpokenText(button, caption);
  button->setMinimumWidth(0);
  ReserveBoldWidth(button);
}

void MenuButtons::SetHelp(int index, const QString& help) {
  items_.at(index).help = help;
  SetSpokenHelp(Button(index), help);
}

void MenuButtons::SetSpokenCaption(int index, const QString& caption) { SetSpokenText(Button(index), caption); }

int MenuButtons::IndexOf(QObject* button) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].button == button) return static_cast<int>(i);
  return -1;
}

void MenuButtons::ClearMenuHighlight() {
  for (const Item& item : items_) {
    SetPanelColors(item.panel, kPanelBlue);
    SetBold(item.button, false);
  }
}

void MenuButtons::ClearMenuHighlightUnlessFocused() {
  for (const Item& item : items_)
    if (item.button->hasFocus()) return;
  ClearMenuHighlight();
}

void MenuButtons::HighlightMenuChoice(int index) {
  ClearMenuHighlight();
  SetPanelColors(items_.at(index).panel, kFocusCyan);
  SetBold(items_.at(index).button, true);
}

bool MoveFocusByArrow(QWidget* from, int key) {
  QWidget* target = nullptr;
  if (key == Qt::Key_Down || key == Qt::Key_Right)
    target = from->nextInFocusChain();
  else if (key == Qt::Key_Up || key == Qt::Key_Left)
    target = from->previousInFocusChain();
  else
    return false;
  // Walk the chain to the next control that takes focus from the keyboard.
  QWidget* start = from;
  while (target && target != start) {
    if (target->isVisibleTo(from->window()) && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus) &&
        target->window() == from->window())
      break;
    target =
        (key == Qt::Key_Down || key == Qt::Key_Right) ? target->nextInFocusChain() : target->previousInFocusChain();
  }
  if (!target || target == start) return false;
  target->setFocus((key == Qt::Key_Down || key == Qt::Key_Right) ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool MenuButtons::eventFilter(QObject* watched, QEvent* event) {
  const int index = IndexOf(watched);
  if (index < 0) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      HighlightMenuChoice(index);
      if (msgPanel_) msgPanel_->setText(items_[index].help);
      emit Focused(index);
      return false;
    case QEvent::FocusOut:
      ClearMenuHighlight();
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
          return false;  // Space presses the button; Tab moves on; Escape is the window's
        case Qt::Key_Return:
        case Qt::Key_Enter:
          if (!key->isAutoRepeat()) emit Chosen(index);
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
          MoveFocusByArrow(static_cast<QWidget*>(watched), key->key());
          return true;
        default:
          return true;
      }
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      return key->key() != Qt::Key_Space;
    }
    default:
      return false;
  }
}

}  // namespace voxa
