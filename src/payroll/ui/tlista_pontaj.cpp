/*
 * Edits one employee's timesheet line for the working month: the list picks the employee and the
 * panel beside it holds his fields. A field's exit hands its value to the Timesheet, and
 * ShowFields then rewrites the panel from it, so the Timesheet holds the values and the widgets
 * only show them. The flags showing_ and selecting_ keep the window's own refreshes from being
 * taken for the user's edits and moves. Button6Click saves the employee inside a file transaction;
 * ShowPanel(false) gives him up.
 */
#include "payroll/ui/tlista_pontaj.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "common/ui/window_frame.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/ui/place_filter.h"
#include "personnel/ui/employee_grid.h"

namespace payroll::ui {

namespace {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

QString Amount(double x) {
    return QString::fromStdString(common::FormatFixed(x, 0, 2));
}
// The value goes through RoundDecimals first, so FormatFixed gets a whole number and has no
// fraction left to round.
QString Count(double x) {
    return QString::fromStdString(common::FormatFixed(common::RoundDecimals(0, x), 0, 0));
}
double Number(const QLineEdit* e) {
    return common::TextToNumber(StoredText(e));
}

}  // namespace

// Build comes before FormShow, which writes into the widgets Build creates. Both run here, so the
// month is opened and the list filled before the dialog is shown.
Tlista_pontaj::Tlista_pontaj(company::WorkContext& ctx, common::Operator& op, bool liquidation,
                             QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      op_(op),
      liquidation_(liquidation),
      timesheet_(ctx, op, ctx.WorkingDate, liquidation) {
    setObjectName("Tlista_pontaj");
    common::ui::SetWindowCaption(this, "PONTAJ IN LUNA");
    Build();
    FormShow();
}

Tlista_pontaj::~Tlista_pontaj() = default;

// conventions_ is created first and the three set-up calls come last, because they take the widget
// pointers as they stand at that moment; a field created after them would be connected as null.
void Tlista_pontaj::Build() {
    conventions_ = new common::ui::FieldConventions(this);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setStyleSheet("font-weight: bold;");
    layout->addWidget(Label1);
    layout->addLayout(BuildTop());

    auto* body = new QHBoxLayout;
    list_p = new QTableWidget(this);
    list_p->setMinimumWidth(380);
    personnel::ui::EmployeeGridColumns(list_p, grid_, 4);
    body->addWidget(list_p);
    GroupBox1 = new QGroupBox(this);
    auto* panel = new QVBoxLayout(GroupBox1);
    Label26 = new QLabel(GroupBox1);
    Label26->setStyleSheet("font-weight: bold;");
    panel->addWidget(Label26);
    panel->addLayout(BuildRadioGroups());
    panel->addLayout(BuildFields());
    Button6 = new QPushButton("SALVARE", GroupBox1);
    Button7 = new QPushButton("RENUNTARE", GroupBox1);
    panel->addLayout(common::ui::DialogButtonRow({}, {Button6, Button7}));
    body->addWidget(GroupBox1);
    layout->addLayout(body);

    Button1 = new QPushButton("TERMINARE", this);
    layout->addLayout(common::ui::DialogButtonRow({}, {Button1}));

    ConnectControls();
    MapFieldSetters();
    SetFieldOrder();
}

QHBoxLayout* Tlista_pontaj::BuildTop() {
    auto* top = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setFixedWidth(120);
    Label2 = new QLabel("TOATE LOCURILE PLATA", this);
    Edit22 = new QLineEdit(this);
    Edit22->setFixedWidth(60);
    Edit22->setAlignment(Qt::AlignRight);
    CheckBox1 = new QCheckBox("SORTARE DUPA LOCURI DE PLATA", this);
    top->addWidget(new QLabel("LOC PLATA", this));
    top->addWidget(Edit1);
    top->addWidget(Label2);
    top->addSpacing(16);
    top->addWidget(new QLabel("NUMAR ORE ETALON", this));
    top->addWidget(Edit22);
    top->addSpacing(16);
    top->addWidget(CheckBox1);
    top->addStretch();
    return top;
}

// The order of the captions is part of the logic. A RadioGroup1 id is passed to SetCalcType as the
// type itself, and a RadioGroup2 id is an index into kDeductionItems, so moving a caption changes
// what is stored.
QHBoxLayout* Tlista_pontaj::BuildRadioGroups() {
    auto* radios = new QHBoxLayout;
    radios->addWidget(common::ui::RadioBox(
        "TIP CALCUL STAT",
        {"0   (implicit) calcul normal stat  ", "1    Calcul invers stat      ",
         "2   Calcul de la realizat   ", "3   Calcul incadrare invers "},
        RadioGroup1, GroupBox1, this));
    radios->addWidget(common::ui::RadioBox(
        "TIP DEDUCERE IMPOZIT",
        {"15 -  angajati loc baza", "  0 -  angajati fara deduceri",
         "30 -  somaj tehnic luna intreaga", "31  - timp somaj tehnic partial ",
         "32  - timp somaj tehnic partial  "},
        RadioGroup2, GroupBox1, this));
    return radios;
}

QGridLayout* Tlista_pontaj::BuildFields() {
    // Three fields a row, in the order Enter walks them: the leave hours (a
    // chain of their own, back to PRIME) just before PRIME, the advance
    // (back to PROC.DEDUCERE) just before it, the SP.ORE grid between ALTE
    // VENITURI and REALIZAT.
    common::ui::FormGrid form(GroupBox1, 3);
    const common::ui::FieldLook amount{.width = 110, .alignment = Qt::AlignRight};
    // Fields take their places in the order of these calls, so moving a line moves the field on
    // the screen. The order Enter follows is set apart from this, in SetFieldOrder.
    auto field = [&](const char* caption) { return form.AddField(caption, amount); };
    Edit21 = field("TIP CALCUL");
    Edit2 = field("VAL.INCADRARE");
    Edit3 = field("ORE LUCRATE");
    Edit4 = field("PROCENT");
    Edit27 = field("ORE SOMAJ TEHNIC");
    Edit5 = field("VAL.CO");
    Edit6 = field("VAL.CM");
    Edit7 = field("din care CM.CAS");
    form.NextRow();
    Edit18 = field("ORE CO");
    Edit19 = field("ORE CM");
    Edit23 = field("ORE CM din CAS");
    Edit8 = field("PRIME");
    Edit9 = field("REGULARIZARI");
    Edit10 = field("ALTE VENITURI");
    // The grid starts with one row and no columns; ShowLoaded gives it a column for each bonus the
    // company has named.
    StringGrid1 = new QTableWidget(1, 0, GroupBox1);
    StringGrid1->setVerticalHeaderLabels({"SP.ORE"});
    StringGrid1->setFixedHeight(64);
    // Hours typed in a cell are kept whatever key leaves it.
    common::ui::EditCellsByKeyboard(StringGrid1);
    form.AddAcross(StringGrid1);
    Edit20 = field("AVANS");
    Edit11 = field("REALIZAT");
    Edit12 = field("PROC.DEDUCERE");
    Edit13 = field("PRIME PLATITE");
    Edit14 = field("CO PLATIT");
    Edit15 = field("CM PLATIT");
    Edit16 = field("REST PLATA");
    Edit17 = field("AJUTOR DECES");
    // The caption is kept in Label27 so that FormShow can hide it together with the field outside
    // a liquidation.
    Edit26 = form.AddField("DATA PLECARII", amount, &Label27);
    return form.grid();
}

void Tlista_pontaj::ConnectControls() {
    connect(Button6, &QPushButton::clicked, this, &Tlista_pontaj::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tlista_pontaj::Button7Click);
    connect(Button1, &QPushButton::clicked, this, &Tlista_pontaj::Button1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tlista_pontaj::CheckBox1Click);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &Tlista_pontaj::RadioGroup1Click);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &Tlista_pontaj::RadioGroup2Click);
    // Qt counts rows from 0 and OpenRow from 1, hence the + 1. One click can arrive both as a
    // change of cell and as a click, and a double click adds another call; OpenRow answers the
    // repeats without reading the employee again.
    connect(list_p, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OpenRow(row + 1, true); });
    connect(list_p, &QTableWidget::cellClicked, this,
            [this](int row, int) { OpenRow(row + 1, false); });
    // Up and Down load the row they move to, as a click does.
    connect(list_p, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // A move along the same row changes only the column and loads nothing. While
                // selecting_ is set, the window itself is moving the current cell.
                if (!selecting_ && row >= 0 && row != previous) OpenRow(row + 1, false);
            });
    // Enter opens the employee, as a double click does.
    common::ui::SetListKeys(
        list_p, [this](int row) { OpenRow(row, true); }, [this] { Button1->setFocus(); });
    connect(StringGrid1, &QTableWidget::cellChanged, this,
            [this](int, int column) { StringGrid1CellExit(column); });
    // The type typed decides where Enter goes from it, before its exit runs.
    connect(Edit21, &QLineEdit::textEdited, this, [this](const QString&) {
        if (timesheet_.loaded()) EnableByCalcType(common::TextToInt(StoredText(Edit21)));
    });
    // The filter sees the grid's keys before the table does, which lets StringGrid1Key take over
    // Enter, the arrows and Delete.
    StringGrid1->installEventFilter(this);
}

