#include "widgets/VoxaDialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <utility>

#include "widgets/Accessible.h"
#include "widgets/Twips.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// Notes whether an open list or menu was there when Escape came. Qt closes the list while it
// looks for a shortcut, before the window's Escape runs, so the window cannot see it later.
class PopupEscapeWatch : public QObject {
 public:
  using QObject::QObject;
  bool closedPopup = false;
  bool eventFilter(QObject* receiver, QEvent* e) override {
    // Seen first at the window the key came to, before anything has closed.
    if (e->type() == QEvent::ShortcutOverride && receiver->isWindowType() &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
      closedPopup = QApplication::activePopupWidget() != nullptr;
    return false;
  }
};

PopupEscapeWatch& EscapeWatch() {
  static QPointer<PopupEscapeWatch> watch;
  if (!watch) {
    watch = new PopupEscapeWatch(qApp);
    qApp->installEventFilter(watch);
  }
  return *watch;
}
}  // namespace

VoxaDialog::VoxaDialog(UiContext& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  InstallSpokenConventions();
  // A window shortcut, so that no focused control (menu buttons swallow keys, lists and
  // tab bars have their own) decides whether Escape works.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  EscapeWatch();
  connect(escape, &QShortcut::activated, this, [this] {
    // Escape in an open list closes the list only, as it does everywhere else.
    if (std::exchange(EscapeWatch().closedPopup, false)) return;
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
