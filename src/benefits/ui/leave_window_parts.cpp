/*
 * Builds the frame shared by the leave windows: an employee grid with filter and search fields, a
 * group that opens for one employee, and the listing buttons. A derived window calls
 * BuildEmployeeList and BuildListingButtons and makes GroupBox1 before anything opens or closes
 * the group. Leaving the place field with a new place sets place_ and refills the grid through
 * FillGrid, which then has the derived class mark each row by ShowRowMark. While an employee is
 * open the grid is disabled and the listing buttons are hidden; HideGroup brings both back. Row
 * numbers passed between these methods count from 1.
 */
#include "benefits/ui/leave_window_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "benefits/ui/benefit_grid.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "payroll/month_context.h"
#include "personnel/ui/employee_grid.h"

namespace benefits::ui {

using common::ui::FromStored;

std::string PlaceFilterText(const company::WorkContext& ctx, std::int32_t place) {
    if (place == -1) return "TOATE LOCURILE PLATA";
    // Searched by code from the front; a number not in the list ends in an empty name, so the
    // label goes blank while the filter still holds that number.
    for (const common::NomenEntry& p : ctx.PaymentPlaceList) {
        if (p.code() == place) return p.name();
    }
    return {};
}

std::int32_t ReadPlaceFilter(const company::WorkContext& ctx, QLineEdit* field, QLabel* name) {
    const std::string text = common::ui::StoredText(field);
    // Text with no digit, such as an empty field or a lone "-", means every place and skips
    // TextToInt.
    const std::int32_t place =
        text.find_first_of("0123456789") == std::string::npos ? -1 : common::TextToInt(text);
    field->setText(QString::number(place));
    name->setText(FromStored(PlaceFilterText(ctx, place)));
    return place;
}

EmployeeFilterFields BuildEmployeeFilters(QWidget* parent, QGridLayout* layout) {
    EmployeeFilterFields f;
    f.place = new QLineEdit("-1", parent);
    f.place_name = new QLabel("TOATE LOCURILE PLATA", parent);
    f.code = new QLineEdit(parent);
    f.name = new QLineEdit(parent);
    for (QLineEdit* e : {f.place, f.code}) e->setMaximumWidth(80);
    layout->addWidget(new QLabel("LOC PLATA", parent), 0, 0);
    layout->addWidget(f.place, 0, 1);
    layout->addWidget(f.place_name, 0, 2);
    layout->addWidget(new QLabel("CAUTARE MARCA", parent), 1, 0);
    layout->addWidget(f.code, 1, 1);
    layout->addWidget(new QLabel("CAUTARE NUME", parent), 1, 2);
    layout->addWidget(f.name, 1, 3);
    return f;
}

QTableWidget* MakeEmployeeGrid(QWidget* window, common::GridDescription& description, int columns,
                               QSize minimum, const std::function<void(int)>& open,
                               std::function<void()> escape) {
    auto* grid = new QTableWidget(window);
    personnel::ui::EmployeeGridColumns(grid, description, columns);
    grid->setMinimumSize(minimum);
    common::ui::SetListKeys(grid, open, std::move(escape));
    // Qt reports rows from 0 and open takes them from 1, so a double click on the top row opens
    // row 1. The lambda holds its own copy of open, since the caller's function object may be gone
    // after this call.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, window,
                     [open](int row, int) { open(row + 1); });
    return grid;
}

int FillMonthGrid(QTableWidget* grid, common::GridDescription& description,
                  const company::WorkContext& ctx, std::int32_t place) {
    personnel::EmployeeGridQuery query;
    query.year = ctx.WorkingYear;
    query.month = ctx.WorkingMonth;
    query.place_filter = place;
    const auto rows = personnel::ui::FillEmployeeGrid(
        grid, description, ctx.CompanyFolder, ctx.EmployeeList, ctx.PaymentPlaceList, query);
    // The number, code and place texts are padded to their widths; the
    // default font needs more than 6 pixels a character to show them whole.
    for (const int column : {0, 1, 3}) grid->resizeColumnToContents(column);
    return static_cast<int>(rows.size());
}

std::optional<std::set<std::int32_t>> ChooseMarkedEmployees(QWidget* parent,
                                                            const company::WorkContext& ctx) {
    QDialog dialog(parent);
    common::ui::SetWindowCaption(&dialog, "MARCARE ANGAJATI");
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        // Entries with no payload or a negative line_index are left out, so they cannot be marked.
        if (!e.payload || e.payload->line_index < 0) continue;
        auto* item =
            new QListWidgetItem(QString("%1  ").arg(e.code(), 6) + FromStored(e.name()), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The code travels with the item as data, so reading the ticks back needs no parsing of
        // the padded caption.
        item->setData(Qt::UserRole, e.code());
    }
    // Space ticks the current employee.
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 480);
    // Cancel gives nullopt, whereas OK with nothing ticked gives an empty set; callers must tell
    // the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::set<std::int32_t> marked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            marked.insert(list->item(i)->data(Qt::UserRole).toInt());
        }
    }
    return marked;
}

void PrintLeaveListing(common::Operator& op, const std::filesystem::path& listing) {
    common::PrintListing(op, listing);
}

QString AmountText(double value) {
    return QString::fromStdString(common::FormatFixed(value, 14, 2));
}

QString HoursText(double value) {
    // Rounds to the nearest hour, halves away from zero: 7.5 shows as 8 and 7.4 as 7.
    return QString::number(static_cast<long long>(std::llround(value)));
}

