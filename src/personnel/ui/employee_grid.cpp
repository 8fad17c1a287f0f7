/*
 * Shows the month's employees in a table widget and keeps each employee's code with his row.
 * EmployeeGridColumns must run first, since the filling takes both the text widths and the target
 * columns from the description it prepares. FillEmployeeGrid gets the rows, writes them one by one
 * through SetEmployeeGridRow, and GridRowCode later reads the code back. Rows are numbered from 1
 * in these functions and from 0 in the Qt item calls, hence the row - 1.
 */
#include "personnel/ui/employee_grid.h"

#include <QTableWidget>

#include "common/ui/grid_helpers.h"

namespace personnel::ui {

using common::ui::SetGridText;

namespace {

// The code lives in the column 0 item under its own role, so it can be read back without parsing
// the displayed cell, which may also carry marks.
constexpr int kCodeRole = Qt::UserRole + 1;

int GridColumnOf(const common::GridDescription& d, int index) {
    const auto i = static_cast<std::size_t>(index);
    // -1 stands for a column the description lacks; SetEmployeeGridRow then skips that cell.
    return i < d.columns.size() ? d.columns[i].grid_column : -1;
}

int WidthOf(const common::GridDescription& d, int index, int fallback) {
    const auto i = static_cast<std::size_t>(index);
    return i < d.columns.size() ? d.columns[i].width : fallback;
}

}  // namespace

void EmployeeGridColumns(QTableWidget* grid, common::GridDescription& description,
                         int column_count) {
    if (static_cast<int>(description.columns.size()) < column_count) {
        description.columns.resize(static_cast<std::size_t>(column_count),
                                   common::GridColumn{0, 0, {}, -1});
    }
    // Guards the four assignments below when a caller passes a column_count under 4.
    if (description.columns.size() < 4) description.columns.resize(4);
    description.columns[kCodeColumn] = {1, 6, "MARCA ", -1};
    description.columns[kNameColumn] = {1, 30, "NUME SI PRENUME", -1};
    description.columns[kPlaceColumn] = {1, 5, "LP.", -1};
    description.columns[kLeaveColumn] = {1, 5, "CONC.", -1};
    common::ui::SetupGrid(grid, 1, description);
}

void SetEmployeeGridRow(QTableWidget* grid, const common::GridDescription& description, int row,
                        const personnel::EmployeeGridRow& data) {
    SetGridText(grid, row, 0, data.number);
    const std::pair<int, const std::string*> cells[] = {{kCodeColumn, &data.code_cell},
                                                        {kNameColumn, &data.name},
                                                        {kPlaceColumn, &data.place_cell},
                                                        {kLeaveColumn, &data.leave_cell}};
    for (const auto& [index, text] : cells) {
        const int column = GridColumnOf(description, index);
        if (column >= 0) SetGridText(grid, row, column, *text);
    }
    // Relies on the row number having been written above, which leaves an item in column 0 to hold
    // the code.
    grid->item(row - 1, 0)->setData(kCodeRole, data.code);
}

std::vector<personnel::EmployeeGridRow> FillEmployeeGrid(
    QTableWidget* grid, const common::GridDescription& description,
    const std::filesystem::path& company_folder, const common::lnom_ob& employees,
    const common::lnom_ob& payment_places, const personnel::EmployeeGridQuery& query) {
    personnel::EmployeeGridWidths widths;
    // The default width stays in force when the description has no such column.
    widths.code = WidthOf(description, kCodeColumn, widths.code);
    widths.name = WidthOf(description, kNameColumn, widths.name);
    widths.place = WidthOf(description, kPlaceColumn, widths.place);
    widths.leave = WidthOf(description, kLeaveColumn, widths.leave);
    std::vector<personnel::EmployeeGridRow> rows =
        personnel::EmployeeGridRows(company_folder, employees, payment_places, query, widths);
    // Deletes the old items together with the codes stored in them, so a row left empty afterwards
    // gives -1 from GridRowCode instead of an earlier employee.
    grid->clearContents();
    common::ui::SetGridDataRows(grid, static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SetEmployeeGridRow(grid, description, static_cast<int>(i) + 1, rows[i]);
    }
    grid->setVisible(true);
    common::ui::SetCurrentGridRow(grid, 1, 1);
    return rows;
}

std::int32_t GridRowCode(const QTableWidget* grid, int row) {
    if (row < 1 || row > grid->rowCount()) return -1;
    const QTableWidgetItem* item = grid->item(row - 1, 0);
    if (!item) return -1;
    // An item that was never given a code returns an invalid QVariant; toInt alone would turn it
    // into 0, not -1.
    const QVariant code = item->data(kCodeRole);
    return code.isValid() ? code.toInt() : -1;
}

}  // namespace personnel::ui
