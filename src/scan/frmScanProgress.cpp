/*
 * Runs work on a std::jthread and shows frmScanProgress only if the work outlasts kQuietMs. The
 * window's Cancel button, Escape and the close box all go through reject, which disables Cancel
 * and emits CancelRequested. RunWithProgress answers that by asking the work to stop; with
 * OnCancel::LeaveWork it also closes the window and lets the thread go. A timer checks a shared
 * done flag every kPollMs and closes the window once the work has ended.
 */
#include "scan/frmScanProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "scan/ScanMessages.h"

namespace voxa {

namespace {
constexpr int kPollMs = 20;
// Work that ends within this time (a scanner list with local devices only) shows no window.
constexpr int kQuietMs = 150;
}  // namespace

frmScanProgress::frmScanProgress(UiContext& ui, QWidget* parent, const QString& text) : MenuWindow(ui, parent) {
  setObjectName("frmScanProgress");
  setWindowTitle(ScanMessages::kTitle);
  auto* layout = new QVBoxLayout(this);
  lblProgress_ = new QLabel(text, this);
  lblProgress_->setObjectName("lblProgress");
  lblProgress_->setMinimumWidth(360);
  lblProgress_->setWordWrap(true);
  layout->addWidget(lblProgress_);
  auto* bar = new QProgressBar(this);
  bar->setObjectName("prgScan");
  bar->setRange(0, 0);  // no measure of how far: a moving bar
  bar->setTextVisible(false);
  layout->addWidget(bar);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(menu().Add("Cancel", "Stop and return without scanning."));
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(msgPanel());
  menu().Button(0)->setFocus();
}

void frmScanProgress::Activate() { menu().HighlightMenuChoice(0); }

void frmScanProgress::reject() {
  // The disabled button marks a cancel already under way, so a second Escape or click does
  // nothing.
  if (!menu().Button(0)->isEnabled()) return;
  menu().Button(0)->setEnabled(false);
  lblProgress_->setText("Cancelling...");
  emit CancelRequested();
}

bool RunWithProgress(UiContext& ui, QWidget* parent, const QString& text, std::function<void(std::stop_token)> work,
                     OnCancel onCancel) {
  // Held by a shared_ptr so that a thread left running can still set it after this call has
  // returned.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::jthread worker([done, work = std::move(work)](std::stop_token stop) {
    work(stop);
    done->store(true);
  });
  // Waits in 5 ms steps for up to 150 ms. Work that ends within that time returns true without any
  // window, and the jthread's destructor joins it.
  for (int waited = 0; waited < kQuietMs && !done->load(); waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done->load()) return true;  // the jthread joins

  frmScanProgress window(ui, parent, text);
  bool left = false;
  // With WaitForWork the window stays open after the stop request until the timer sees the work
  // end.
  QObject::connect(&window, &frmScanProgress::CancelRequested, &window, [&] {
    worker.request_stop();
    if (onCancel == OnCancel::LeaveWork) {
      left = true;
      window.done(QDialog::Rejected);
    }
  });
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &window, [&] {
    if (done->load()) window.done(QDialog::Accepted);
  });
  poll.start();
  window.exec();
  if (left) {
    // If the work ended between the cancel and here, the thread is not detached; the jthread's
    // destructor joins it.
    if (!done->load()) worker.detach();  // it ends on its own, holding what it needs
    return false;
  }
  // The window closed as Accepted, so the work has set done; the join waits only for the thread to
  // finish.
  worker.join();
  return true;
}

}  // namespace voxa