void Tlista_pontaj::MapFieldSetters() {
    // The amount and hours fields with the setter of each; Edit3 (the norm
    // check), Edit26 (a date) and Edit11 (nothing stored) are FieldExit's own.
    using T = payroll::Timesheet;
    // The table holds only setters that take one double and return nothing. FieldExit looks a
    // field up here when it is left, so a new amount field needs an entry here as well as a place
    // in SetFieldOrder; without the entry its exit would only recalculate.
    const std::pair<QLineEdit*, void (T::*)(double)> setters[] = {
        {Edit2, &T::SetBaseSalary},      {Edit5, &T::SetVacationPay},
        {Edit6, &T::SetSickPay},         {Edit7, &T::SetSickPayFund},
        {Edit8, &T::SetPremiums},        {Edit9, &T::SetAdjustments},
        {Edit10, &T::SetOtherIncome},    {Edit12, &T::SetDeductionType},
        {Edit13, &T::SetPremiumsPaid},   {Edit14, &T::SetVacationPaid},
        {Edit15, &T::SetSickPaid},       {Edit16, &T::SetRestToPay},
        {Edit17, &T::SetDeathAllowance}, {Edit18, &T::SetVacationHours},
        {Edit19, &T::SetSickHours},      {Edit23, &T::SetSickHoursFund},
        {Edit20, &T::SetAdvance}};
    for (const auto& [edit, set] : setters) {
        // The init capture copies the member pointer, so the stored function does not depend on
        // the local table, which is gone when this method returns.
        setters_[edit] = [this, set = set](double x) { (timesheet_.*set)(x); };
    }
    setters_[Edit4] = [this](double x) { timesheet_.SetSalaryPercent(x); };
    setters_[Edit27] = [this](double x) { timesheet_.SetTechUnemploymentHours(x); };
}

