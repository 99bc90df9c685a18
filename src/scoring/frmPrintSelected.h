#pragma once
// "Print Selected Reports": a list of the clients in which several may be selected; prints
// the reports of the selected ones in list order.
#include "widgets/MenuWindow.h"

class QGroupBox;
class QListWidget;
class QPlainTextEdit;

namespace voxa {

class frmPrintSelected : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmPrintSelected(UiContext& ui, QWidget* parent = nullptr);

  // Places the frame, clears the highlights and, the first time, fills the list.
  void Activate() override;
  void MenuChoice(int index) override;

  QListWidget* nameList() const { return lbNameDisplay_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FillList();
  void UpdatePrintButton();
  void PrintSelected();

  QWidget* fraAll_ = nullptr;
  CenteringArea* area_ = nullptr;
  QPlainTextEdit* txtInstructions_ = nullptr;
  QGroupBox* fraClient_ = nullptr;
  QListWidget* lbNameDisplay_ = nullptr;
  bool filled_ = false;
};

}  // namespace voxa
