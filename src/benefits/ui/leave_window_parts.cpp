#include "benefits/ui/leave_window_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/numeric.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "personnel/ui/employee_grid.h"

namespace benefits::ui {

using common::ui::FromStored;

std::string PlaceFilterText(const company::WorkContext& ctx, std::int32_t place) {
    if (place == -1) return "TOATE LOCURILE PLATA";
    for (const common::NomenEntry& p : ctx.PaymentPlaceList) {
        if (p.code() == place) return p.name();
    }
    return {};
}

std::int32_t ReadPlaceFilter(const company::WorkContext& ctx, QLineEdit* field, QLabel* name) {
    const std::string text = common::ui::StoredText(field);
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

bool EmployeeGridKey(QTableWidget* grid, int key, const std::function<void(int)>& open,
                     QWidget* end_button) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        open(common::ui::CurrentGridRow(grid));
        return true;
    }
    if (key == Qt::Key_Escape) {
        end_button->setFocus();
        return true;
    }
    return false;
}

int FillMonthGrid(QTableWidget* grid, common::GridDescription& description,
                  const company::WorkContext& ctx, std::int32_t place) {
    personnel::EmployeeGridQuery query;
    query.year = ctx.WorkingYear;
    query.month = ctx.WorkingMonth;
    query.place_filter = place;
    const auto rows = personnel::ui::FillEmployeeGrid(grid, description, ctx.CompanyFolder,
                                                      ctx.EmployeeList, ctx.PaymentPlaceList,
                                                      query);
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
        if (!e.payload || e.payload->line_index < 0) continue;
        auto* item = new QListWidgetItem(
            QString("%1  ").arg(e.code(), 6) + FromStored(e.name()), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, e.code());
    }
    // Space ticks the current employee.
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 480);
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
    return QString::number(static_cast<long long>(std::llround(value)));
}

}  // namespace benefits::ui