void Tlista_pontaj::SetFieldOrder() {
    conventions_->AddField(Edit21, [this] { Edit21Exit(); });
    // This list is the order Enter walks. The hours of leave and the advance stand at its end
    // although they sit higher on the panel, and the key targets below lead from them back into
    // the main chain.
    for (QLineEdit* e :
         {Edit2,  Edit3,  Edit4,  Edit27, Edit5,  Edit6,  Edit7,  Edit8,  Edit9,  Edit10, Edit11,
          Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit26, Edit18, Edit19, Edit23, Edit20}) {
        conventions_->AddField(e, [this, e] { FieldExit(e); });
    }
    conventions_->SetSaveButton(Button6);
    conventions_->SetTabTarget(Button7);
    // The timesheet is walked with the arrows too: Right on, Left back.
    conventions_->SetArrowsMoveBetweenFields(true);
    // Where the edit chain leaves the field order (Enter and Down alike):
    // ALTE VENITURI goes on to the SP.ORE grid when it is shown, the hours of
    // leave lead back to the premiums, the advance to the deduction type, and
    // the last field of the chain goes to SALVARE. A target that is hidden or
    // disabled falls back to the order.
    const std::pair<QWidget*, QWidget*> forward[] = {
        {Edit10, StringGrid1},
        {Edit23, Edit8},
        {Edit20, Edit12},
        {Edit26, Button6},
        {Edit17, liquidation_ ? static_cast<QWidget*>(Edit26) : Button6}};
    for (const auto& [from, to] : forward) {
        conventions_->SetKeyTarget(from, Qt::Key_Return, to);
        conventions_->SetKeyTarget(from, Qt::Key_Down, to);
    }
    // Back: from the first field to the list, and into the grid from the
    // field after it (Edit12's own target follows the calculation type).
    conventions_->SetKeyTarget(Edit21, Qt::Key_Up, list_p);
    conventions_->SetKeyTarget(Edit11, Qt::Key_Up, StringGrid1);
    // The top fields are a form of their own: their exits run here, and each
    // leads to the list.
    auto* top_fields = new common::ui::FieldConventions(this);
    top_fields->AddField(Edit1, [this] { Edit1Exit(); });
    top_fields->AddField(Edit22, [this] { Edit22Exit(); });
    top_fields->SetSaveButton(Button1);
    top_fields->SetLookupKey(Edit1);  // the places by name
    for (QWidget* f : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit22)}) {
        for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
            top_fields->SetKeyTarget(f, key, list_p);
        }
    }
}

