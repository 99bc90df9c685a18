#pragma once
// The language window of an onscreen test: one button per language table found, and
// Cancel Presentation. Choosing a language closes it Accepted (Language() names it); Cancel
// Presentation, Escape and the close box abandon a new client (its record blanked in memory,
// slot 1 current).
#include <QStringList>

#include "widgets/MenuWindow.h"

namespace voxa {

class CenteringArea;

class frmSelectLanguage : public MenuWindow {
  Q_OBJECT
 public:
  frmSelectLanguage(UiContext& ui, QWidget* parent = nullptr);

  // Shows a button for each language, in order (at most two), and returns their number.
  int SetLanguages(const QStringList& languages);
  int LanguageCount() const { return count_; }
  // The language chosen; empty when cancelled.
  const QString& Language() const { return language_; }

  void Activate() override;

 public slots:
  void reject() override;

 private:
  void MenuChoice(int index) override;

  CenteringArea* area_ = nullptr;
  QString language_;
  int count_ = 0;
  bool activated_ = false;
};

}  // namespace voxa
