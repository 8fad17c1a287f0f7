#pragma once
// The editable grids of the advance, deduction, ticket and attendance-sheet
// windows: set up from a column description like every grid, cells edited in
// place in the columns the window opens for typing; a typed value reaches the
// window when the cell is left (itemChanged), as the windows' rules take it.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/grid_columns.h"

#include <cstdint>
#include <string>

#include "common/nomenclature.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace benefits::ui {

// A column of the description, width in characters and title: a text, or a
// number (amounts, hours, codes) shown right-aligned.
common::GridColumn Column(int width, std::string_view title);
common::GridColumn NumberColumn(int width, std::string_view title);

// SetupGrid with one fixed column, cells selected one by one; typing opens a
// cell made editable with SetCell, the others stay read-only.
void SetupEditableGrid(QTableWidget* grid, common::GridDescription& description);
// A cell as stored bytes; editable or not. Signals are not blocked here.
void SetCell(QTableWidget* grid, int row, int column, std::string_view stored, bool editable);

// The keys of an editable grid: Enter and Right go to the next of `columns`
// (after the last, the first of the next row), Left to the previous one (not
// before the first), Up and Down change rows as usual, Escape to `escape`;
// Delete empties an editable cell on screen without storing anything.
// Lives as long as the grid.
void SetGridKeys(QTableWidget* grid, std::vector<int> columns, QWidget* escape);

// A search field left: FindInGrid when something was typed; an empty field
// leaves the grid and the focus as they are.
void SearchWhenTyped(QTableWidget* grid, QLineEdit* field, int column, char mode, int focus_column);

// A button of these windows (the dialogs' look, never the default button).
QPushButton* MakeButton(QWidget* parent, const char* caption);
// An amount as the grids show it: fixed notation, no padding.
std::string Fixed(double x, int decimals);

// The LOC PLATA field left: its number (-1 every place) written back, the
// place's name (or "TOATE LOCURILE PLATA") in `label`. Returns the filter.
std::int32_t ReadPlaceFilter(QLineEdit* field, QLabel* label, const common::lnom_ob& places);

}  // namespace benefits::ui
