#pragma once
// The About window, also shown as the splash while the program starts: six strips cover
// the content at first and shrink every 10 ms until the content shows.
#include <array>

#include "widgets/VoxaDialog.h"

class QLabel;
class QPushButton;
class QTimer;

namespace voxa {

class frmAbout : public VoxaDialog {
  Q_OBJECT
 public:
  frmAbout(UiContext& ui, QWidget* parent = nullptr);
  bool Splash = false;  // set before showing
  bool FadeDone() const { return fadeDone_; }

 signals:
  void FadeFinished();

 public:
  // Shows the window without blocking (as the splash does).
  void ShowModeless();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Tick();
  void LayoutStrips();
  bool fadeDone_ = false;
  int stripTwips_ = 0;
  std::array<QWidget*, 6> strips_{};
  QTimer* timer_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QWidget* sspMenuChoice_ = nullptr;
};

}  // namespace voxa
