#pragma once
// The string grids of the windows: a fixed first column of row numbers, the
// columns built from a column description, and the jump to a row by code or
// by the beginning of a name. Grids are QTableWidgets; cells hold the stored
// texts converted for the screen.
//
// Rows are numbered as the windows' rules count them: row 0 is the title row
// (the grid's horizontal header), rows 1.. the data (table rows 0..); column 0
// is the row-number column (a real column, the vertical header is hidden).
//
// Stable API (used by every window that lists employees or table lines):
//   SetupGrid(grid, fixed_columns, description)   columns of a description
//   SetupTitledGrid(grid, titles, count)          editable 10-character columns
//   FindInGrid(grid, field, column, mode, focus_column)
//   SetGridText / GridText                        a cell as stored bytes
//   EditCellsByKeyboard / CommitCellEditor        typed cells taken whole

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "common/grid_columns.h"

class QLineEdit;
class QTableWidget;

namespace common::ui {

// One grid column per described column of non-zero kind (its grid_column is
// set; kind 0 gets -1), after column 0 (35 pixels) for the row numbers; titles
// in row 0; each column 6 pixels per character plus 6 wide, wider when its
// title needs it; number columns right-aligned. Columns before fixed_columns
// (1 when fixed_columns is not smaller than the column count) are drawn as
// fixed. Whole rows are selected, cells are not edited. The grid keeps one
// empty data row. The grid takes typed cells as EditCellsByKeyboard says.
void SetupGrid(QTableWidget* grid, int fixed_columns, common::GridDescription& description);

// `count` editable columns of amounts, 10 characters wide (or as wide as their
// title), titled from `titles` (stored bytes; a missing title is blank), one
// data row; hidden when count is 0.
void SetupTitledGrid(QTableWidget* grid, const std::vector<std::string>& titles, int count);

// A cell being typed is stored into the grid whenever its editor is left: by
// Enter, Up, Down, Tab, Backtab, PageUp or PageDown (the key then goes on to
// the grid, which moves as the window has it move, and whose own key handling
// already reads the typed text), by a click elsewhere or by CommitCellEditor.
// A typed cell is reported (itemChanged) even when its text did not change,
// so that what the clerk confirms is always stored. Grids of SetupGrid and
// SetupTitledGrid have it already; a grid made otherwise calls this once.
void EditCellsByKeyboard(QTableWidget* grid);
// Stores the cell being typed, if any, and closes its editor: before a window
// reads or refills its grid on an action that does not leave the cell.
void CommitCellEditor(QTableWidget* grid);
// Cells (and titles) of these columns right-aligned, in a grid that does not
// come from a description.
void AlignColumnsRight(QTableWidget* grid, const std::vector<int>& columns);

// Sets the number of data rows (the title row not counted; at least one row
// is kept so that the grid never shows only its titles).
void SetGridDataRows(QTableWidget* grid, int rows);

// Data rows (the title row not counted).
int GridDataRows(const QTableWidget* grid);

// A cell as stored bytes, and stored bytes into a cell (made when missing);
// row 0 is the title.
std::string GridText(const QTableWidget* grid, int row, int column);
void SetGridText(QTableWidget* grid, int row, int column, std::string_view stored);

// The current row (1..; 0 when none) and making a row current at a column.
int CurrentGridRow(const QTableWidget* grid);
void SetCurrentGridRow(QTableWidget* grid, int row, int column = 1);

// The row of the first matching cell of `column`, rows 1 to the last: mode
// 'C' compares TextToInt of the cell with TextToInt of `text`; 'S' matches a
// cell beginning with the upper-cased text. 1 when none matches.
int FindGridRow(const QTableWidget* grid, std::string_view text, int column, char mode);

// Takes the field's text and empties the field, makes the matching row
// (FindGridRow) current at focus_column and focuses the grid. Returns the row.
int FindInGrid(QTableWidget* grid, QLineEdit* field, int column, char mode, int focus_column);

}  // namespace common::ui
