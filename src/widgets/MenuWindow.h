#pragma once
// Base of the dialogs on the menu-button convention: owns the window's MenuButtons and the
// MsgPanel their help lines show in, and hands each chosen button to MenuChoice(). Each
// window adds its buttons, places the panel in its layout and keeps its own Cancel steps.
#include "widgets/MenuButtons.h"
#include "widgets/VoxaDialog.h"

namespace voxa {

class MenuWindow : public VoxaDialog {
  Q_OBJECT
 public:
  // Where the menu's help lines show: in the window's MsgPanel, or nowhere.
  enum class HelpLine { Panel, None };

  MenuWindow(UiContext& ui, QWidget* parent, HelpLine helpLine = HelpLine::Panel);

  MenuButtons& menu() { return *menu_; }
  // Null for a window without help lines.
  MsgPanel* msgPanel() const { return msgPanel_; }

 protected:
  // A menu button was chosen (Enter, Space or a click).
  virtual void MenuChoice(int index) = 0;
  // Runs Activate() after every show as well: some platforms (offscreen, X without a window
  // manager) send no activation.
  void ActivateWhenShown() { activateWhenShown_ = true; }
  void showEvent(QShowEvent* event) override;

 private:
  MsgPanel* msgPanel_ = nullptr;
  MenuButtons* menu_ = nullptr;
  bool activateWhenShown_ = false;
};

}  // namespace voxa
