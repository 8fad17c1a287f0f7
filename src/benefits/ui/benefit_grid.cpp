/*
 * Sets up grids whose cells are edited in place and steers the keyboard through them. A window
 * describes its columns, has the grid built from them, then writes each cell together with its
 * right to be edited; that flag later decides both whether typing opens the cell and whether
 * Delete may blank it. Key handling sits in an event filter owned by the grid. The rest are small
 * helpers for search fields, buttons, amounts and the place filter.
 */
#include "benefits/ui/benefit_grid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "benefits/benefit_rows.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"

namespace benefits::ui {

common::GridColumn Column(int width, std::string_view title) {
    common::GridColumn c;
    c.kind = common::kGridText;
    c.width = width;
    c.title = std::string(title);
    return c;
}

common::GridColumn NumberColumn(int width, std::string_view title) {
    common::GridColumn c = Column(width, title);
    c.kind = common::kGridNumber;
    return c;
}

void SetupEditableGrid(QTableWidget* grid, common::GridDescription& description) {
    common::ui::SetupGrid(grid, 1, description);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
}

void SetCell(QTableWidget* grid, int row, int column, std::string_view stored, bool editable) {
    common::ui::SetGridText(grid, row, column, stored);
    // Callers count rows from 1 while Qt counts from 0, so row 1 is item row 0; the column number
    // is the same in both.
    QTableWidgetItem* item = grid->item(row - 1, column);
    if (!item) return;
    Qt::ItemFlags flags = item->flags();
    item->setFlags(editable ? (flags | Qt::ItemIsEditable) : (flags & ~Qt::ItemIsEditable));
}

namespace {

class GridKeys : public QObject {
  public:
    GridKeys(QTableWidget* grid, std::vector<int> columns, QWidget* escape)
        : QObject(grid), grid_(grid), columns_(std::move(columns)), escape_(escape) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_ || event->type() != QEvent::KeyPress) return false;
        // Columns the grid has and shows (a month of 30 days, a hidden card column).
        std::vector<int> columns;
        for (int c : columns_) {
            if (c < grid_->columnCount() && !grid_->isColumnHidden(c)) columns.push_back(c);
        }
        // With none of its columns showing, the filter steps aside for every key, Escape included;
        // past this point front() is sure to exist.
        if (columns.empty()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && escape_) {
            escape_->setFocus();
            return true;
        }
        const int row = grid_->currentRow();
        if (row < 0) return false;
        const auto at = std::find(columns.begin(), columns.end(), grid_->currentColumn());
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) {
            // A current column outside the list counts as the end of the row. With columns 2, 3, 4
            // and 4 hidden, Enter on 3 goes to column 2 of the next row; on the last row the key
            // is swallowed and the cell stays.
            if (at == columns.end() || at + 1 == columns.end()) {
                if (row + 1 < grid_->rowCount()) grid_->setCurrentCell(row + 1, columns.front());
            } else {
                grid_->setCurrentCell(row, *(at + 1));
            }
            return true;
        }
        if (key == Qt::Key_Delete) {
            // Empties the cell on screen only: nothing was typed, nothing is stored.
            QTableWidgetItem* item = grid_->currentItem();
            if (item && (item->flags() & Qt::ItemIsEditable)) {
                // Holds back the grid's itemChanged, through which a window would take the blank
                // as a typed value.
                const QSignalBlocker blocker(grid_);
                item->setText(QString());
            }
            return true;
        }
        if (key == Qt::Key_Left) {
            if (at != columns.end() && at != columns.begin()) grid_->setCurrentCell(row, *(at - 1));
            return true;
        }
        // Up, Down and typed characters go on to the grid's own handling.
        return false;
    }

  private:
    QTableWidget* grid_;
    std::vector<int> columns_;
    QPointer<QWidget> escape_;
};

}  // namespace

void SetGridKeys(QTableWidget* grid, std::vector<int> columns, QWidget* escape) {
    // The grid is the filter's parent and deletes it; a second call would add another filter
    // beside the first.
    grid->installEventFilter(new GridKeys(grid, std::move(columns), escape));
}

void SearchWhenTyped(QTableWidget* grid, QLineEdit* field, int column, char mode,
                     int focus_column) {
    if (!field->text().isEmpty()) common::ui::FindInGrid(grid, field, column, mode, focus_column);
}

QPushButton* MakeButton(QWidget* parent, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    common::ui::SetDialogButton(b);
    return b;
}

std::string Fixed(double x, int decimals) {
    return common::FormatFixed(x, 0, decimals);
}

std::int32_t ReadPlaceFilter(QLineEdit* field, QLabel* label, const common::lnom_ob& places) {
    const std::int32_t place = common::TextToInt(common::ui::StoredText(field));
    // The field is rewritten from the parsed number, so it shows what the caller filters by.
    common::ui::SetStoredText(field, std::to_string(place));
    label->setText(place == kAllPaymentPlaces
                       ? QString("TOATE LOCURILE PLATA")
                       : common::ui::FromStored(PaymentPlaceName(places, place)));
    return place;
}

}  // namespace benefits::ui
