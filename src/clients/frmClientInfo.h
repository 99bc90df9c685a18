#pragma once
// The client information form: the seven details of a new client, of the selected client in
// edit mode (at most three changes over all openings) or of a client read from a scanned
// sheet. Enter moves from field to field and checks each one; Information OK stores the
// details (exec() gives Accepted), Cancel Input, Escape and the close box leave them (Rejected),
// asking first when a field was changed.
#include <array>

#include "clients/ClientInfoEdits.h"
#include "clients/ClientInfoFields.h"
#include "widgets/MenuWindow.h"

class QComboBox;
class QLineEdit;

namespace voxa {

class CenteringArea;

class frmClientInfo : public MenuWindow {
  Q_OBJECT
 public:
  frmClientInfo(UiContext& ui, ClientInfoMode mode, QWidget* parent = nullptr);

  ClientInfoMode Mode() const { return mode_; }
  // How often this client's details were changed, counting the changes made in this form.
  qint16 EditCount() const { return editCount_; }

  // The scanning workflow fills the fields with what it read before showing the form.
  void SetValues(const ClientInfoValues& values);
  ClientInfoValues Values() const;

  void RecordToScreen();
  void RecordToDB();
  void CountFieldEdit(InfoField field);
  void LockClientFields();
  void ShowEditLimitMessage();

  void Activate() override;

 public slots:
  // Escape and the close box count as Cancel Input.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Load();
  void MenuChoice(int index) override;
  void InformationOk();
  // The Enter and Tab rule of a field: moves on, or reports the field and keeps the focus.
  void EnterKey(InfoField field);
  void FieldError(InfoField field);
  void SelectFieldText(InfoField field);
  void MoveFocusTo(QWidget* target);
  bool TextKey(InfoField field, QKeyEvent* key);
  bool ListKey(InfoField field, QKeyEvent* key);
  void SelectByTypedText(InfoField field, const QString& text, bool openList);
  void FieldFocusIn(InfoField field);
  void FieldFocusOut(InfoField field);
  int FieldOf(QObject* watched) const;
  QWidget* Field(InfoField field) const { return fields_[Index(field)]; }
  QComboBox* List(InfoField field) const;
  QString CurrentValue(InfoField field) const;
  QString OkHelp() const;

  const ClientInfoMode mode_;
  CenteringArea* area_ = nullptr;
  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtSSN_ = nullptr;
  QLineEdit* txtAge_ = nullptr;
  QComboBox* cmbGender_ = nullptr;
  QLineEdit* mskDOB_ = nullptr;
  QComboBox* cmbRace_ = nullptr;
  QComboBox* cmbEducation_ = nullptr;
  std::array<QWidget*, 7> fields_{};  // by InfoField
  std::array<QLabel*, 7> labels_{};   // by InfoField

  EditBaselines baselines_;
  qint16 editCount_ = 0;  // the client's count of changed details, as this form counts it
  bool nameDeleted_ = false;
  ClientInfoValues opening_;  // the fields as the form opened, to know whether anything was typed
  int focusedField_ = -1;     // the field whose focus-in was handled last
  bool loaded_ = false;
  bool opened_ = false;
  bool closing_ = false;
};

}  // namespace voxa