// The norm hours are shown after Open, since they are read from the opened timesheet. When Open
// fails, the window stays up with an empty list and no panel.
void Tlista_pontaj::FormShow() {
    Label1->setText(FromStored("DATA DE LUCRU " + common::FormatDate(ctx_.WorkingDate)));
    Edit26->setVisible(liquidation_);
    Label27->setVisible(liquidation_);
    if (!timesheet_.Open()) {
        ShowPanel(false);
        return;
    }
    Edit22->setText(common::ui::RightAlignedNumber(timesheet_.norm_hours(), 5));
    FillList();
    ShowPanel(false);
}

// Hiding the panel also drops the employee from the timesheet, so a field exit that comes
// afterwards finds loaded() false and stores nothing. loaded_code_ keeps its old value, which is
// why it means something only together with loaded().
void Tlista_pontaj::ShowPanel(bool visible) {
    GroupBox1->setVisible(visible);
    if (!visible) timesheet_.Drop();
}

void Tlista_pontaj::SelectRow(int row) {
    // The highlight is on the employee edited, without loading him again.
    selecting_ = true;
    // `row` counts from 1 and the table from 0. With no current cell currentColumn() is -1, which
    // would not name a cell, so column 0 is taken instead.
    list_p->setCurrentCell(row - 1, std::max(list_p->currentColumn(), 0));
    list_p->selectRow(row - 1);
    selecting_ = false;
}

// Refilling the table moves its current cell, and without selecting_ that would open employees
// nobody chose. The panel is not touched: the employee being edited stays there even if the new
// filter leaves him out of the list.
void Tlista_pontaj::FillList() {
    selecting_ = true;
    personnel::EmployeeGridQuery query;
    query.by_place = CheckBox1->isChecked();
    query.year = ctx_.WorkingDate.year;
    query.month = ctx_.WorkingDate.month;
    query.place_filter = place_filter_;
    personnel::ui::FillEmployeeGrid(list_p, grid_, ctx_.CompanyFolder, ctx_.EmployeeList,
                                    ctx_.PaymentPlaceList, query);
    list_p->resizeColumnsToContents();
    selecting_ = false;
}

void Tlista_pontaj::Edit1Exit() {
    const std::int32_t code = ReadPlaceFilter(Edit1, ctx_.PaymentPlaceList, 14, this);
    place_filter_ = code;
    // FindByCode gives null for a code that is not in the list. The label is then blank, but the
    // filter still holds the code typed.
    const common::NomenEntry* place = ctx_.PaymentPlaceList.FindByCode(code);
    Label2->setText(code == -1 ? QString("TOATE LOCURILE PLATA")
                               : FromStored(place ? place->name() : std::string()));
    FillList();
}

void Tlista_pontaj::Edit22Exit() {
    const std::int32_t hours = common::TextToInt(StoredText(Edit22));
    timesheet_.SetNormHours(hours);
    // The field is rewritten from the timesheet, so it shows the norm in force and not merely what
    // was typed. An open employee is shown again too, as his amounts may depend on the norm.
    Edit22->setText(common::ui::RightAlignedNumber(timesheet_.norm_hours(), 5));
    if (timesheet_.loaded()) ShowFields();
}

void Tlista_pontaj::CheckBox1Click() {
    FillList();
}

