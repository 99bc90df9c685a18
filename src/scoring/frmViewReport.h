#pragma once
// "Client Report": scores the current client, shows the report and prints it or saves it as
// a PDF file.
#include "widgets/VoxaDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace voxa {

class frmViewReport : public VoxaDialog {
  Q_OBJECT
 public:
  explicit frmViewReport(UiContext& ui, QWidget* parent = nullptr);

  // Rescores the current client and shows the new report (each activation).
  void Activate() override;

  QPlainTextEdit* text() const { return Text1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PrintClicked();
  void SavePdfClicked();
  void LoadReportText();

  QWidget* fraAll_ = nullptr;
  CenteringArea* area_ = nullptr;
  QPlainTextEdit* Text1_ = nullptr;
  QPushButton* cmdPrintReport_ = nullptr;
  QPushButton* cmdSavePdf_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool busy_ = false;  // a rescoring is under way (a message box may reactivate the window)
};

}  // namespace voxa
