/*
 * Edits the month's deductions with two grids: the left one picks a deduction type, the right one
 * shows each employee's amount for it. rows_ holds the amounts of all types, and type_ decides
 * which of them is on screen. A typed amount goes from the cell through StoreValue to the payroll
 * data and comes back formatted. Writing cells from code raises the same signal as typing, so
 * filling_ must be set around such writes. An open cell editor has to be committed before type_
 * changes, a list is written or the window closes.
 */
#include "benefits/ui/tretineri.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "benefits/ui/benefit_grid.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "payroll/payroll_file.h"

namespace benefits::ui {

Tretineri::Tretineri(company::WorkContext& context, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(context), op_(op) {
    common::ui::SetWindowCaption(this, "EVIDENTA RETINERI");
    setObjectName("Tretineri");
    Build();
    // Set before FillGrids, which uses the count to fill the type grid and choose the first type.
    type_count_ = DeductionTypeCount(ctx_.CompanySettings);
    FillGrids();
}

Tretineri::~Tretineri() = default;

void Tretineri::Build() {
    conventions_ = new common::ui::FieldConventions(this);
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setMinimumSize(300, 360);
    StringGrid2 = new QTableWidget(this);
    StringGrid2->setMinimumSize(440, 360);
    grids->addWidget(StringGrid1);
    grids->addWidget(StringGrid2);
    Label1 = new QLabel(this);
    layout->addWidget(Label1);
    layout->addLayout(grids);
    auto* search = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    search->addWidget(new QLabel("CAUTARE MARCA", this));
    search->addWidget(Edit1);
    search->addWidget(new QLabel("CAUTARE NUME", this));
    search->addWidget(Edit2);
    layout->addLayout(search);
    auto* buttons = new QGridLayout;
    Button2 = MakeButton(this, "LISTA TIP RETINERE");
    Button4 = MakeButton(this, "LISTARE TOATE RETINERILE");
    Button3 = MakeButton(this, "ANULARE RETINERI");
    Button5 = MakeButton(this, "PRELUARE RETINERI LUNA ANTERIOARA");
    Button1 = MakeButton(this, "TERMINARE");
    buttons->addWidget(Button2, 0, 0);
    buttons->addWidget(Button4, 0, 1);
    buttons->addWidget(Button3, 1, 0);
    buttons->addWidget(Button5, 1, 1);
    buttons->addWidget(Button1, 2, 1);
    layout->addLayout(buttons);

    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->SetSaveButton(Button1);
    // Lets eventFilter take Enter, Up, Down and Escape before the table applies its own handling.
    StringGrid2->installEventFilter(this);

    // Qt counts data rows from 0 while the handlers here count from 1, hence the row + 1. Columns
    // need no shift, since column 0 is the row number.
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int) { StringGrid1Click(row + 1); });
    // itemChanged also fires when SetCell writes a cell. Without the filling_ test, filling the
    // grid would store every amount again.
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kValueColumn) StoreValue(item->row() + 1);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

void Tretineri::FillGrids() {
    filling_ = true;
    common::GridDescription types;
    types.columns = {NumberColumn(7, "NR.RET"), Column(35, "DENUMIRE RETINERE")};
    common::ui::SetupGrid(StringGrid1, 1, types);
    if (type_count_ == 0) {
        // Nothing to edit: the amounts have no type to go to.
        common::ui::SetGridText(StringGrid1, 1, 2, "NU SUNT DEFINITE TIPURI DE RETINERI");
    } else {
        common::ui::SetGridDataRows(StringGrid1, type_count_);
        for (int t = 1; t <= type_count_; ++t) {
            common::ui::SetGridText(StringGrid1, t, 0, std::to_string(t));
            common::ui::SetGridText(StringGrid1, t, 1, std::to_string(t));
            common::ui::SetGridText(StringGrid1, t, 2, DeductionTypeName(ctx_.CompanySettings, t));
        }
    }

    common::GridDescription d;
    d.columns = {NumberColumn(7, "MARCA"), Column(30, "NUME ANGAJAT"), NumberColumn(12, "VALOARE")};
    SetupEditableGrid(StringGrid2, d);
    rows_.clear();
    // A negative size is taken as no payroll file for the month; rows_ then stays empty and the
    // grid has no data rows. Otherwise the month index is built first, because the rows are loaded
    // through the same EmployeeList.
    if (common::FileSizeOf(payroll::PayrollFile(ctx_.CompanyFolder, ctx_.WorkingMonth)) >= 0) {
        payroll::BuildMonthIndex(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                                 ctx_.PaymentPlaceList);
        rows_ = LoadDeductionRows(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList);
    }
    common::ui::SetGridDataRows(StringGrid2, static_cast<int>(rows_.size()));
    // Grid row r always stands for rows_[r - 1]. StoreValue relies on this, so sorting the grid
    // alone would send amounts to the wrong employee.
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
        const DeductionRow& row = rows_[static_cast<std::size_t>(r - 1)];
        SetCell(StringGrid2, r, 0, std::to_string(r), false);
        SetCell(StringGrid2, r, 1, std::to_string(row.code), false);
        SetCell(StringGrid2, r, 2, row.name, false);
    }
    filling_ = false;
    // Starts on the first type, or on 0 when none is defined, which makes the amounts empty and
    // read-only.
    type_ = type_count_ > 0 ? 1 : 0;
    RefreshValues();
}

