#pragma once
// Choosing the data folder: the mounted volumes, a folder chooser, or a typed path.
#include "widgets/VoxaDialog.h"

class QComboBox;
class QPushButton;

namespace voxa {

class frmDriveSelect : public VoxaDialog {
  Q_OBJECT
 public:
  frmDriveSelect(UiContext& ui, QWidget* parent = nullptr);
  ~frmDriveSelect() override;
  // The folder last chosen; the first one listed until the user changes the list.
  QString SelectedDrive;
  QComboBox* drDrive() const { return drDrive_; }

 private:
  void Browse();
  void Help();
  QComboBox* drDrive_ = nullptr;
  QMetaObject::Connection focusWatch_;
};

}  // namespace voxa