// A row without an employee code leaves everything as it was. The highlight moves before Load, so
// after a failed load it stands on the chosen row with the panel hidden.
void Tlista_pontaj::LoadRow(int row, bool focus) {
    const std::int32_t code = personnel::ui::GridRowCode(list_p, row);
    if (code < 0) return;
    // setChecked does not emit idClicked, so putting the choice back to the first item does not
    // call SetCalcType.
    RadioGroup1->button(0)->setChecked(true);
    SelectRow(row);
    if (!timesheet_.Load(code)) {
        ShowPanel(false);
        return;
    }
    loaded_code_ = code;
    ShowLoaded();
    // Only Enter and a double click ask for the focus. After a single click or an arrow it stays
    // in the list, so the arrows can go on to the next employee.
    if (focus) Edit21->setFocus();
}

void Tlista_pontaj::ShowLoaded() {
    const auto& e = timesheet_.month().employee;
    Label26->setText(FromStored(e.surname.str() + " " + e.first_name.str()));
    // One column per worked-hours bonus, headed by its name.
    const auto& cs = ctx_.CompanySettings;
    // The count comes from the company's settings and is used as an index below, so it is kept
    // between 0 and kMaxBonusNames: a stored -1 gives 0 columns, and the grid is hidden.
    const int bonuses =
        std::clamp(cs.bonus_count[company::kBonusGroupPercentHours], 0, company::kMaxBonusNames);
    // Filling the cells emits cellChanged; showing_ keeps StringGrid1CellExit from storing back
    // the hours being displayed.
    showing_ = true;
    StringGrid1->setColumnCount(bonuses);
    for (int i = 0; i < bonuses; ++i) {
        StringGrid1->setHorizontalHeaderItem(
            i, new QTableWidgetItem(FromStored(
                   cs.bonus_names[company::kBonusGroupPercentHours][static_cast<std::size_t>(i)]
                       .str())));
        auto* hours = new QTableWidgetItem(
            Amount(timesheet_.month().line.bonus_hours[static_cast<std::size_t>(i)]));
        hours->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item and deletes the one it replaces, so reloading
        // leaks nothing.
        StringGrid1->setItem(0, i, hours);
    }
    // Each bonus's name whole over its column.
    StringGrid1->resizeColumnsToContents();
    StringGrid1->setVisible(bonuses > 0);
    if (bonuses > 0) StringGrid1->setCurrentCell(0, 0);
    showing_ = false;
    GroupBox1->setVisible(true);
    ShowFields();
}

void Tlista_pontaj::OpenRow(int row, bool focus) {
    // The employee already in the panel is not read again: his changes stay,
    // and a liquidation is not asked about twice.
    if (GroupBox1->isVisibleTo(this) && timesheet_.loaded() &&
        personnel::ui::GridRowCode(list_p, row) == loaded_code_) {
        if (focus) Edit21->setFocus();
        return;
    }
    LoadRow(row, focus);
}

// Rewrites the fields from the timesheet after each change, because one value can alter others.
// The SP.ORE cells are left alone; ShowLoaded and the grid's own handlers keep them. showing_
// stays set past EnableByCalcType, since disabling the field that has the focus moves the focus
// away and can run an exit.
void Tlista_pontaj::ShowFields() {
    showing_ = true;
    const PayrollLine& l = timesheet_.month().line;
    const auto& h = timesheet_.month().income.monthly_history;
    const int m = ctx_.WorkingDate.month;
    Edit21->setText(QString::number(l.calc_type));
    Edit2->setText(Amount(l.base_salary));
    Edit3->setText(QString::number(l.hours_worked));
    Edit4->setText(Amount(l.salary_percent));
    Edit27->setText(Count(l.tech_unemployment_hours));
    Edit5->setText(Amount(l.vacation_pay));
    Edit6->setText(Amount(l.sick_pay));
    Edit7->setText(Amount(l.sick_pay_fund));
    Edit8->setText(Amount(l.premiums));
    Edit9->setText(Amount(l.adjustments));
    Edit10->setText(Amount(h.other_income(m)));
    Edit11->setText(Amount(timesheet_.ShownRealised()));
    Edit12->setText(Count(l.deduction_type));
    Edit13->setText(Amount(l.premiums_paid));
    Edit14->setText(Amount(l.vacation_paid));
    Edit15->setText(Amount(l.sick_paid));
    Edit16->setText(Amount(timesheet_.ShownRest()));
    Edit17->setText(Amount(h.death_aid(m)));
    Edit18->setText(Count(h.vacation_hours(m)));
    Edit19->setText(Count(h.sick_hours(m)));
    Edit23->setText(Amount(h.sick_hours_fund(m)));
    Edit20->setText(Amount(l.advance));
    SetStoredText(Edit26, timesheet_.LeaveDateText());
    RadioGroup2->button(DeductionItem(l.deduction_type))->setChecked(true);
    EnableByCalcType(l.calc_type);
    showing_ = false;
}