// Rewrites only the amount column for the current type. Types count from 1 and amounts from 0, so
// type 3 shows amounts[2].
void Tretineri::RefreshValues() {
    filling_ = true;
    Label1->setText(common::ui::FromStored(DeductionTypeName(ctx_.CompanySettings, type_)));
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
        const DeductionRow& row = rows_[static_cast<std::size_t>(r - 1)];
        const std::string text =
            type_ > 0 ? common::FormatFixed(row.amounts[static_cast<std::size_t>(type_ - 1)], 0, 2)
                      : std::string();
        SetCell(StringGrid2, r, kValueColumn, text, type_ > 0);
    }
    filling_ = false;
}

void Tretineri::CommitEditor() {
    // Stored while the type is still the one it was typed for.
    common::ui::CommitCellEditor(StringGrid2);
}

void Tretineri::StringGrid1Click(int row) {
    // Ignores the message row shown when there are no types, and any row outside 1..type_count_.
    if (type_count_ == 0 || row < 1 || row > type_count_) return;
    // Must come before type_ changes: the commit runs StoreValue, which stores under the current
    // type_.
    CommitEditor();
    type_ = row;
    RefreshValues();
}

// Takes the text from the cell, stores it for the current type and writes back the amount held in
// the row. With type 2 selected, grid row 5 goes to rows_[4].amounts[1].
void Tretineri::StoreValue(int row) {
    if (type_ == 0 || row < 1 || row > static_cast<int>(rows_.size())) return;
    DeductionRow& r = rows_[static_cast<std::size_t>(row - 1)];
    const double value = common::TextToNumber(common::ui::GridText(StringGrid2, row, kValueColumn));
    StoreDeduction(ctx_.CompanyFolder, ctx_.WorkingMonth, r, type_, type_count_, value);
    // Keeps the formatted write-back from calling StoreValue again through itemChanged.
    filling_ = true;
    SetCell(StringGrid2, row, kValueColumn,
            common::FormatFixed(r.amounts[static_cast<std::size_t>(type_ - 1)], 0, 2), true);
    filling_ = false;
}

bool Tretineri::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // currentRow is -1 when no cell is current, which gives 0 here and leaves the keys to the
        // table.
        const int row = StringGrid2->currentRow() + 1;
        const int last = static_cast<int>(rows_.size());
        if (key == Qt::Key_Escape) {
            Button1->setFocus();
            return true;
        }
        if (row >= 1 && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
                         key == Qt::Key_Up)) {
            StoreValue(row);  // the amount is rewritten on every such key
            int next = key == Qt::Key_Up ? row - 1 : row + 1;
            // Keeps the cursor in the list: with 10 rows, Down on row 10 gives 11 and is brought
            // back to 10, and Up on row 1 gives 0 and is brought back to 1. The inner max keeps
            // the upper bound from falling below 1 when there are no rows, as std::clamp requires.
            next = std::clamp(next, 1, std::max(last, 1));
            StringGrid2->setCurrentCell(next - 1, kValueColumn);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tretineri::Edit1Exit() {
    // An empty field is no search, so passing through it doesn't move the current cell. A match is
    // looked for in the code column and the cursor goes to the amount.
    if (!Edit1->text().isEmpty()) common::ui::FindInGrid(StringGrid2, Edit1, 1, 'C', kValueColumn);
}

void Tretineri::Edit2Exit() {
    if (!Edit2->text().isEmpty()) common::ui::FindInGrid(StringGrid2, Edit2, 2, 'S', kValueColumn);
}

void Tretineri::Button1Click() {
    // Stores an amount still being typed before the dialog closes.
    CommitEditor();
    accept();
}

// Type 0 asks for all types, any other value for that one. The list is written from rows_, so the
// open editor is committed first or its amount would be missing.
void Tretineri::ShowList(int type) {
    CommitEditor();
    const std::filesystem::path listing = ScratchListing();
    WriteDeductionList(listing, ctx_.WorkingDate, rows_, ctx_.CompanySettings, type);
    common::PrintListing(op_, listing);
}

void Tretineri::Button2Click() {
    if (type_ > 0) ShowList(type_);
}

void Tretineri::Button4Click() {
    ShowList(0);
}

void Tretineri::Button3Click() {
    if (ClearDeductions(ctx_.CompanyFolder, ctx_.WorkingMonth, op_)) {
        // The stored amounts have changed, so rows_ is read again. RefreshValues rewrites only the
        // amounts, so the reloaded rows must keep the order of the codes and names already in the
        // grid.
        rows_ = LoadDeductionRows(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList);
        RefreshValues();
    }
}

void Tretineri::Button5Click() {
    // A false result leaves both rows_ and the grid as they were; after a copy the amounts are
    // reloaded and shown for the type already selected.
    if (CopyPreviousDeductions(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, op_)) {
        rows_ = LoadDeductionRows(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList);
        RefreshValues();
    }
}

}  // namespace benefits::ui
