#pragma once
// Verification of keyed answers for CurrentClient: the operator keys the answer sheet a
// second time, then corrects the items that differ; the result is stored in the client file.
#include <memory>

#include "entry/Verification.h"
#include "widgets/VoxaDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace voxa {

class MsgPanel;

class CenteringArea;

class frmVerify : public VoxaDialog {
  Q_OBJECT
 public:
  frmVerify(UiContext& ui, QWidget* parent = nullptr);
  ~frmVerify() override;

  void Activate() override;
  const Verification& model() const { return *model_; }

 public slots:
  // Cancel, Escape and the window's close all end here.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  void TypedKey(QKeyEvent* key);
  void ShowPosition();
  void ShowPrevious(int item);
  void FirstPassAgreed();
  void CorrectionsNeeded();
  void Complete(const QString& message, const QString& title);

  std::unique_ptr<Verification> model_;
  CenteringArea* area_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  QLabel* lblCurQuestion_ = nullptr;
  QLineEdit* txtCurQuestion_ = nullptr;
  QLabel* lblPrevQuestion_ = nullptr;
  QLineEdit* txtPrevQuestion_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  MsgPanel* pnlMessage_ = nullptr;
};

}  // namespace voxa
