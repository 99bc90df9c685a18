#include "shell/frmDriveSelect.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace voxa {

frmDriveSelect::frmDriveSelect(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmDriveSelect");
  setWindowTitle("Please Select A drive");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(" Choose the drive associated with the data disk. (Usually A: or F:)", this);
  label->setWordWrap(true);
  layout->addWidget(label);

  auto* row = new QHBoxLayout;
  drDrive_ = new QComboBox(this);
  drDrive_->setObjectName("drDrive");
  drDrive_->setEditable(true);  // a folder can also be typed
  drDrive_->setInsertPolicy(QComboBox::NoInsert);
  drDrive_->setMinimumWidth(360);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString label = volume.name().isEmpty() ? QString() : QStringLiteral(" [%1]").arg(volume.name());
    drDrive_->addItem(volume.rootPath() + label, volume.rootPath());
  }
  drDrive_->setCurrentIndex(-1);
  drDrive_->lineEdit()->clear();
  row->addWidget(drDrive_, 1);
  auto* browse = new QPushButton("&Browse...", this);
  browse->setObjectName("cmdBrowse");
  browse->setAutoDefault(false);
  row->addWidget(browse);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout;
  auto* done = new QPushButton("Done", this);
  done->setObjectName("cmdDone");
  auto* help = new QPushButton("Help", this);
  help->setObjectName("cmdhelp");
  help->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(done);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  done->setDefault(true);

  // A volume chosen from the list counts by its mount point; typed text counts as it stands.
  connect(drDrive_, &QComboBox::activated, this,
          [this](int index) { SelectedDrive = drDrive_->itemData(index).toString(); });
  connect(drDrive_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { SelectedDrive = text; });
  connect(browse, &QPushButton::clicked, this, &frmDriveSelect::Browse);
  connect(help, &QPushButton::clicked, this, &frmDriveSelect::Help);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

void frmDriveSelect::Browse() {
  const QString start = SelectedDrive.isEmpty() ? QDir::homePath() : SelectedDrive;
  const QString folder = dialogs().ChooseFolder(this, "Choose the data folder", start);
  if (folder.isEmpty()) return;
  SelectedDrive = folder;
  drDrive_->setEditText(folder);
}

void frmDriveSelect::Help() {
  dialogs().Message(this,
                    "Use the dropdown box to select the drive that the floppy data \n"
                    "diskette or USB Flash Drive is in. Floppy drives are usually A: or\n"
                    "B: and USB drives are usually F: or G:");
}

}  // namespace voxa