QString MonthNormText(std::int32_t hours) {
    return "Nr.ore etalon  in luna " + QString::number(hours);
}

QString NormedHoursText(std::int32_t hours) {
    return "ORE NORMATE.LUNA " + QString::number(hours);
}

QString GrossSalaryText(double salary) {
    return "SALARIU BRUT     " + QString::fromStdString(common::FormatFixed(salary, 0, 2));
}

LeaveWindow::LeaveWindow(company::WorkContext& ctx, common::Operator& op, QWidget* parent,
                         const char* name, const char* caption, const char* mark)
    : QDialog(parent), ctx_(ctx), op_(op), mark_(mark) {
    setObjectName(name);
    common::ui::SetWindowCaption(this, caption);
    choose_marked = [this] { return ChooseMarkedEmployees(this, ctx_); };
}

LeaveWindow::~LeaveWindow() = default;

QGridLayout* LeaveWindow::BuildEmployeeList(QVBoxLayout* layout, int columns, QSize minimum,
                                            QLineEdit*& name_search,
                                            const std::function<void()>& name_exit) {
    // Button1 may still be null here, as BuildListingButtons makes it; the second lambda reads the
    // member when Esc is pressed, so the button must exist by then.
    list_p = MakeEmployeeGrid(
        this, description_, columns, minimum, [this](int row) { list_pOpen(row); },
        [this] { Button1->setFocus(); });
    layout->addWidget(list_p);

    auto* filters = new QGridLayout;
    const EmployeeFilterFields f = BuildEmployeeFilters(this, filters);
    Edit1 = f.place;
    Label3 = f.place_name;
    Edit2 = f.code;
    name_search = f.name;
    layout->addLayout(filters);

    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->AddField(name_search, name_exit);
    conventions_->SetKeyTarget(name_search, Qt::Key_Return, list_p);
    return filters;
}

void LeaveWindow::BuildListingButtons(QVBoxLayout* layout, bool marking_second) {
    // Made in the order shown, which the Tab order follows.
    Button4 = new QPushButton("STAT PLATA CONCEDII", this);
    // Run at one of two points, since the order of creation sets the Tab order; the vector below
    // has to give the same order on screen.
    const auto marking = [this] { Button2 = new QPushButton("MARCARE ANGAJATI", this); };
    if (marking_second) marking();
    Button5 = new QPushButton("CENTRALIZATOR CONCEDII", this);
    if (!marking_second) marking();
    Button1 = new QPushButton("TERMINARE", this);
    std::vector<QPushButton*> row = {Button4, Button5, Button2, Button1};
    // Turns Button4, Button5, Button2, Button1 into Button4, Button2, Button5, Button1, the order
    // of creation in this case.
    if (marking_second) std::swap(row[1], row[2]);
    layout->addLayout(common::ui::DialogButtonRow(row));
    connect(Button1, &QPushButton::clicked, this, &LeaveWindow::Button1Click);
}

payroll::EngineInputs LeaveWindow::Inputs() const {
    return {ctx_.TaxTable, ctx_.CompanySettings, ctx_.RuleCutoffDate};
}

void LeaveWindow::FillGrid() {
    // HasEmployees tests rows_ and ShowRowMarks runs up to it, so it is set before the marks are
    // drawn.
    rows_ = FillMonthGrid(list_p, description_, ctx_, place_);
    // The mark column comes right after kLeaveColumn, so the grid must have been built with enough
    // columns for this header item to exist.
    list_p->horizontalHeaderItem(personnel::ui::kLeaveColumn + 1)->setText(mark_);
    ShowRowMarks();
}

void LeaveWindow::ShowRowMarks() {
    for (int row = 1; row <= rows_; ++row)
        ShowRowMark(row, personnel::ui::GridRowCode(list_p, row));
}

void LeaveWindow::ShowOpenGroup(int row, QWidget* first) {
    open_row_ = row;
    common::ui::SetCurrentGridRow(list_p, row);
    GroupBox1->show();
    // Into the group before the grid is disabled: Qt would hand the focus of a
    // disabled grid on to the place filter, and leaving that refills the grid.
    first->setFocus();
    list_p->setEnabled(false);
    // Button1 is left visible, so the window can still be ended with an employee open.
    for (QPushButton* b : {Button4, Button5, Button2}) b->hide();
}

void LeaveWindow::HideGroup() {
    // Back to the grid before the group goes, for the same reason.
    list_p->setEnabled(true);
    // Depends on the grid being enabled just above: a disabled widget cannot take the focus.
    list_p->setFocus();
    GroupBox1->hide();
    for (QPushButton* b : {Button4, Button5, Button2}) b->show();
}

void LeaveWindow::Edit1Exit() {
    const std::int32_t place = ReadPlaceFilter(ctx_, Edit1, Label3);
    // Left unchanged: the grid stays as it is, on its current row.
    if (place == place_) return;
    // Stored before the refill, since FillGrid takes its filter from place_. The call is virtual,
    // so a derived window's own refill runs.
    place_ = place;
    FillGrid();
}

void LeaveWindow::Edit2Exit() {
    // The code column, 1, is both the one searched and the one passed as the focus column.
    SearchWhenTyped(list_p, Edit2, 1, 'C', 1);
}

void LeaveWindow::Button1Click() {
    accept();
}

}  // namespace benefits::ui
