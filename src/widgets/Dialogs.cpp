/*
 * Puts the Dialogs interface on QMessageBox and QFileDialog. Each call runs a modal box or
 * chooser, then gives the keyboard back to the parent's window. It then turns Qt's result into the
 * interface's answer, button index or path.
 */
#include "widgets/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace voxa {

namespace {
// Exclamation is shown with Qt's warning icon.
void SetIcon(QMessageBox& box, MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
  }
}
// Gives the keyboard back to the window underneath a box or chooser that closed: without a
// window manager nobody else does, and the keys would go nowhere.
void GiveKeyboardBack(QWidget* parent) {
  // A null parent, or a parent whose window is hidden, is left alone.
  if (parent && parent->window()->isVisible()) parent->window()->activateWindow();
}
}  // namespace

MsgAnswer QtDialogs::Message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title) {
  QMessageBox box(parent);
  // An empty title falls back to kAppTitle.
  box.setWindowTitle(title.isEmpty() ? QString(kAppTitle) : title);
  box.setText(text);
  SetIcon(box, icon);
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // Yes is the default here and No below, matching DefaultAnswer for each shape.
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoDefaultNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
      break;
  }
  const int result = box.exec();
  GiveKeyboardBack(parent);
  switch (result) {
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    default:
      // Ok, or a box closed without a button being clicked. For OkCancel, closing with no button
      // counts as Cancel; otherwise it counts as Ok.
      return buttons == MsgButtons::OkCancel && box.clickedButton() == nullptr ? MsgAnswer::Cancel : MsgAnswer::Ok;
  }
}

int QtDialogs::Choose(QWidget* parent, const QString& text, const QStringList& captions, int escapeIndex, MsgIcon icon,
                      const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title.isEmpty() ? QString(kAppTitle) : title);
  box.setText(text);
  SetIcon(box, icon);
  QList<QPushButton*> buttons;
  // Buttons are added in caption order, so a button's index in this list is its caption's index.
  for (const QString& caption : captions) buttons << box.addButton(caption, QMessageBox::ActionRole);
  // Enter chooses the first caption.
  if (!buttons.isEmpty()) box.setDefaultButton(buttons.first());
  // An escapeIndex outside the captions sets no escape button.
  if (escapeIndex >= 0 && escapeIndex < buttons.size()) box.setEscapeButton(buttons[escapeIndex]);
  box.exec();
  GiveKeyboardBack(parent);
  // indexOf gives -1 when no listed button was clicked. The result is then escapeIndex as passed,
  // even when that is outside the list.
  const int chosen = static_cast<int>(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
  return chosen >= 0 ? chosen : escapeIndex;
}

QString QtDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  // An empty string when the user cancels.
  const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
  GiveKeyboardBack(parent);
  return folder;
}

QString QtDialogs::ChooseOpenFile(QWidget* parent, const QString& title, const QString& start, const QString& filter) {
  const QString path = QFileDialog::getOpenFileName(parent, title, start, filter);
  GiveKeyboardBack(parent);
  return path;
}

QString QtDialogs::ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                                  const QString& filter) {
  const QString path = QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
  GiveKeyboardBack(parent);
  return path;
}

}  // namespace voxa
