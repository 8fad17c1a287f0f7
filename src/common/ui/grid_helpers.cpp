#include "common/ui/grid_helpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"

namespace common::ui {

namespace {

QTableWidgetItem* ItemAt(QTableWidget* grid, int row, int column) {
    if (row == 0) {
        QTableWidgetItem* item = grid->horizontalHeaderItem(column);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setHorizontalHeaderItem(column, item);
        }
        return item;
    }
    QTableWidgetItem* item = grid->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row - 1, column, item);
    }
    return item;
}

void CommonLook(QTableWidget* grid) {
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // Cells are fixed-pitch texts padded to their widths: a font of about 6
    // pixels a character, as the column widths count, and nothing elided.
    grid->setTextElideMode(Qt::ElideNone);
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(10);
    grid->setFont(fixed);
    grid->horizontalHeader()->setFont(fixed);
}

}  // namespace

void SetupGrid(QTableWidget* grid, int fixed_columns, common::GridDescription& description) {
    CommonLook(grid);
    int shown = 1;
    for (common::GridColumn& c : description.columns) {
        c.grid_column = c.kind != 0 ? shown++ : -1;
    }
    grid->clear();
    grid->setColumnCount(shown);
    SetGridText(grid, 0, 0, "");
    grid->setColumnWidth(0, common::kRowNumberColumnPixels);
    for (const common::GridColumn& c : description.columns) {
        if (c.grid_column < 0) continue;
        SetGridText(grid, 0, c.grid_column, c.title);
        grid->setColumnWidth(c.grid_column, common::GridColumnPixels(c.width));
    }
    const int fixed = fixed_columns < shown ? fixed_columns : 1;
    grid->setProperty("fixedColumns", fixed);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetGridDataRows(grid, 1);
    grid->setVisible(true);
}

void SetupTitledGrid(QTableWidget* grid, const std::vector<std::string>& titles, int count) {
    CommonLook(grid);
    grid->clear();
    grid->setColumnCount(std::max(count, 0));
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        SetGridText(grid, 0, c, i < titles.size() ? titles[i] : std::string());
        grid->setColumnWidth(c, common::GridColumnPixels(10));
    }
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SetGridDataRows(grid, 1);
    grid->setVisible(count > 0);
}

void SetGridDataRows(QTableWidget* grid, int rows) {
    grid->setRowCount(std::max(rows, 1));
    const int fixed = grid->property("fixedColumns").toInt();
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < fixed; ++c) {
            QTableWidgetItem* item = ItemAt(grid, r + 1, c);
            item->setBackground(grid->palette().button());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

int GridDataRows(const QTableWidget* grid) {
    return grid->rowCount();
}

std::string GridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item =
        row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column);
    return item ? ToStored(item->text()) : std::string();
}

void SetGridText(QTableWidget* grid, int row, int column, std::string_view stored) {
    if (row > grid->rowCount()) grid->setRowCount(row);
    if (column >= grid->columnCount()) grid->setColumnCount(column + 1);
    ItemAt(grid, row, column)->setText(FromStored(stored));
}

int CurrentGridRow(const QTableWidget* grid) {
    return grid->currentRow() + 1;
}

void SetCurrentGridRow(QTableWidget* grid, int row, int column) {
    if (grid->rowCount() == 0) return;
    row = std::clamp(row, 1, grid->rowCount());
    column = std::clamp(column, 0, std::max(grid->columnCount() - 1, 0));
    grid->setCurrentCell(row - 1, column);
    if (QTableWidgetItem* item = grid->item(row - 1, column)) grid->scrollToItem(item);
}

int FindGridRow(const QTableWidget* grid, std::string_view text, int column, char mode) {
    const std::int32_t code = common::TextToInt(text);
    const std::string sought = common::UpperStored(text);
    for (int row = 1; row <= grid->rowCount(); ++row) {
        const std::string cell = GridText(grid, row, column);
        if (mode == 'C' ? common::TextToInt(cell) == code
                        : (mode == 'S' && cell.compare(0, sought.size(), sought) == 0)) {
            return row;
        }
    }
    return 1;
}

int FindInGrid(QTableWidget* grid, QLineEdit* field, int column, char mode, int focus_column) {
    const std::string text = StoredText(field);
    field->clear();
    const int row = FindGridRow(grid, text, column, mode);
    SetCurrentGridRow(grid, row, focus_column);
    grid->setFocus();
    return row;
}

}  // namespace common::ui
