#pragma once
// The supervisor's window: report printing behind the secret code, verification of keyed
// answers and deletion of all client names. It closes after one operation.
#include <array>
#include <functional>

#include "widgets/MenuWindow.h"

class QRadioButton;
class QTabWidget;

namespace voxa {

class CenteringArea;

// The windows the supervisor's operations lead to, sequenced by the caller. Each is handed
// the supervisor window as parent.
struct SupervisorRoads {
  std::function<void(QWidget*)> ViewReport;     // the current client's report
  std::function<void(QWidget*)> PrintSelected;  // choose clients and print their reports
  std::function<void(QWidget*)> PrintAll;       // every client's report, then slot 1 is current
  std::function<void(QWidget*)> VerifyData;     // double entry of the current client's answers
};

class frmSupervisorOptions : public MenuWindow {
  Q_OBJECT
 public:
  enum Tab { kReportsTab = 0, kVerifyTab = 1, kDeleteTab = 2 };

  frmSupervisorOptions(UiContext& ui, SupervisorRoads roads, QWidget* parent = nullptr);

  void Activate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void ShowTab(int index);
  void MenuChoice(int index) override;
  void Execute();
  // The refusal of every operation on an empty store; true when it refused.
  bool RefuseEmptyStore(const QString& title);
  void ExecuteReports();
  QString CurrentClientName() const;

  SupervisorRoads roads_;
  CenteringArea* area_ = nullptr;
  QTabWidget* sstSupervisorOperations_ = nullptr;
  std::array<QRadioButton*, 3> optPrintOption_{};
  std::array<QRadioButton*, 3> optReportOption_{};
  QLabel* lblNameDisplay_ = nullptr;

  int lastTab_ = 0;
  int printOption_ = 0;
  bool emptyStore_ = false;
  bool emptyStoreReported_ = false;
};

}  // namespace voxa
