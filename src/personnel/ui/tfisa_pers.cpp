/*
 * Edits an employee's disability grade and the persons in his care, and shows the month's
 * deduction units that follow from them. The DeductionCard holds the working copy and does the
 * calculation, while the grid and the radio group only feed it. Each edited cell goes through
 * CellExit to the card, the units are recomputed, and the row is shown again as the card kept it.
 * The filling_ flag separates the window's own writes to the grid from the user's. The income
 * record is carried through unchanged, and saved() tells the caller whether to use the copies.
 */
#include "personnel/ui/tfisa_pers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/text_fit.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "common/ui/window_frame.h"
#include "personnel/personnel_register.h"

namespace personnel::ui {

using common::ui::FromStored;
using common::ui::GridText;
using common::ui::SetGridText;

namespace {

constexpr int kRows = DeductionCard::kRows;

// The setter of each grid column (1 NUME .. 5 HAND).
using Setter = void (DeductionCard::*)(int, std::string_view);
// Indexed by grid column minus one, so the order must match the columns set up in the constructor
// and those written by ShowDependant. Column 4, for example, picks SetDependantRelationship at
// index 3.
constexpr Setter kColumnSetters[] = {
    &DeductionCard::SetDependantSurname, &DeductionCard::SetDependantFirstName,
    &DeductionCard::SetDependantPersonalCode, &DeductionCard::SetDependantRelationship,
    &DeductionCard::SetDependantDisability};

}  // namespace

Tfisa_pers::Tfisa_pers(EmployeeRecord employee, EmployeeIncomeRecord income, int working_month,
                       common::Operator& op, QWidget* parent)
    : QDialog(parent),
      card_(std::move(employee), working_month),
      income_(std::move(income)),
      op_(op) {
    setObjectName("Tfisa_pers");
    common::ui::SetWindowCaption(this, "FISA CU DEDUCERI PERSONALE");
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    head->addWidget(Label1, 0, 0);
    head->addWidget(Label2, 0, 1);
    head->addWidget(Label3, 1, 0);
    head->addWidget(Label4, 1, 1);
    layout->addLayout(head);

    pers_intretinere = new QTableWidget(this);
    description_.columns = {{1, 25, "NUME", -1},
                            {1, 25, "PRENUME", -1},
                            {1, 13, "COD NUMERIC", -1},
                            {1, 8, "CAL.", -1},
                            {1, 8, "HAND", -1}};
    common::ui::SetupGrid(pers_intretinere, 1, description_);
    pers_intretinere->setSelectionBehavior(QAbstractItemView::SelectItems);
    pers_intretinere->setEditTriggers(QAbstractItemView::AllEditTriggers);
    common::ui::SetGridDataRows(pers_intretinere, kRows);
    pers_intretinere->setMinimumSize(640, 300);
    // Enter along a dependant's five fields, then to the next dependant's first.
    common::ui::SetCellWalk(
        pers_intretinere,
        {.first = 1, .last = 5, .after_last = common::ui::CellWalk::AfterLast::kNextRow});
    layout->addWidget(pers_intretinere, 1);

    auto* legends = new QHBoxLayout;
    camp_hand = new common::ui::RadioGroup(
        "HANDICAP  ANGAJAT",
        {"0 FARA HANDICAP", "1 HANDICAP GRAD 1", "2 HANDICAP GRAD 2", "3 ALTUL"}, 1, this);
    calitate = new common::ui::RadioGroup(
        "CALITATE PERSOANA",
        {"0  -    Fara calitate", "1  -    Sot/sotie", "2  -    Copil minor",
         "3  -    copil Major;", "4  -    Alta persoana",
         "5  -    Copil la scoala (deducere suplimentara)"},
        1, this);
    handicap = new common::ui::RadioGroup("HANDICAP PES. INTRETINERE",
                                          {"0          FARA HANDICAP", "1         HANDICAP GRAD 1",
                                           "2         HANDICAP GRAD 2", "3         ALTUL"},
                                          1, this);
    // These two groups are legends only: they explain the digits typed in the CAL. and HAND
    // columns, so a minor child is entered as 2 under CAL. Disabled, they cannot be mistaken for a
    // choice.
    calitate->setEnabled(false);
    handicap->setEnabled(false);
    legends->addWidget(camp_hand);
    legends->addWidget(calitate);
    legends->addWidget(handicap);
    layout->addLayout(legends);
    CheckBox1 = new QCheckBox("SE COMPLETEAZA DEDUCERILE DE LA INCEPUT AN PANA LA ZI", this);
    layout->addWidget(CheckBox1);
    Button1 = new QPushButton("SALVARE DEDUCERI PERSONALE", this);
    Button3 = new QPushButton("SALVARE PANA LA ZI", this);
    Button2 = new QPushButton("RENUNTARE", this);
    layout->addLayout(common::ui::DialogButtonRow({Button1, Button3, Button2}));

    connect(camp_hand, &common::ui::RadioGroup::Clicked, this, &Tfisa_pers::camp_handClick);
    connect(Button1, &QPushButton::clicked, this, &Tfisa_pers::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &Tfisa_pers::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &Tfisa_pers::Button2Click);
    // itemChanged also fires when the program writes a cell, hence the filling_ test. Column 0
    // holds the row number and has no setter. Table rows count from 0 and the card's from 1, so
    // the first line is passed on as row 1.
    connect(pers_intretinere, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() >= 1) {
            CellExit(item->row() + 1, item->column(), item->text());
        }
    });

    const EmployeeRecord& e = card_.employee();
    Label1->setText(FromStored(e.surname.str() + " " + e.first_name.str()));
    Label2->setText(FromStored(e.personal_code.str()));
    // The signal is already connected, so without the flag each cell written here would come back
    // through CellExit as if typed.
    filling_ = true;
    for (int r = 1; r <= kRows; ++r) ShowDependant(r);
    filling_ = false;
    // The grade is stored as a digit character: '2' gives 2, while a blank gives -16. Anything
    // outside 0 to 3 is shown as the first choice.
    const int grade = e.disability_grade - '0';
    camp_hand->SetItemIndex(grade >= 0 && grade <= 3 ? grade : 0);
    ShowUnits();
    common::ui::SetCurrentGridRow(pers_intretinere, 1, 1);
}

