/*
 * Creates the MsgPanel only for HelpLine::Panel; otherwise MenuButtons gets null and shows no
 * help. Chosen is routed to MenuChoice().
 */
#include "widgets/MenuWindow.h"

#include <QTimer>

namespace voxa {

MenuWindow::MenuWindow(UiContext& ui, QWidget* parent, HelpLine helpLine) : VoxaDialog(ui, parent) {
  if (helpLine == HelpLine::Panel) msgPanel_ = new MsgPanel(this);
  menu_ = new MenuButtons(this, msgPanel_);
  connect(menu_, &MenuButtons::Chosen, this, &MenuWindow::MenuChoice);
}

void MenuWindow::showEvent(QShowEvent* event) {
  VoxaDialog::showEvent(event);
  // The zero-delay timer runs Activate() after the show completes, on each show.
  if (activateWhenShown_) QTimer::singleShot(0, this, &MenuWindow::Activate);
}

}  // namespace voxa
