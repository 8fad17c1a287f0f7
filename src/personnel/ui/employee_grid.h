#pragma once
// The employee grid of the month: row number, "MARCA ", "NUME SI PRENUME",
// "LP." and "CONC." (with the marks of personnel::EmployeeGridRows).
//
// Stable API for the windows that list the month's employees:
//   EmployeeGridColumns(grid, description, column_count)
//   FillEmployeeGrid(grid, description, folder, employees, places, query)
//   GridRowCode(grid, row)   the employee code of a row

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/grid_columns.h"
#include "common/nomenclature.h"
#include "personnel/employee_grid.h"

class QTableWidget;

namespace personnel::ui {

// Indexes in the description of the four employee columns.
inline constexpr int kCodeColumn = 0;
inline constexpr int kNameColumn = 1;
inline constexpr int kPlaceColumn = 2;
inline constexpr int kLeaveColumn = 3;

// Sets description columns 0..3 to "MARCA " (6), "NUME SI PRENUME" (30),
// "LP." (5) and "CONC." (5), keeps (or adds, of kind 0) the columns up to
// column_count that the window describes itself, and sets up the grid
// (common::ui::SetupGrid with one fixed column). With the description's
// columns in grid order, the employee columns are grid columns 1..4.
void EmployeeGridColumns(QTableWidget* grid, common::GridDescription& description,
                         int column_count = 4);

// Fills the grid with the month's rows (personnel::EmployeeGridRows, widths
// from the description): one row per employee (one empty row when none), the
// cells of the other columns left empty; row 1 becomes current. Each row's
// code is kept with it (GridRowCode). Returns the rows shown.
std::vector<personnel::EmployeeGridRow> FillEmployeeGrid(
    QTableWidget* grid, const common::GridDescription& description,
    const std::filesystem::path& company_folder, const common::lnom_ob& employees,
    const common::lnom_ob& payment_places, const personnel::EmployeeGridQuery& query);

// The employee code of a data row (1..), -1 for an empty row or none.
std::int32_t GridRowCode(const QTableWidget* grid, int row);
// Puts one row (its number, code, name and marks) at `row`, keeping its code.
void SetEmployeeGridRow(QTableWidget* grid, const common::GridDescription& description, int row,
                        const personnel::EmployeeGridRow& data);

}  // namespace personnel::ui