// Opens the fields the calculation type works on and aims Enter at the first of them. With
// kCalcFromGross, Edit11 is open, Edit16 closed and Enter leads to Edit11; with kCalcNormal, both
// are closed and Enter leads to Edit2.
void Tlista_pontaj::EnableByCalcType(int type) {
    // The type can come from text still being typed, so a value such as 12 has to be accepted
    // here; it counts as the normal type.
    if (type < 0 || type > 3) type = kCalcNormal;
    Edit11->setEnabled(type == kCalcFromGross);
    Edit16->setEnabled(type == kCalcReverseOnAdjustments || type == kCalcReverseOnBaseSalary);
    Edit2->setEnabled(type != kCalcReverseOnBaseSalary);
    // From "TIP CALCUL" to the field the type works on.
    QWidget* next = Edit2;
    if (type == kCalcReverseOnAdjustments || type == kCalcReverseOnBaseSalary) next = Edit16;
    if (type == kCalcFromGross) next = Edit11;
    conventions_->SetKeyTarget(Edit21, Qt::Key_Return, next);
    conventions_->SetKeyTarget(Edit21, Qt::Key_Down, next);
    // Back from the deduction type: REALIZAT when enabled, else the grid
    // (when hidden, the order gives ALTE VENITURI).
    conventions_->SetKeyTarget(
        Edit12, Qt::Key_Up, type == kCalcFromGross ? static_cast<QWidget*>(Edit11) : StringGrid1);
}

void Tlista_pontaj::Edit21Exit() {
    if (showing_ || !timesheet_.loaded()) return;
    timesheet_.SetCalcType(common::TextToInt(StoredText(Edit21)));
    // The type is read back from the timesheet and not from the text, because button(type) must be
    // given the id of an existing button.
    const int type = timesheet_.month().line.calc_type;
    RadioGroup1->button(type)->setChecked(true);
    ShowFields();
}

void Tlista_pontaj::RadioGroup1Click(int item) {
    if (!timesheet_.loaded()) return;
    timesheet_.SetCalcType(item);
    ShowFields();
}

void Tlista_pontaj::RadioGroup2Click(int item) {
    // The id is a position in kDeductionItems and not a deduction type, so it is checked against 0
    // to 4 before it is used as an index.
    if (!timesheet_.loaded() || item < 0 || item > 4) return;
    timesheet_.SetDeductionType(kDeductionItems[item]);
    ShowFields();
}

void Tlista_pontaj::FieldExit(QLineEdit* field) {
    if (showing_ || !timesheet_.loaded()) return;
    if (field == Edit3) {
        // When the hours are refused, the field goes back to the stored value and takes the focus
        // again, so the user cannot walk past it with a number that was not accepted.
        if (!timesheet_.SetHoursWorked(common::TextToInt(StoredText(Edit3)))) {
            ShowFields();
            Edit3->setFocus();
            return;
        }
    } else if (field == Edit26) {
        timesheet_.SetLeaveDate(StoredText(Edit26));
    } else if (const auto setter = setters_.find(field); setter != setters_.end()) {
        setter->second(Number(field));
    } else {
        timesheet_.Recalculate();  // "REALIZAT" stores nothing
    }
    ShowFields();
}

// Runs when a cell's text changes. A typed 7.5 is stored for its bonus and the cell is rewritten
// as "7.50"; a cell without an item counts as 0.
void Tlista_pontaj::StringGrid1CellExit(int column) {
    if (showing_ || !timesheet_.loaded() || column < 0 ||
        column >= static_cast<int>(PayrollLine::kBonusCount)) {
        return;
    }
    QTableWidgetItem* item = StringGrid1->item(0, column);
    const double hours = item ? common::TextToNumber(common::ui::ToStored(item->text())) : 0;
    timesheet_.SetBonusHours(static_cast<std::size_t>(column), hours);
    // Rewriting the text emits cellChanged again; showing_ ends that second call at once instead
    // of letting it recurse.
    showing_ = true;
    if (item) item->setText(Amount(hours));
    showing_ = false;
    ShowFields();
}

