/*
 * Shows the month's salary advances per employee in an editable grid and computes, saves, cancels,
 * copies and lists them. A typed cell is stored at once, while the bulk computations work on rows_
 * and raise unsaved_ until Button8Click saves them, which Button1Click also triggers on closing.
 * FillGrid loads rows_ anew, whereas ShowRow merely draws one row from memory, deriving the
 * percent as it goes. The lists are produced from the company folder and the employee list and are
 * not handed the grid's rows.
 */
#include "benefits/ui/tlista_avans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "benefits/ui/benefit_grid.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/grid_helpers.h"

namespace benefits::ui {

using common::ui::SetStoredText;
using common::ui::StoredText;

Tlista_avans::Tlista_avans(company::WorkContext& context, common::Operator& op, QWidget* parent)
    : MonthGridWindow(context, op, parent, "Tlista_avans", "AVANS SALARII") {
    // Has to run before OpenMonth, which is given the Edit1 created there.
    Build();
    OpenMonth(Edit1, [this] { Edit1Exit(); });
}

Tlista_avans::~Tlista_avans() = default;

void Tlista_avans::Build() {
    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    LabelPlace = new QLabel(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    common::ui::FormGrid fields(this, 2);
    fields.AddField("LOC PLATA", Edit1);
    fields.AddAcross(LabelPlace, 1);
    fields.AddField("PROCENT AVANS", Edit2);
    fields.AddField("SUMA AVANS", Edit3);
    fields.AddField("CAUTARE MARCA", Edit4);
    fields.AddField("CAUTARE NUME", Edit5);
    layout->addLayout(fields.grid());

    auto* options = new QHBoxLayout;
    CheckBox1 = new QCheckBox("AFISARE CONT CARD", this);
    CheckBox2 = new QCheckBox("TOATE AVANSURILE SE DAU PRIN CASERIE", this);
    tip_lista_av = new QComboBox(this);
    // The order of these entries must match AdvanceListKind, because ListOptions casts the index
    // straight to it. An entry inserted in the middle would shift the meaning of those after it.
    tip_lista_av->addItems({"TOATE AVANSURILE", "AVANSURI  CASERIE", "AVANSURI  CARD"});
    tip_lista_av->setCurrentIndex(1);
    options->addWidget(CheckBox1);
    options->addWidget(CheckBox2);
    options->addWidget(new QLabel("TIP LISTA AVANSURI", this));
    options->addWidget(tip_lista_av);
    options->addStretch();
    layout->addLayout(options);

    list_p = new QTableWidget(this);
    list_p->setMinimumSize(760, 360);
    layout->addWidget(list_p);
    // The button members get their objects here, so SetSaveButton, SetGridKeys and ConnectClicks
    // come later.
    layout->addLayout(ButtonGrid({{&Button3, "CALCUL AVANS CU PROCENTUL DAT", 0, 0},
                                  {&Button7, "AVANS IN SUMA SPECIFICATA", 0, 1},
                                  {&Button8, "SE SALVEAZA AVANSURILE CALCULATE", 0, 2},
                                  {&Button2, "ANULARE AVANSURI", 1, 0},
                                  {&Button6, "PRELUARE AVANSURI LUNA ANTERIOARA", 1, 1},
                                  {&Button4, "LISTARE AVANSURI", 2, 0},
                                  {&Button5, "CENTRALIZATOR AVANS", 2, 1},
                                  {&Button9, "VIRAMENTE AVANS", 2, 2},
                                  {&Button1, "TERMINARE", 3, 2}}));

    // Both fields start from the members, so Edit2Exit and Edit3Exit, which read the text back,
    // have a figure to take even if nobody types one.
    Edit2->setText(QString::fromStdString(Fixed(percent_, 2)));
    Edit3->setText(QString::fromStdString(Fixed(amount_, 2)));
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->AddField(Edit4, [this] { Edit4Exit(); });
    conventions_->AddField(Edit5, [this] { Edit5Exit(); });
    conventions_->SetSaveButton(Button1);

    // The same four columns have a case in list_pCellEdited. The percent is among them although it
    // has no field of its own: a typed percent becomes an advance.
    SetGridKeys(list_p, {kSalaryColumn, kPercentColumn, kAdvanceColumn, kCardColumn}, Button1);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ConnectCellEdits(list_p, [this](int row, int column) { list_pCellEdited(row, column); });
    using W = Tlista_avans;
    ConnectClicks<W>({{Button1, &W::Button1Click},
                      {Button2, &W::Button2Click},
                      {Button3, &W::Button3Click},
                      {Button4, &W::Button4Click},
                      {Button5, &W::Button5Click},
                      {Button6, &W::Button6Click},
                      {Button7, &W::Button7Click},
                      {Button8, &W::Button8Click},
                      {Button9, &W::Button9Click}});
}

void Tlista_avans::FillGrid() {
    const Filling filling(*this);
    common::GridDescription d;
    d.columns = {NumberColumn(6, "MARCA"),  Column(41, "NUME PRENUME"),
                 NumberColumn(3, "LP"),     NumberColumn(14, "SAL.BRUT"),
                 NumberColumn(10, "PROC."), NumberColumn(14, "AVANS"),
                 Column(28, "CONT CARD")};  // the 20 + 8 characters of the account
    SetupEditableGrid(list_p, d);
    // The previous rows_ are replaced here, so computed advances must be saved before a reload if
    // they are to last. That is why Button8Click fills the grid after a successful save and the
    // compute buttons do not fill it.
    rows_ =
        LoadAdvanceRows(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList, place_filter_);
    common::ui::SetGridDataRows(list_p, static_cast<int>(rows_.size()));
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
    // Applied after each fill so that the account column follows CheckBox1 from the first display
    // on. The box starts unticked, which hides the column.
    list_p->setColumnHidden(kCardColumn, !CheckBox1->isChecked());
}

// Grid row 1 is rows_[0]; the index is not checked, so callers stay within 1 to rows_.size().
void Tlista_avans::ShowRow(int row) {
    const Filling filling(*this);
    const AdvanceRow& a = rows_[static_cast<std::size_t>(row - 1)];
    SetCell(list_p, row, 0, std::to_string(row), false);
    SetCell(list_p, row, kCodeColumn, std::to_string(a.code), false);
    SetCell(list_p, row, kNameColumn, a.name, false);
    SetCell(list_p, row, kPlaceColumn, std::to_string(a.payment_place), false);
    SetCell(list_p, row, kSalaryColumn, Fixed(a.base_salary, 2), true);
    // Worked out from the advance and the salary at each draw, so a change to either shows at once
    // and there is no separate percent to keep in step.
    SetCell(list_p, row, kPercentColumn, Fixed(AdvancePercentOf(a.advance, a.base_salary), 2),
            true);
    SetCell(list_p, row, kAdvanceColumn, Fixed(a.advance, 2), true);
    SetCell(list_p, row, kCardColumn, a.card, true);
}

void Tlista_avans::Edit1Exit() {
    TakePlaceFilter(Edit1, LabelPlace);
    FillGrid();
}

// Takes the percent and writes it back with two decimals, so a typed 40 reads 40.00. No advance
// changes until Button3Click.
void Tlista_avans::Edit2Exit() {
    percent_ = common::TextToNumber(StoredText(Edit2));
    SetStoredText(Edit2, Fixed(percent_, 2));
}

void Tlista_avans::Edit3Exit() {
    amount_ = common::TextToNumber(StoredText(Edit3));
    SetStoredText(Edit3, Fixed(amount_, 2));
}

// Edit5Exit runs the same search on the name column, passing 'S' where the code search passes 'C'.
void Tlista_avans::Edit4Exit() {
    SearchWhenTyped(list_p, Edit4, kCodeColumn, 'C', kAdvanceColumn);
}

void Tlista_avans::Edit5Exit() {
    SearchWhenTyped(list_p, Edit5, kNameColumn, 'S', kAdvanceColumn);
}

void Tlista_avans::CheckBox1Click() {
    // Just the visibility changes: the accounts stay in the cells, so no reload is needed.
    list_p->setColumnHidden(kCardColumn, !CheckBox1->isChecked());
}

void Tlista_avans::list_pCellEdited(int row, int column) {
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    AdvanceRow& a = rows_[static_cast<std::size_t>(row - 1)];
    // The upper case matters for the card account; the other three columns are parsed as numbers.
    const std::string text = common::UpperStored(common::ui::GridText(list_p, row, column));
    const int m = ctx_.WorkingMonth;
    switch (column) {
        case kSalaryColumn:
            // No advance is passed with a new salary; ShowRow then works out the percent against
            // it.
            StoreAdvanceValue(ctx_.CompanyFolder, m, a, AdvanceField::kBaseSalary,
                              common::TextToNumber(text), op_);
            break;
        case kPercentColumn:
            // The percent is turned into an amount on the row's current salary and stored as the
            // advance. Typing 40 on a salary of 2000 calls AdvanceForPercent(40, 2000), and the
            // percent shown afterwards is derived back from the stored amount.
            StoreAdvanceValue(ctx_.CompanyFolder, m, a, AdvanceField::kAdvance,
                              AdvanceForPercent(common::TextToNumber(text), a.base_salary), op_);
            break;
        case kAdvanceColumn:
            StoreAdvanceValue(ctx_.CompanyFolder, m, a, AdvanceField::kAdvance,
                              common::TextToNumber(text), op_);
            break;
        case kCardColumn:
            // Takes no month, unlike the salary and the advance, which are stored for the working
            // month.
            StoreCardAccount(ctx_.CompanyFolder, a, text);
            break;
        default:
            return;
    }
    ShowRow(row);
}

void Tlista_avans::Button1Click() {
    // Saves computed advances before the window closes. Typed cells do not raise unsaved_, since
    // they were stored when left.
    if (unsaved_) Button8Click();
    accept();
}

void Tlista_avans::Button2Click() {
    // Works from the employee list and the place filter, not from rows_, so the grid has to be
    // reloaded to show the result. On a false return both the grid and unsaved_ stay as they are.
    if (CancelAdvances(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList, place_filter_,
                       op_)) {
        unsaved_ = false;
        FillGrid();
    }
}

void Tlista_avans::Button3Click() {
    // Reads the field again, so a percent that its exit handler has not taken yet still counts.
    Edit2Exit();
    if (ComputeAdvancesByPercent(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, percent_, op_)) {
        unsaved_ = true;
        // Drawn row by row from memory, because FillGrid would load rows_ again in place of the
        // computed values.
        for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
    }
}

// Works as Button3Click does, with the amount of Edit3 in place of the percent.
void Tlista_avans::Button7Click() {
    Edit3Exit();
    if (ComputeAdvancesByAmount(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, amount_, op_)) {
        unsaved_ = true;
        for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
    }
}

void Tlista_avans::Button8Click() {
    // A failed save leaves unsaved_ set, so closing the window tries again. After a good one the
    // reload shows what is now stored.
    if (SaveAdvances(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, op_)) {
        unsaved_ = false;
        FillGrid();
    }
}

void Tlista_avans::Button6Click() {
    // The place filter is not passed, so the copy is given the whole employee list whatever place
    // is on screen; the reload then shows the filtered part.
    if (CopyPreviousAdvances(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, op_)) {
        unsaved_ = false;
    }
    FillGrid();
}

// Read afresh for each listing, so a change of the combo or of CheckBox2 takes effect at the next
// list button. Index 2, AVANSURI  CARD, becomes the AdvanceListKind of value 2.
AdvanceListOptions Tlista_avans::ListOptions() const {
    return {static_cast<AdvanceListKind>(tip_lista_av->currentIndex()), CheckBox2->isChecked()};
}

// Makes the same WriteAdvanceLists call as Button5Click; the two differ in the file they print.
// Each writes again first, so the printout follows the current options.
void Tlista_avans::Button4Click() {
    WriteAdvanceLists(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                      ctx_.PaymentPlaceList, CompanyIdentity(ctx_.CompanySettings), ListOptions());
    common::PrintListing(op_, common::FileIn(ctx_.CompanyFolder, kAdvanceListName));
}

void Tlista_avans::Button5Click() {
    WriteAdvanceLists(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                      ctx_.PaymentPlaceList, CompanyIdentity(ctx_.CompanySettings), ListOptions());
    common::PrintListing(op_, common::FileIn(ctx_.CompanyFolder, kAdvanceSummaryName));
}

// Has its own writer, which takes no payment place list, but uses the same options as the other
// two listings.
void Tlista_avans::Button9Click() {
    WriteAdvanceCardTransfers(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                              CompanyIdentity(ctx_.CompanySettings), ListOptions());
    common::PrintListing(op_, common::FileIn(ctx_.CompanyFolder, kAdvanceTransfersName));
}

}  // namespace benefits::ui
