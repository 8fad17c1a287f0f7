/*
 * Shows the month's vacation days of each employee in a grid and edits one employee's leave in a
 * group under it. The constructor builds the widgets, opens the month, reads the norm codes and
 * fills the grid, in that order, because the row figures need the codes. Opening a row loads the
 * employee into entry_, which also marks the group as open. Each field passes its typed figure to
 * the calculation functions, and ShowEntry then rewrites all the fields from entry_. Files are
 * written only when Button6 is clicked; Button7 drops the entry.
 */
#include "benefits/ui/tlista_co.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "benefits/leave_common.h"
#include "benefits/leave_listings.h"
#include "benefits/ui/benefit_grid.h"
#include "benefits/ui/leave_window_parts.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "payroll/month_context.h"
#include "personnel/ui/employee_grid.h"

namespace benefits::ui {

using common::ui::FromStored;
using common::ui::StoredText;

namespace {

// Grid columns after the four employee columns (the fourth shows "CO").
constexpr int kEntitledColumn = 4;
constexpr int kTakenColumn = 5;
constexpr int kLeftColumn = 6;

// Days get one decimal because part of a day can be taken, so 2.5 stays 2.5; hours are shown
// whole.
QString Days(double v, bool in_days) {
    return QString::fromStdString(common::FormatFixed(v, 0, in_days ? 1 : 0));
}

}  // namespace

Tlista_co::Tlista_co(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : LeaveWindow(ctx, op, parent, "Tlista_co", "CALCUL CONCEDII ODIHNA", "CO") {
    Build();
    // When the month can't be opened the window still exists with its widgets built, but the grid
    // stays unfilled and codes_ empty.
    if (!payroll::OpenMonth(ctx_, op_, 'A', ctx_.WorkingDate)) return;
    // Read once and kept, since ShowRowMark needs the codes for every row and reading them goes
    // through the payroll files of all months up to this one.
    codes_ = ReadMonthlyNormCodes(ctx_.CompanyFolder, ctx_.WorkingMonth);
    LabelDate->setText("DATA DE LUCRU " + FromStored(common::FormatDate(ctx_.WorkingDate)));
    FillGrid();
    list_p->setFocus();
}

Tlista_co::~Tlista_co() = default;

void Tlista_co::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LabelDate = new QLabel(this);
    LabelNorm = new QLabel(this);
    top->addWidget(LabelDate);
    top->addStretch();
    top->addWidget(LabelNorm);
    layout->addLayout(top);

    // These positions don't count the row number column, so they are one lower than the grid
    // columns ShowRowMark writes to.
    description_.columns.resize(7, common::GridColumn{0, 0, {}, -1});
    description_.columns[kEntitledColumn] = NumberColumn(7, "De EF.");
    description_.columns[kTakenColumn] = NumberColumn(7, "EFEC.");
    description_.columns[kLeftColumn] = NumberColumn(7, "RAMAS");
    QGridLayout* filters = BuildEmployeeList(layout, 7, {560, 320}, Edit8, [this] { Edit8Exit(); });
    CheckBox1 = new QCheckBox("Calcul in zile", this);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox("Numai salariati", this);
    filters->addWidget(CheckBox1, 0, 3);
    filters->addWidget(CheckBox2, 0, 4);

    GroupBox1 = new QGroupBox(this);
    auto* group = new QGridLayout(GroupBox1);
    LabelName = new QLabel(GroupBox1);
    LabelWorked = new QLabel(GroupBox1);
    LabelSalary = new QLabel(GroupBox1);
    LabelBonus = new QLabel(GroupBox1);
    group->addWidget(LabelName, 0, 0, 1, 2);
    group->addWidget(LabelWorked, 1, 0, 1, 2);
    group->addWidget(LabelSalary, 2, 0, 1, 2);
    const char* labels[] = {"VAL.INCADRARE", "NR.ORE CONCEDIU", "VAL.CONCEDIU", "PRIMA VACANTA",
                            "VAL.PLATITA"};
    // Pointers to the members let the loop both create and assign the fields. The order must match
    // labels: the first pair goes to layout row 3 and the fifth to row 7, which is why the bonus
    // label sits in row 8 and the buttons in row 9.
    QLineEdit** edits[] = {&Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    for (int i = 0; i < 5; ++i) {
        *edits[i] = new QLineEdit(GroupBox1);
        (*edits[i])->setAlignment(Qt::AlignRight);
        group->addWidget(new QLabel(labels[i], GroupBox1), 3 + i, 0);
        group->addWidget(*edits[i], 3 + i, 1);
    }
    group->addWidget(LabelBonus, 8, 0, 1, 2);
    Button6 = new QPushButton("SALVARE", GroupBox1);
    Button7 = new QPushButton("RENUNTARE", GroupBox1);
    group->addLayout(common::ui::DialogButtonRow({Button6, Button7}), 9, 0, 1, 2);
    // Stays hidden until list_pOpen has an entry to show.
    GroupBox1->hide();
    layout->addWidget(GroupBox1);

    BuildListingButtons(layout, true);

    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->AddField(Edit4, [this] { Edit4Exit(); });
    conventions_->AddField(Edit5, [this] { Edit5Exit(); });
    conventions_->AddField(Edit6, [this] { Edit6Exit(); });
    conventions_->AddField(Edit7, [this] { Edit7Exit(); });
    conventions_->SetSaveButton(Button6);
    conventions_->SetKeyTarget(Edit1, Qt::Key_Escape, Button1);
    conventions_->SetKeyTarget(Edit2, Qt::Key_Escape, Button1);
    conventions_->SetKeyTarget(Edit8, Qt::Key_Escape, Button1);

    connect(Button6, &QPushButton::clicked, this, &Tlista_co::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tlista_co::Button7Click);
    connect(Button4, &QPushButton::clicked, this, &Tlista_co::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &Tlista_co::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &Tlista_co::Button5Click);
    // Qt emits clicked for the user's action and not for setChecked, so setting the box from code
    // doesn't redraw the figures.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tlista_co::CheckBox1Click);
}

void Tlista_co::FillGrid() {
    LeaveWindow::FillGrid();
    common::ui::AlignColumnsRight(list_p, {personnel::ui::kLeaveColumn + 1});  // days of CO
    std::int32_t norm = 0;
    // The heading norm comes from the first employee who has a payroll line this month; the search
    // stops there, as one record read is enough. With no such employee the norm stays 0.
    for (const common::NomenEntry& e : ctx_.EmployeeList) {
        if (e.payload && e.payload->line_index >= 0) {
            norm = payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate,
                                              ctx_.EmployeeList, e.code())
                       .line.norm_hours;
            break;
        }
    }
    LabelNorm->setText(MonthNormText(norm));
}

// Reads the employee's records again on each call, so after a save the row shows what is in the
// files and not what was typed. A negative code means the row has no employee.
void Tlista_co::ShowRowMark(int row, std::int32_t code) {
    if (code < 0) return;
    const bool in_days = CheckBox1->isChecked();
    const auto r =
        payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, code);
    const LeaveDays d = ComputeLeaveDays(r.income, ctx_.WorkingMonth, ctx_.DefaultLeaveDays, codes_,
                                         code, r.line.part_time_code, in_days);
    const int first = personnel::ui::kLeaveColumn + 1;  // grid column of "CO"
    // The order must follow the grid: this month, entitled, taken before, left.
    const QString cells[] = {Days(d.this_month, in_days), Days(d.entitled, in_days),
                             Days(d.taken_before, in_days),
                             QString::fromStdString(common::FormatFixed(d.left, 0, 0))};
    for (int i = 0; i < 4; ++i) {
        common::ui::SetGridText(list_p, row, first + i, common::ui::ToStored(cells[i]));
    }
}