bool Tlista_pontaj::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so the table does not act on it a second time. Keys
        // that StringGrid1Key declines go on as usual.
        if (watched == StringGrid1 && StringGrid1Key(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Edit11 is enabled only when calculating from the gross, and a disabled field cannot take the
// focus, so the other types skip to Edit12.
QWidget* Tlista_pontaj::AfterGrid() const {
    return Edit11->isEnabled() ? Edit11 : Edit12;
}

// Moves through the cells and out of the grid at either end, returning true for a key it has
// handled. With three columns, Enter goes from column 0 to 1 to 2 and then to AfterGrid(); Left
// from column 0 goes to Edit10.
bool Tlista_pontaj::StringGrid1Key(const QKeyEvent& key) {
    const int column = StringGrid1->currentColumn();
    const int last = StringGrid1->columnCount() - 1;
    auto to = [](QWidget* field) {
        field->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        return true;
    };
    // A cell being edited is stored as the move closes its editor.
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            if (column < last) {
                StringGrid1->setCurrentCell(0, column + 1);
                return true;
            }
            return to(AfterGrid());
        case Qt::Key_Left:
            if (column > 0) {
                StringGrid1->setCurrentCell(0, column - 1);
                return true;
            }
            return to(Edit10);
        case Qt::Key_Up:
            return to(Edit10);
        case Qt::Key_Down:
            return to(AfterGrid());
        case Qt::Key_Delete: {
            // With a cell's editor open the focus is in the editor, where Delete belongs to the
            // text. Only a Delete on the grid itself clears the bonus.
            if (QApplication::focusWidget() != StringGrid1 || column < 0 ||
                column >= static_cast<int>(PayrollLine::kBonusCount) || !timesheet_.loaded()) {
                return false;
            }
            if (QTableWidgetItem* item = StringGrid1->item(0, column)) {
                // Without showing_ the empty text would go through StringGrid1CellExit and come
                // back as "0.00". This way the cell stays blank and 0 is stored just below.
                showing_ = true;
                item->setText("");
                showing_ = false;
            }
            timesheet_.SetBonusHours(static_cast<std::size_t>(column), 0);
            ShowFields();
            return true;
        }
        default:
            return false;
    }
}

void Tlista_pontaj::Button6Click() {
    if (!timesheet_.loaded()) return;
    if (common::ToldMonthClosed(ctx_.CompanyFolder, ctx_.WorkingMonth, op_)) return;
    // The hours are collected from the cells once more, so what is saved is what the grid shows; a
    // blank cell counts as 0. The loop stops at kBonusCount, as the line has no room beyond it.
    std::vector<double> shown;
    for (int i = 0;
         i < StringGrid1->columnCount() && i < static_cast<int>(PayrollLine::kBonusCount); ++i) {
        QTableWidgetItem* item = StringGrid1->item(0, i);
        shown.push_back(item ? common::TextToNumber(common::ui::ToStored(item->text())) : 0);
    }
    timesheet_.TakeShownBonusHours(shown);
    const std::int32_t code = loaded_code_;
    // The warning only informs: the save goes on once the message is closed.
    if (const std::string warning = OverNormSaveWarning(timesheet_.Hours()); !warning.empty()) {
        op_.ShowMessage(warning);
    }
    bool saved = false;
    {
        // The employee's three records all or none.
        common::FileTransaction tx(ctx_.CompanyFolder, "PONTAJ", ctx_.WorkingMonth,
                                   "PONTAJUL MARCII " + std::to_string(code));
        saved = timesheet_.Save();
        tx.Commit();
    }
    if (saved) {
        GroupBox1->setVisible(false);
        FillList();
        // The list stays on the employee saved.
        for (int r = 1; r <= list_p->rowCount(); ++r) {
            if (personnel::ui::GridRowCode(list_p, r) == code) SelectRow(r);
        }
        list_p->setFocus();
    } else if (timesheet_.reloaded()) {
        // Changed by another program: the panel shows what is stored now.
        RadioGroup1->button(0)->setChecked(true);
        if (timesheet_.loaded()) {
            ShowLoaded();
        } else {
            ShowPanel(false);
        }
    }
}

// The changes are given up without a question, because ShowPanel(false) drops the employee.
void Tlista_pontaj::Button7Click() {
    ShowPanel(false);
    list_p->setFocus();
}

void Tlista_pontaj::Button1Click() {
    accept();
}

}  // namespace payroll::ui
