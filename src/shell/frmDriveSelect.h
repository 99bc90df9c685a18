#pragma once
// Choosing the data drive: the mounted volumes, a folder chooser, or a typed path.
#include "shell/VoxaDialog.h"

class QComboBox;
class QPushButton;

class frmDriveSelect : public VoxaDialog {
  Q_OBJECT
 public:
  frmDriveSelect(UiContext& ui, QWidget* parent = nullptr);
  // The drive or folder last chosen; empty until the user changes the list.
  QString SelectedDrive;
  QComboBox* drDrive() const { return drDrive_; }

 private:
  void Browse();
  void Help();
  QComboBox* drDrive_ = nullptr;
};