void Tlista_co::Edit8Exit() {
    SearchWhenTyped(list_p, Edit8, 2, 'S', 1);
}

void Tlista_co::list_pOpen(int row) {
    const std::int32_t code = personnel::ui::GridRowCode(list_p, row);
    // A row opened while another entry is being edited is ignored, so the unsaved figures in
    // entry_ aren't replaced.
    if (code < 0 || entry_) return;
    auto entry = OpenVacationEntry(
        payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, code),
        ctx_.WorkingMonth, ctx_.CompanySettings, op_);
    // Without a usable norm there is no entry, and the group stays closed.
    if (!entry) return;
    entry_ = std::move(entry);
    // The reference points into entry_, so it is taken only after the move.
    const payroll::PayrollLine& line = entry_->records.line;
    LabelName->setText(FromStored(personnel::DisplayName(entry_->records.employee)));
    LabelWorked->setText(
        NormedHoursText(payroll::PartTimeNorm(line.hours_worked, line.part_time_code)));
    // Replaces the norm FillGrid took from the first payroll line with this employee's own.
    LabelNorm->setText(MonthNormText(line.norm_hours));
    LabelSalary->setText(GrossSalaryText(line.base_salary));
    // Looks only at months before the working month; 0 means no bonus was given, and the label is
    // left empty.
    const int bonus_month =
        LastVacationBonusMonth(entry_->records.income.monthly_history, ctx_.WorkingMonth);
    LabelBonus->setText(bonus_month > 0
                            ? " PRIMA DE VACANTA ACORDATA IN LUNA " + QString::number(bonus_month)
                            : QString());
    ShowEntry();
    ShowOpenGroup(row, Edit3);
    Edit3->selectAll();
}

