#pragma once
// Keying the answers of a paper answer sheet (or reviewing scanned ones) for CurrentClient:
// one grid per kind of answer, each item a row, a digit marks the item and moves on.
// Save stores the 105 answers in the client file; Cancel, Escape and closing the window
// store nothing, and ask first when answers were keyed.
#include <QString>
#include <memory>
#include <vector>

#include "entry/GridSpeech.h"
#include "entry/ResponseEntry.h"
#include "widgets/MenuWindow.h"

class QKeyEvent;
class QLabel;
class QTableWidget;

namespace voxa {

class CenteringArea;

class frmNewEntry : public MenuWindow {
  Q_OBJECT
 public:
  frmNewEntry(UiContext& ui, EntryMode mode, QWidget* parent = nullptr);
  ~frmNewEntry() override;

  void Activate() override;
  // Null when the question bank could not be read.
  const ResponseEntry* entry() const { return entry_.get(); }
  QTableWidget* Grid(int index) const { return grids_.at(index); }
  int GridCount() const { return static_cast<int>(grids_.size()); }

 public slots:
  // Cancel, Escape and the window's close button all end here.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  void MenuChoice(int index) override;
  QTableWidget* CreateGrid(int index, const AnswerGrid& grid);
  void FillGrids();
  void PaintRow(int grid, int row, bool highlighted);
  void HighlightRow(int grid);
  void RestoreRow(int grid);
  void ScrollIntoView(int grid);
  // Shows the cursor where the entry now stands, after it stood at (grid, row).
  void ShowMove(int fromGrid, int fromRow);
  void SelectRow(int grid, int row);
  void GridKey(QKeyEvent* key);
  void ShowLoadNotes();
  void Save();
  int GridIndex(QObject* object) const;
  int VisibleRows(int grid) const;

  const EntryMode mode_;
  std::unique_ptr<ResponseEntry> entry_;
  QString loadError_;
  bool scanFilled_ = false;
  bool notesShown_ = false;
  bool finished_ = false;
  QLabel* lblClientName_ = nullptr;
  CenteringArea* area_ = nullptr;
  std::vector<QTableWidget*> grids_;
  std::vector<QLabel*> sections_;
  GridSpeech speech_;
};

}  // namespace voxa
