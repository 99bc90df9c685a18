#pragma once
// "Client Report": scores the current client, shows the report (and its profile chart in a
// "Profile" view beside the text) and prints it or saves it as a PDF file.
#include "printing/ProfileChart.h"
#include "widgets/VoxaDialog.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace voxa {

class ProfileView;

class frmViewReport : public VoxaDialog {
  Q_OBJECT
 public:
  explicit frmViewReport(UiContext& ui, QWidget* parent = nullptr);

  // Rescores the current client and shows the new report (each activation).
  void Activate() override;

  QPlainTextEdit* text() const { return Text1_; }
  ProfileView* profileView() const { return picProfile_; }
  QTabWidget* views() const { return tabViews_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PrintClicked();
  void SavePdfClicked();
  void LoadReportText();

  QWidget* fraAll_ = nullptr;
  CenteringArea* area_ = nullptr;
  QTabWidget* tabViews_ = nullptr;
  QPlainTextEdit* Text1_ = nullptr;
  ProfileView* picProfile_ = nullptr;
  ProfileChart profile_;  // of the run that wrote the report shown
  QPushButton* cmdPrintReport_ = nullptr;
  QPushButton* cmdSavePdf_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool busy_ = false;  // a rescoring is under way (a message box may reactivate the window)
};

}  // namespace voxa