// Row counts from 1 and must lie within 1 to kRows, as it is not checked here. The caller sets
// filling_ around the call.
void Tfisa_pers::ShowDependant(int row) {
    const DependantEntry& d = card_.employee().dependants[static_cast<std::size_t>(row - 1)];
    SetGridText(pers_intretinere, row, 0, common::RightAligned(row, 5));
    SetGridText(pers_intretinere, row, 1, d.surname.str());
    SetGridText(pers_intretinere, row, 2, d.first_name.str());
    SetGridText(pers_intretinere, row, 3, d.personal_code.str());
    SetGridText(pers_intretinere, row, 4, std::string(1, d.relationship));
    SetGridText(pers_intretinere, row, 5, std::string(1, d.disability_grade));
}

void Tfisa_pers::CellExit(int row, int column, const QString& text) {
    // The method is public and the column indexes a table of member pointers, so a cell outside
    // the grid is dropped before it can read past the end.
    if (row < 1 || row > kRows || column < 1 ||
        column > static_cast<int>(std::size(kColumnSetters))) {
        return;
    }
    (card_.*kColumnSetters[column - 1])(row, common::ui::ToStored(text));
    // Every column leads here, names included, so the units shown always follow the last accepted
    // cell. The row is then rewritten because the setter may have kept something other than what
    // was typed.
    Recompute();
    filling_ = true;
    ShowDependant(row);
    filling_ = false;
}

void Tfisa_pers::Recompute() {
    // The calculation must precede ShowUnits, which only reads the month's entry from the card.
    card_.ComputeUnits(CheckBox1->isChecked());
    ShowUnits();
}

void Tfisa_pers::ShowUnits() {
    const MonthlyDeductionEntry& m = card_.MonthUnits();
    Label3->setText(QString::fromStdString(" Deducere personala:     " +
                                           common::FormatFixed(m.own_units(), 10, 2)));
    Label4->setText(QString::fromStdString(" Deducere suplimentara:  " +
                                           common::FormatFixed(m.dependant_units(), 10, 2)));
}

void Tfisa_pers::camp_handClick(int index) {
    // The index is the grade itself, because the choices are listed from 0 to 3 in order.
    // Reordering them would store wrong grades.
    card_.SetDisabilityGrade(index);
    Recompute();
}

void Tfisa_pers::Button1Click() {
    saved_ = true;
    accept();
}

void Tfisa_pers::Button3Click() {
    // A refusal returns before anything is copied or marked as saved, and the window stays open
    // for further changes.
    if (!op_.Confirm(kSaveEarlierMonthsQuestion)) return;
    // The copy is made in the card before the window closes, so the employee record the caller
    // reads already holds the earlier months. Button1Click saves without this step.
    card_.CopyUnitsToEarlierMonths();
    saved_ = true;
    accept();
}

void Tfisa_pers::Button2Click() {
    // The card keeps its edits after cancelling, so the caller must go by saved() and not by
    // comparing records.
    saved_ = false;
    reject();
}

}  // namespace personnel::ui
