/*
 * Collects a place, a previous-year folder and optionally one employee into a single request, then
 * hands it to the certificate or medical-leave writer and prints the first file that comes back.
 * The field exit handlers keep the request and the visible texts in step, and the grid is refilled
 * when the place changes. An employee chosen by double click serves for one listing: after either
 * button, and after leaving the place field, the selection returns to all employees. The grid is
 * filled only once the working month has been opened.
 */
#include "reports/ui/tadeverinta.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include "benefits/ui/leave_window_parts.h"
#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "personnel/ui/employee_grid.h"

namespace reports::ui {

using common::ui::FromStored;

namespace {

// Shared by the initial labels and by the handlers that reset them, so both show the same text.
constexpr char kAllPlaces[] = "TOATE LOCURILE DE PLATA";
constexpr char kAllEmployees[] = "TOTI ANGAJATII";

}  // namespace

Tadeverinta::Tadeverinta(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setObjectName("Tadeverinta");
    common::ui::SetWindowCaption(this, "ADEVERINTE");
    // Must be set before Build, which writes this folder into Edit2.
    request_.previous_year_folder =
        payroll::PreviousYearCompanyFolder(ctx.CompanyFolder, ctx.WorkingDate.year);
    Build();
    // When the month does not open, the window is still complete but its grid stays without
    // employees.
    if (!payroll::OpenMonth(ctx_, op_, 'A', ctx_.WorkingDate)) return;
    FillGrid();
    list_p->setFocus();
}

void Tadeverinta::Build() {
    auto* layout = new QVBoxLayout(this);
    list_p = benefits::ui::MakeEmployeeGrid(
        this, description_, 4, {480, 260}, [this](int row) { list_pDblClick(row); },
        [this] { Button2->setFocus(); });
    // The heading is changed after MakeEmployeeGrid has been given description_, because the
    // column's position in the grid is read from it.
    common::ui::SetGridText(list_p, 0,
                            description_.columns[personnel::ui::kLeaveColumn].grid_column, "STAT");
    layout->addWidget(list_p);

    auto* fields = new QGridLayout;
    const benefits::ui::EmployeeFilterFields f = benefits::ui::BuildEmployeeFilters(this, fields);
    Edit1 = f.place;
    Label2 = f.place_name;
    Label2->setText(kAllPlaces);
    Edit3 = f.code;
    Edit4 = f.name;
    Edit2 = new QLineEdit(FromStored(PreviousYearFolderText(request_.previous_year_folder)), this);
    // Enter goes from the place to the folder and then to the searches: the
    // folder's row stands between them.
    for (int column = 0; column < fields->columnCount(); ++column) {
        // Moves the widgets of row 1 down to row 2, leaving row 1 free for the folder added below.
        // Columns without a widget are skipped, and each widget leaves its old cell before it is
        // placed in the new one.
        if (QLayoutItem* item = fields->itemAtPosition(1, column); item && item->widget()) {
            QWidget* moved = item->widget();
            fields->removeWidget(moved);
            fields->addWidget(moved, 2, column);
        }
    }
    fields->addWidget(new QLabel("CALE AN ANTERIOR", this), 1, 0);
    fields->addWidget(Edit2, 1, 1, 1, 3);
    Label3 = new QLabel(
        QString::fromStdString("DATA DE LUCRU " + common::FormatDate(ctx_.WorkingDate)), this);
    fields->addWidget(Label3, 3, 0, 1, 2);
    Label5 = new QLabel(kAllEmployees, this);
    fields->addWidget(Label5, 3, 2, 1, 2);
    CheckBox1 = new QCheckBox("LISTA DETALIATA CONCEDII", this);
    fields->addWidget(CheckBox1, 4, 0, 1, 4);
    layout->addLayout(fields);

    Button1 = new QPushButton("LISTARE ADEVERINTA", this);
    Button3 = new QPushButton("DECIZIE", this);
    Button3->setEnabled(false);  // the decision has no listing
    Button4 = new QPushButton("LISTARE CONCEDII MEDICALE", this);
    Button2 = new QPushButton("TERMINARE", this);
    layout->addLayout(common::ui::DialogButtonRow({Button1, Button3, Button4, Button2}));

    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->AddField(Edit4, [this] { Edit4Exit(); });
    conventions_->SetSaveButton(Button2);
    // Return in either search field goes to the grid, where the employee found can be chosen.
    for (QLineEdit* search : {Edit3, Edit4}) {
        conventions_->SetKeyTarget(search, Qt::Key_Return, list_p);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

// Lists the employees for the working month and request_.place, so the place must be stored in the
// request before this is called.
void Tadeverinta::FillGrid() {
    personnel::EmployeeGridQuery query;
    query.year = ctx_.WorkingDate.year;
    query.month = ctx_.WorkingDate.month;
    query.place_filter = request_.place;
    // Without a line an employee has no place of the month: listed under all places only.
    query.include_unlinked = request_.place == -1;
    const std::vector<personnel::EmployeeGridRow> rows = personnel::ui::FillEmployeeGrid(
        list_p, description_, ctx_.CompanyFolder, ctx_.EmployeeList, ctx_.PaymentPlaceList, query);
    const int mark = description_.columns[personnel::ui::kLeaveColumn].grid_column;
    // Grid row 0 holds the headings, so rows[0] is marked in grid row 1. A negative line_index
    // means there is no line in the month and gives a blank instead of "DA".
    for (std::size_t i = 0; i < rows.size(); ++i) {
        common::ui::SetGridText(list_p, static_cast<int>(i) + 1, mark,
                                rows[i].line_index >= 0 ? "DA" : " ");
    }
    for (const int column : {0, 1, 3}) list_p->resizeColumnToContents(column);
}

// A negative or unknown code becomes -1, all places, and the field is rewritten to show it: if 12
// is not in the place list, Edit1 shows -1 and the label names all places.
void Tadeverinta::Edit1Exit() {
    std::int32_t place = common::TextToInt(common::ui::StoredText(Edit1));
    const common::NomenEntry* p = place >= 0 ? ctx_.PaymentPlaceList.FindByCode(place) : nullptr;
    if (!p) place = -1;
    Edit1->setText(QString::number(place));
    Label2->setText(p ? FromStored(p->name()) : QString(kAllPlaces));
    // Done even when the place is unchanged, so leaving this field always drops the chosen
    // employee, who might not belong to the new place.
    AllEmployees();
    // Avoids reading the employees again when the operator merely passes through the field.
    if (place == request_.place) return;
    request_.place = place;
    FillGrid();
}

// An empty path brings back the folder derived from the company folder and the working year. The
// field is then rewritten from the stored path, so it shows what the listings will use.
void Tadeverinta::Edit2Exit() {
    const std::filesystem::path typed = TypedPreviousYearFolder(common::ui::StoredText(Edit2));
    request_.previous_year_folder = typed.empty() ? payroll::PreviousYearCompanyFolder(
                                                        ctx_.CompanyFolder, ctx_.WorkingDate.year)
                                                  : typed;
    Edit2->setText(FromStored(PreviousYearFolderText(request_.previous_year_folder)));
}

void Tadeverinta::Edit3Exit() {
    // A blank field starts no search, so Enter can pass through it without moving the grid.
    if (Edit3->text().trimmed().isEmpty()) return;
    common::ui::FindInGrid(list_p, Edit3, 1, 'C', 1);
}

void Tadeverinta::Edit4Exit() {
    if (Edit4->text().trimmed().isEmpty()) return;
    common::ui::FindInGrid(list_p, Edit4, 2, 'S', 1);
}

void Tadeverinta::list_pDblClick(int row) {
    const std::int32_t code = personnel::ui::GridRowCode(list_p, row);
    const common::NomenEntry* e = code >= 0 ? ctx_.EmployeeList.FindByCode(code) : nullptr;
    // A row without a known employee leaves the earlier selection and its label untouched.
    if (!e) return;
    request_.employee = code;
    Label5->setText(QString::number(code) + " " + FromStored(e->name()));
    Button1->setFocus();
}

// Resets the request and the label together; -1 stands for all employees of the chosen place.
void Tadeverinta::AllEmployees() {
    request_.employee = -1;
    Label5->setText(kAllEmployees);
}

void Tadeverinta::Button1Click() {
    // Cleared first, so that after a file error LastCertificate is empty and nothing old is
    // printed.
    certificate_ = {};
    try {
        certificate_ = WriteIncomeCertificate(ctx_, op_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
    }
    if (!certificate_.files.empty()) common::PrintListing(op_, certificate_.files.front());
    // Runs after a file error too, so the next listing covers all employees unless one is chosen
    // again.
    AllEmployees();
}

void Tadeverinta::Button4Click() {
    medical_ = {};
    // The check box has no handler of its own; its state is taken at the click.
    request_.detailed = CheckBox1->isChecked();
    try {
        medical_ = WriteMedicalLeaveList(ctx_, op_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
    }
    if (!medical_.files.empty()) common::PrintListing(op_, medical_.files.front());
    AllEmployees();
}

}  // namespace reports::ui
