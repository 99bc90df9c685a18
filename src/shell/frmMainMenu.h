#pragma once
// The hub: the client list and the four menu buttons; every other window opens from here.
#include <QMainWindow>
#include <functional>

#include "widgets/MenuButtons.h"
#include "widgets/UiContext.h"

class QGroupBox;
class QListWidget;
class QAction;
class QTimer;

namespace voxa {

class CenteringArea;
class NumLockControl;

class frmMainMenu : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMainMenu(UiContext& ui, QWidget* parent = nullptr);
  ~frmMainMenu() override;

  // The activation steps; run on every activation and after each modal window closes.
  void Activate();
  void RefreshNameDisplay();
  // A new data folder: no entry is selected until the user selects one.
  void ForgetSelection() { keepSelection_ = false; }
  void MenuChoice(int index);
  // True while a step of the menu runs: activations leave the list as it was.
  bool ListFrozen() const { return listFrozen_; }

  MenuButtons& menu() { return *menu_; }
  QListWidget* nameList() const { return lbNameDisplay_; }
  QAction* numLockAction() const { return mnuOptionsNumLock_; }
  QAction* printProfileAction() const { return mnuOptionsPrintProfile_; }

  // Called by start-up and the Options menu to settle on a data folder.
  std::function<void()> onSelectDataDrive;
  // Ends the program (Exit button and menu item).
  std::function<void()> onExit;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void UpdateEditButton();
  void ClientListFocusIn();
  void ClientListFocusOut();
  void ToggleNumLock();
  void TogglePrintProfile();
  void ShowAbout();
  // Runs a modal step with the menu frame hidden and the list frozen, then activates.
  void RunModalStep(bool editStep, const std::function<void()>& step);
  // Runs what a menu-bar entry opens, then gives the keyboard back to the control that had it.
  void RunMenuBarStep(const std::function<void()>& step);

  UiContext& ui_;
  AppState& state_;
  MenuButtons* menu_ = nullptr;
  QWidget* frMainMenu_ = nullptr;
  CenteringArea* area_ = nullptr;
  QGroupBox* fraClient_ = nullptr;
  QListWidget* lbNameDisplay_ = nullptr;
  MsgPanel* msgPanel_ = nullptr;
  QAction* mnuOptionsNumLock_ = nullptr;
  QAction* mnuOptionsPrintProfile_ = nullptr;
  QTimer* timNumLock_ = nullptr;
  NumLockControl* mhsNumLock_ = nullptr;
  bool keepSelection_ = false;  // rebuilds select the current client again
  bool listFrozen_ = false;
};

}  // namespace voxa