// Rewrites all the fields, because a change to one can move another: a new base or new hours
// change the pay, and a new pay changes the base.
void Tlista_co::ShowEntry() {
    if (!entry_) return;
    Edit3->setText(AmountText(entry_->leave_base));
    Edit4->setText(HoursText(entry_->hours));
    Edit5->setText(AmountText(entry_->pay));
    Edit6->setText(AmountText(entry_->bonus));
    Edit7->setText(AmountText(entry_->paid));
}

void Tlista_co::Edit3Exit() {
    if (!entry_) return;
    SetLeaveBase(*entry_, common::TextToNumber(StoredText(Edit3)));
    ShowEntry();
}

void Tlista_co::Edit4Exit() {
    if (!entry_) return;
    // Negative hours are refused and leave the entry as it was, so ShowEntry puts the previous
    // hours back in the field.
    SetLeaveHours(*entry_, common::TextToInt(StoredText(Edit4)), op_);
    ShowEntry();
}

void Tlista_co::Edit5Exit() {
    if (!entry_) return;
    // The opposite direction to Edit3Exit: the typed pay stands and the base is worked out from
    // it.
    SetVacationPay(*entry_, common::TextToNumber(StoredText(Edit5)));
    ShowEntry();
}

void Tlista_co::Edit6Exit() {
    if (!entry_) return;
    SetVacationBonus(*entry_, common::TextToNumber(StoredText(Edit6)));
    ShowEntry();
}

void Tlista_co::Edit7Exit() {
    if (!entry_) return;
    // Needs the engine inputs because the typed amount is checked against the gross of a freshly
    // computed line.
    SetVacationPaid(*entry_, common::TextToNumber(StoredText(Edit7)), Inputs(), ctx_.WorkingDate,
                    op_);
    ShowEntry();
}

void Tlista_co::Button6Click() {
    if (!entry_) return;
    SaveVacation(*entry_, ctx_.CompanyFolder, Inputs(), ctx_.WorkingDate);
    // The code is taken before the group closes, but open_row_ is used again after it, so closing
    // the group must leave that row number in place.
    const std::int32_t code = personnel::ui::GridRowCode(list_p, open_row_);
    CloseGroup();
    // The row shows what was saved.
    ShowRowMark(open_row_, code);
}

// Nothing needs undoing in the files, as the edits live only in entry_.
void Tlista_co::Button7Click() {
    CloseGroup();
}

void Tlista_co::CloseGroup() {
    entry_.reset();
    HideGroup();
}

// A null set puts no restriction by marks on the list; place_ is passed in either case.
void Tlista_co::PrintPayList(const std::set<std::int32_t>* marked) {
    const auto listing = ctx_.CompanyFile(kVacationListingName);
    WriteVacationPayList(ctx_, ListingScope{place_, marked}, listing);
    PrintLeaveListing(op_, listing);
}

void Tlista_co::Button4Click() {
    PrintPayList(nullptr);
}

void Tlista_co::Button2Click() {
    // An empty result means no choice was made, and nothing is printed. The chosen set is a local
    // that outlives the call using its address.
    const auto marked = choose_marked();
    if (!marked) return;
    PrintPayList(&*marked);
}

void Tlista_co::Button5Click() {
    const auto listing = ctx_.CompanyFile(kVacationListingName);
    // The summary follows both check boxes as they stand at the click: the first picks days or
    // hours, the second is passed on as the employee filter.
    WriteLeaveSummary(ctx_, CheckBox1->isChecked(), CheckBox2->isChecked(), listing);
    PrintLeaveListing(op_, listing);
}

void Tlista_co::CheckBox1Click() {
    // Changing the unit affects only the leave figures, so the rows are kept and just their marks
    // are redrawn.
    ShowRowMarks();
}

}  // namespace benefits::ui
