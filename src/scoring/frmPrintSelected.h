#pragma once
// "Print Selected Reports": a list of the clients in which several may be selected; prints
// the reports of the selected ones in list order.
#include "widgets/VoxaDialog.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace voxa {

class MenuButtons;

class frmPrintSelected : public VoxaDialog {
  Q_OBJECT
 public:
  explicit frmPrintSelected(UiContext& ui, QWidget* parent = nullptr);

  // Places the frame, clears the highlights and, the first time, fills the list.
  void Activate() override;
  void MenuChoice(int index);

  MenuButtons& menu() { return *menu_; }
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
  QLabel* msgPanel_ = nullptr;
  MenuButtons* menu_ = nullptr;
  bool filled_ = false;
};

}  // namespace voxa
