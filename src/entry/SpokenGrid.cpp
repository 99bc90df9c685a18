/*
 * Puts the words of GridSpeech onto the accessible texts of a QTableWidget. SpeakGrid names the
 * table, its column headers and its rows for one grid. SpeakRow keeps the first cell of a row in
 * step with the answer it shows. SpeakAnswered puts the answer just keyed in front of that text.
 */
#include "entry/SpokenGrid.h"

#include <QAccessible>
#include <QTableWidget>

#include "entry/GridSpeech.h"
#include "widgets/Accessible.h"

namespace voxa {

void SpeakGrid(QTableWidget* table, int index, const AnswerGrid& grid, const GridSpeech& speech,
               const QString& legend) {
  SetSpokenText(table, GridSpeech::GridName(index + 1, grid), legend);
  const QStringList columns = speech.ColumnNames(grid);
  // Only columns present in both the names and the table, and having a header item, get a name.
  for (int column = 0; column < columns.size() && column < table->columnCount(); ++column)
    if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
      header->setData(Qt::AccessibleTextRole, columns.at(column));
  QStringList rows;
  // Row headers carry item numbers, so a row is read as its item rather than its position.
  for (int item : grid.items) rows << QString::number(item);
  table->setVerticalHeaderLabels(rows);
}

void SpeakRow(QTableWidget* table, int row, int item, int answer, const GridSpeech& speech) {
  QTableWidgetItem* cell = table->item(row, 0);
  const QString text = speech.RowText(item, answer);
  // An unchanged text returns early, so no event repeats; after SpeakAnswered the stored text
  // differs, so the next call restores the plain row text.
  if (!cell || cell->data(Qt::AccessibleTextRole).toString() == text) return;
  cell->setData(Qt::AccessibleTextRole, text);
  // The name-change event is sent only when a screen reader is active and this row holds the
  // table's focus.
  if (!QAccessible::isActive() || !table->hasFocus() || table->currentRow() != row) return;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
  QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
  if (QAccessibleInterface* spoken = cells ? cells->cellAt(row, 0) : nullptr) {
    QAccessibleEvent changed(spoken, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void SpeakAnswered(QTableWidget* table, int row, const QString& answered) {
  // Screen readers pass over name changes of table cells, so the recorded answer travels with
  // the focus, which they always read.
  if (QTableWidgetItem* cell = table->item(row, 0))
    cell->setData(Qt::AccessibleTextRole, answered + ". " + cell->data(Qt::AccessibleTextRole).toString());
}

}  // namespace voxa
