#pragma once
// The window shown while the scanner works on a thread of its own: what is going on, a moving
// bar, and Cancel. The window's events (and the windows behind it) go on meanwhile.
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "widgets/MenuWindow.h"

class QLabel;

namespace voxa {

class frmScanProgress : public MenuWindow {
  Q_OBJECT
 public:
  frmScanProgress(UiContext& ui, QWidget* parent, const QString& text);
  void Activate() override;

 signals:
  void CancelRequested();

 public slots:
  // Escape and the close box count as Cancel.
  void reject() override;

 private:
  void MenuChoice(int) override { reject(); }  // Cancel is the only button
  QLabel* lblProgress_ = nullptr;
};

// What Cancel does to work that is under way.
enum class OnCancel {
  WaitForWork,  // asks the work to stop and waits for it to end (it ends quickly)
  LeaveWork,    // asks it to stop and returns at once; the work ends on its own later
};

// Runs `work` off the window's thread while frmScanProgress shows `text`. True when the work
// ended; false when it was cancelled and left.
bool RunWithProgress(UiContext& ui, QWidget* parent, const QString& text, std::function<void(std::stop_token)> work,
                     OnCancel onCancel);

// The same for work with a result: nothing when it was cancelled and left.
template <class T>
std::optional<T> RunWithProgress(UiContext& ui, QWidget* parent, const QString& text,
                                 std::function<T(std::stop_token)> work, OnCancel onCancel) {
  // Work that is left behind still writes here, so the slot outlives this call.
  auto slot = std::make_shared<std::optional<T>>();
  const bool ended = RunWithProgress(
      ui, parent, text, [slot, work = std::move(work)](std::stop_token stop) { slot->emplace(work(stop)); }, onCancel);
  if (!ended) return std::nullopt;
  return std::move(*slot);
}

}  // namespace voxa
