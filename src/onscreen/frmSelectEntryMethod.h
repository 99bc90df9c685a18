#pragma once
// How a new client's answers reach the program: on screen, keyed from a paper answer sheet,
// or scanned. The window leads through the client information form and the chosen road; the
// other subsystems' windows are reached through NewClientRoads, which the caller fills in.
#include <QString>
#include <functional>
#include <optional>

#include "widgets/MenuWindow.h"

class QStackedWidget;

namespace voxa {

class CenteringArea;

// Each road gets the entry-method window as parent; the outcomes come back as return values.
struct NewClientRoads {
  std::function<bool(QWidget*)> ClientInformation;                      // true: details confirmed
  std::function<std::optional<QString>(QWidget*)> ChooseLanguage;       // nullopt: no test
  std::function<void(QWidget*, const QString& language)> Presentation;  // then the code, however it ended
  std::function<void(QWidget*)> AnswerEntry;                            // the paper answer sheet
  std::function<void(QWidget*)> ScanAnswerSheet;                        // the scanner road
  std::function<bool(QWidget*)> CheckSecretCode;                        // true: the right code
};

class frmSelectEntryMethod : public MenuWindow {
  Q_OBJECT
 public:
  enum Choice { kOnscreen = 0, kPaper = 1, kScan = 2, kReviewScanned = 3, kCancel = 4 };

  frmSelectEntryMethod(UiContext& ui, NewClientRoads roads, QWidget* parent = nullptr);

  void Activate() override;

 public slots:
  // Escape and the close box count as Cancel New Client Entry.
  void reject() override;

 private:
  void MenuChoice(int index) override;
  void OnscreenRoad();
  void PaperRoad();
  void ScannerRoad();
  void HideSelectMethod();

  NewClientRoads roads_;
  CenteringArea* area_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  bool running_ = false;       // a road is under way
  bool codeRequired_ = false;  // the onscreen test is over: only the secret code leads out
};

}  // namespace voxa
