/*
 * Builds the first-start window: an intro, one row per choice made by AddChoice (a button beside
 * its help text), and Exit. A choice button stores its Choice in Chosen and accepts. Exit rejects
 * with Chosen left None, so callers read Chosen after exec to learn what was picked.
 */
#include "shell/frmFirstStart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace voxa {

frmFirstStart::frmFirstStart(UiContext& ui, const QString& ownFolder, const QString& demoFolder, QWidget* parent)
    : VoxaDialog(ui, parent) {
  setObjectName("frmFirstStart");
  setWindowTitle("Welcome to VOXA");
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      "VOXA keeps its clients in a data folder, in the client file DATA401.VOX. No data folder has been "
      "chosen yet: where shall VOXA keep its clients?",
      this);
  intro->setWordWrap(true);
  intro->setMinimumWidth(460);
  layout->addWidget(intro);

  auto* own = AddChoice("&Make My Data Folder", "cmdOwnFolder",
                        QStringLiteral("Makes the folder %1, readable by you alone, with an empty client file, "
                                       "and opens it.")
                            .arg(ownFolder),
                        OwnFolder);
  AddChoice("Open the &Demo Clients", "cmdDemo",
            QStringLiteral("Copies the demo clients into %1 and opens them there, to try every window at once.")
                .arg(demoFolder),
            DemoClients);
  AddChoice("&Another Folder...", "cmdAnother",
            "Choose or type another data folder, on this computer or on removable media.", AnotherFolder);

  auto* buttons = new QHBoxLayout;
  auto* exit = new QPushButton("E&xit", this);
  exit->setObjectName("cmdExit");
  exit->setAccessibleName("Exit");
  exit->setAccessibleDescription("Ends VOXA without choosing a data folder.");
  buttons->addStretch();
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  // Enter and the first keyboard focus both go to the own-folder choice.
  own->setDefault(true);
  own->setFocus();
}

QPushButton* frmFirstStart::AddChoice(const QString& caption, const QString& name, const QString& help, Choice choice) {
  auto* row = new QHBoxLayout;
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setMinimumWidth(190);
  // The spoken name drops the mnemonic mark: "&Make My Data Folder" is read as "Make My Data
  // Folder".
  button->setAccessibleName(QString(caption).remove('&'));
  button->setAccessibleDescription(help);
  auto* text = new QLabel(help, this);
  text->setWordWrap(true);
  text->setMinimumWidth(320);
  row->addWidget(button, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  // AddChoice puts rows into the window's layout, so the constructor must set the QVBoxLayout
  // before the first call. The rows then appear in call order, between the intro and the Exit row.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  // choice is captured by value, so each button reports its own Choice.
  connect(button, &QPushButton::clicked, this, [this, choice] {
    Chosen = choice;
    accept();
  });
  return button;
}

}  // namespace voxa
