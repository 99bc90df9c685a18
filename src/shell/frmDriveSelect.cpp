#include "shell/frmDriveSelect.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace voxa {

namespace {
// Mounts of the system itself (kernel interfaces, memory) never hold a data folder.
bool IsDataVolume(const QStorageInfo& volume) {
  const QString root = volume.rootPath();
  for (const char* system : {"/proc", "/sys", "/dev", "/run"})
    if (root == system || root.startsWith(QLatin1String(system) + '/')) return root.startsWith("/run/media/");
  const QByteArray type = volume.fileSystemType();
  return type != "tmpfs" && type != "devtmpfs" && type != "proc" && type != "sysfs" && type != "overlay";
}

bool IsRemovable(const QStorageInfo& volume) {
  const QString root = volume.rootPath();
  return root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/");
}
}  // namespace

frmDriveSelect::frmDriveSelect(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmDriveSelect");
  setWindowTitle("Please Select the Data Folder");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(
      "Choose the data folder that holds the client file, or type its path. (Removable media are listed by the "
      "folder they are mounted on.)",
      this);
  label->setWordWrap(true);
  layout->addWidget(label);

  auto* row = new QHBoxLayout;
  drDrive_ = new QComboBox(this);
  drDrive_->setObjectName("drDrive");
  drDrive_->setEditable(true);  // a folder can also be typed
  drDrive_->setInsertPolicy(QComboBox::NoInsert);
  // No inline completion: it takes Enter on the selected text the window opens with, so
  // Done would need a second Enter.
  drDrive_->setCompleter(nullptr);
  drDrive_->setMinimumWidth(360);
  drDrive_->setAccessibleName("Data folder");
  drDrive_->setAccessibleDescription(
      "The folder that holds the client file: the current one, removable media and other mounted volumes, or a "
      "typed path.");
  // The current data folder first, then removable media, then the other mounts.
  if (!state().DataFolder().isEmpty()) drDrive_->addItem(state().DataFolder(), state().DataFolder());
  for (const bool removable : {true, false}) {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
      if (!volume.isValid() || !volume.isReady() || !IsDataVolume(volume) || IsRemovable(volume) != removable) continue;
      const QString label = volume.name().isEmpty() ? QString() : QStringLiteral(" [%1]").arg(volume.name());
      drDrive_->addItem(volume.rootPath() + label, volume.rootPath());
    }
  }
  drDrive_->setCurrentIndex(drDrive_->count() > 0 ? 0 : -1);
  SelectedDrive = drDrive_->currentData().toString();
  row->addWidget(drDrive_, 1);
  // Enter acts on the focused button; Done is the default elsewhere.
  auto* browse = new QPushButton("&Browse...", this);
  browse->setObjectName("cmdBrowse");
  browse->setAccessibleName("Browse");
  browse->setAccessibleDescription("Opens a folder chooser to pick the data folder.");
  row->addWidget(browse);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout;
  auto* done = new QPushButton("Done", this);
  done->setObjectName("cmdDone");
  auto* help = new QPushButton("Help", this);
  help->setObjectName("cmdhelp");
  done->setAccessibleName("Done");
  done->setAccessibleDescription("Opens the data folder chosen above.");
  help->setAccessibleName("Help");
  help->setAccessibleDescription("Explains how to choose the data folder.");
  buttons->addStretch();
  buttons->addWidget(done);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  done->setDefault(true);

  // A volume chosen from the list counts by its mount point; typed text counts as it stands.
  connect(drDrive_, &QComboBox::activated, this,
          [this](int index) { SelectedDrive = drDrive_->itemData(index).toString(); });
  // The box opens on the current folder: its whole text is selected when it gets the focus,
  // so that typing replaces it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == drDrive_ || now == drDrive_->lineEdit()) drDrive_->lineEdit()->selectAll();
  });
  connect(drDrive_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { SelectedDrive = text; });
  connect(browse, &QPushButton::clicked, this, &frmDriveSelect::Browse);
  connect(help, &QPushButton::clicked, this, &frmDriveSelect::Help);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

// The children are destroyed (and lose the focus) before QObject drops the connection, so the
// watch would run on a half-destroyed window.
frmDriveSelect::~frmDriveSelect() { disconnect(focusWatch_); }

void frmDriveSelect::Browse() {
  const QString start = SelectedDrive.isEmpty() ? QDir::homePath() : SelectedDrive;
  const QString folder = dialogs().ChooseFolder(this, "Choose the data folder", start);
  if (folder.isEmpty()) return;
  SelectedDrive = folder;
  drDrive_->setEditText(folder);
}

void frmDriveSelect::Help() {
  dialogs().Message(this,
                    "Use the dropdown box to select the data folder, or type its path.\n"
                    "Removable media such as USB flash drives are listed by the folder\n"
                    "they are mounted on, usually under /media; Browse opens a folder chooser.");
}

}  // namespace voxa
