/*
 * Shared base for dialogs that edit a month's employees in a table: it builds the month's index,
 * reads the payment place filter and wires buttons and cell edits to the derived window. The
 * derived window makes its fields first and then calls OpenMonth, whose callback is expected to
 * take the filter and fill the table.
 */
#include "benefits/ui/month_grid_window.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "benefits/ui/benefit_grid.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "payroll/payroll_file.h"

namespace benefits::ui {

MonthGridWindow::MonthGridWindow(company::WorkContext& ctx, common::Operator& op, QWidget* parent,
                                 const char* name, const char* caption)
    : QDialog(parent), ctx_(ctx), op_(op) {
    common::ui::SetWindowCaption(this, caption);
    setObjectName(name);
    conventions_ = new common::ui::FieldConventions(this);
}

MonthGridWindow::~MonthGridWindow() = default;

void MonthGridWindow::OpenMonth(QLineEdit* place, const std::function<void()>& place_exit) {
    payroll::BuildMonthIndex(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                             ctx_.PaymentPlaceList);
    // Text set from code does not count as leaving the field, so the exit handler is called by
    // hand, after the index is built.
    place->setText("-1");
    place_exit();
}

void MonthGridWindow::TakePlaceFilter(QLineEdit* place, QLabel* name) {
    place_filter_ = ReadPlaceFilter(place, name, ctx_.PaymentPlaceList);
}

QGridLayout* MonthGridWindow::ButtonGrid(std::initializer_list<ButtonPlace> places) {
    auto* grid = new QGridLayout;
    // The list order is also the creation order, which Qt takes as the default tab order.
    for (const ButtonPlace& p : places) *p.button = MakeButton(this, p.caption);
    for (const ButtonPlace& p : places) grid->addWidget(*p.button, p.row, p.column);
    return grid;
}

void MonthGridWindow::ConnectClick(QPushButton* button, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this, [h = std::move(handler)] { h(); });
}

void MonthGridWindow::ConnectCellEdits(QTableWidget* grid, std::function<void(int, int)> edited) {
    connect(grid, &QTableWidget::itemChanged, this,
            [this, edited = std::move(edited)](QTableWidgetItem* item) {
                // itemChanged fires for text set from code too, so filling_ mutes it.
                if (!filling_) edited(item->row() + 1, item->column());
            });
}

}  // namespace benefits::ui
