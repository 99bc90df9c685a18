#pragma once
// Base of every modal window: centres itself when shown (unless maximized) and runs its
// Activate() each time it becomes the active window.
#include <QDialog>

#include "widgets/UiContext.h"

namespace voxa {

class VoxaDialog : public QDialog {
  Q_OBJECT
 public:
  VoxaDialog(UiContext& ui, QWidget* parent = nullptr);
  // Runs the activation steps; also called directly where no activation event comes.
  virtual void Activate() {}
  // Escape closes every dialog as its Cancel or return button does (reject(), which windows
  // override with their Cancel steps), wherever the focus is; the few windows a user must
  // not leave that way switch it off.
  void SetEscapeCloses(bool closes) { escapeCloses_ = closes; }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  UiContext& ui_;
  AppState& state() { return ui_.state; }
  Dialogs& dialogs() { return ui_.dialogs; }

 private:
  bool centred_ = false;
  bool escapeCloses_ = true;
};

// Holds one frame and keeps it centred, `extraTwips` higher than the middle
// (the windows keep their main frame 500 twips above centre: extraTwips 1000).
class CenteringArea : public QWidget {
 public:
  CenteringArea(QWidget* frame, int extraTwips, QWidget* parent = nullptr);
  void Recenter();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* frame_;
  int extraTwips_;
};

}  // namespace voxa
