#include "widgets/VoxaDialog.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

#include "widgets/Accessible.h"
#include "widgets/Twips.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

VoxaDialog::VoxaDialog(UiContext& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  InstallSpokenConventions();
  // A window shortcut, so that no focused control (menu buttons swallow keys, lists and
  // tab bars have their own) decides whether Escape works.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (escapeCloses_) reject();
  });
}

bool VoxaDialog::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) Activate();
  return handled;
}

void VoxaDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!centred_) {
    centred_ = true;
    CenterForm(this);
  }
}

CenteringArea::CenteringArea(QWidget* frame, int extraTwips, QWidget* parent)
    : QWidget(parent), frame_(frame), extraTwips_(extraTwips) {
  frame_->setParent(this);
}

QSize CenteringArea::sizeHint() const { return frame_->sizeHint() + QSize(40, 40 + TwipsToPixels(extraTwips_, this)); }

QSize CenteringArea::minimumSizeHint() const { return frame_->minimumSizeHint(); }

void CenteringArea::Recenter() {
  const QSize fs = frame_->sizeHint().expandedTo(frame_->minimumSizeHint()).boundedTo(size());
  frame_->resize(fs);
  const int top = height() / 2 - (fs.height() + TwipsToPixels(extraTwips_, this)) / 2;
  frame_->move(width() / 2 - fs.width() / 2, std::max(0, top));
}

void CenteringArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Recenter();
}

}  // namespace voxa
