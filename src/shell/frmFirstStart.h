#pragma once
// The first start of an installed program, before any data folder was chosen: a folder of the
// user's own, a copy of the demo clients, or another folder.
#include "widgets/VoxaDialog.h"

class QPushButton;

namespace voxa {

class frmFirstStart : public VoxaDialog {
  Q_OBJECT
 public:
  enum Choice { None, OwnFolder, DemoClients, AnotherFolder };
  // `ownFolder` and `demoFolder` are shown as they are, so the user knows where the files go.
  frmFirstStart(UiContext& ui, const QString& ownFolder, const QString& demoFolder, QWidget* parent = nullptr);
  // What was chosen; None after Exit or Escape.
  Choice Chosen = None;

 private:
  QPushButton* AddChoice(const QString& caption, const QString& name, const QString& help, Choice choice);
};

}  // namespace voxa
