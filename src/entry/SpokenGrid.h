#pragma once
// The answer grids as a screen reader reads them (see GridSpeech): the table named by its
// section, its legend as the description, columns by their answers, rows by item number, and
// each row's item cell by the item and its recorded answer.
#include <QString>

class QTableWidget;

namespace voxa {

class GridSpeech;
struct AnswerGrid;

// `index` counts the grids from 0; `legend` is the grid's help line.
void SpeakGrid(QTableWidget* table, int index, const AnswerGrid& grid, const GridSpeech& speech, const QString& legend);
// The item cell of `row` says the item and its answer now. When the cell is the focused one,
// the reader hears it at once: a key's answer is read before the next item is.
void SpeakRow(QTableWidget* table, int row, int item, int answer, const GridSpeech& speech);

// After a key recorded an answer and the cursor moved on to `row`: the item cell there is read
// with the answer just recorded first ("Item 12, False. Item 13, no answer") until the row is
// painted again.
void SpeakAnswered(QTableWidget* table, int row, const QString& answered);

}  // namespace voxa
