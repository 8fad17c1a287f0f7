#include "benefits/ui/benefit_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "benefits/benefit_rows.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"

namespace benefits::ui {

common::GridColumn Column(int width, std::string_view title) {
    common::GridColumn c;
    c.kind = 1;
    c.width = width;
    c.title = std::string(title);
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
    QTableWidgetItem* item = grid->item(row - 1, column);
    if (!item) return;
    Qt::ItemFlags flags = item->flags();
    item->setFlags(editable ? (flags | Qt::ItemIsEditable) : (flags & ~Qt::ItemIsEditable));
}

QPushButton* MakeButton(QWidget* parent, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    common::ui::SetDialogButton(b);
    return b;
}

std::string Fixed(double x, int decimals) { return common::FormatFixed(x, 0, decimals); }

std::int32_t ReadPlaceFilter(QLineEdit* field, QLabel* label, const common::lnom_ob& places) {
    const std::int32_t place = common::TextToInt(common::ui::StoredText(field));
    common::ui::SetStoredText(field, std::to_string(place));
    label->setText(place == kAllPaymentPlaces
                       ? QString("TOATE LOCURILE PLATA")
                       : common::ui::FromStored(PaymentPlaceName(places, place)));
    return place;
}

}  // namespace benefits::ui
