/*
 * Edits one employee's medical certificates for the month. Opening a row of the employee list
 * loads a MedicalEntry into entry_; typed cells and radio clicks change a row of it and then
 * redraw that row, so the grid shows what was stored and not what was typed. Saving hands entry_
 * to SaveMedicalLeave. entry_ is also the open state: while it holds a value no other employee can
 * be opened, and CloseGroup resets it. showing_ is set while code writes cells, so that those
 * writes are not taken for typing.
 */
#include "benefits/ui/tconc_medical.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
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
using common::ui::ToStored;

namespace {

// Width in characters and alignment of the certificate columns 1..21.
struct CertificateGridColumn {
    int width;
    bool number;
};
// Entry i describes grid column i + 1, because column 0 holds the row number. The order has to
// match kCertificateHeadings, which is indexed by the grid column itself.
constexpr std::array<CertificateGridColumn, kCertificateColumns> kCertificateGridColumns = {{
    {6, true},    // TIP CM
    {7, true},    // PROC.CM
    {6, true},    // ORE CM
    {7, true},    // ORE CAS
    {10, true},   // INCADRARE
    {10, true},   // BAZA CALC
    {10, true},   // VAL.CM
    {10, true},   // CM.CAS
    {8, false},   // SERIE C.
    {10, false},  // NR.CERT
    {10, false},  // DATA CR.
    {10, false},  // DATA INC.
    {12, false},  // DATA SFARSIT
    {10, false},  // COD INDEMN
    {9, false},   // COD BOALA
    {11, false},  // COD URGENTA
    {8, false},   // AVIZ EXP
    {10, false},  // SERIE.INT.
    {10, false},  // NR.INT.
    {6, true},    // LOC P.
    {13, false},  // CNP COPIL(09)
}};

// Makes a titled box of radio buttons, filled column by column, and hands the button group back
// through `buttons`. The box owns the group. A button's id is its index in `items`, which the
// click handlers and ShowChoices use as the index into the table the items came from.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, QButtonGroup*& buttons,
                      const std::vector<QString>& items, int columns) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    buttons = new QButtonGroup(box);
    // Rounded up, so the last column may be short: 7 items in 2 columns give (7 + 1) / 2 = 4 rows,
    // and item 5 lands in row 1 of column 1.
    const int per_column = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        auto* b = new QRadioButton(items[static_cast<std::size_t>(i)], box);
        buttons->addButton(b, i);
        grid->addWidget(b, i % per_column, i / per_column);
    }
    return box;
}

}  // namespace

Tconc_medical::Tconc_medical(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : LeaveWindow(ctx, op, parent, "Tconc_medical", "CALCUL CONCEDII MEDICALE", "CM") {
    Build();
    // If the month does not open, the window is left built but unfilled and the certificate file
    // is not touched.
    if (!payroll::OpenMonth(ctx_, op_, 'A', ctx_.WorkingDate)) return;
    EnsureMedicalCertificateFile(ctx_.CompanyFolder, ctx_.WorkingMonth);
    FillGrid();
    list_p->setFocus();
}

Tconc_medical::~Tconc_medical() = default;

void Tconc_medical::Build() {
    auto* layout = new QVBoxLayout(this);
    BuildEmployeeList(layout, 4, {480, 260}, Edit11, [this] { Edit11Exit(); });

    GroupBox1 = new QGroupBox(this);
    auto* group = new QVBoxLayout(GroupBox1);
    auto* labels = new QHBoxLayout;
    LabelName = new QLabel(GroupBox1);
    LabelNorm = new QLabel(GroupBox1);
    LabelMonthNorm = new QLabel(GroupBox1);
    LabelSalary = new QLabel(GroupBox1);
    for (QLabel* l : {LabelName, LabelNorm, LabelMonthNorm, LabelSalary}) labels->addWidget(l);
    group->addLayout(labels);
    LabelBase = new QLabel(GroupBox1);
    LabelBase->setWordWrap(true);
    group->addWidget(LabelBase);
    list_c = new QTableWidget(GroupBox1);
    common::GridDescription columns;
    for (int column = 1; column <= kCertificateColumns; ++column) {
        const auto& c = kCertificateGridColumns[static_cast<std::size_t>(column - 1)];
        columns.columns.push_back(c.number ? NumberColumn(c.width, kCertificateHeadings[column])
                                           : Column(c.width, kCertificateHeadings[column]));
    }
    SetupEditableGrid(list_c, columns);
    list_c->setMinimumHeight(150);
    // Enter goes on to the next column, wrapping to the first.
    common::ui::SetCellWalk(list_c, {.first = 1,
                                     .last = kCertificateColumns,
                                     .after_last = common::ui::CellWalk::AfterLast::kSameRow,
                                     .delete_from = 1,
                                     .left_stops_at_first = true});
    // Column 0 is the row number and never an edit. Without the showing_ test, the redraw that
    // follows an edit would come back here as further edits.
    connect(list_c, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!showing_ && item->column() > 0) list_cCellExit(item->row() + 1, item->column());
    });
    // The radio groups describe the current certificate, so they follow the cursor.
    connect(list_c, &QTableWidget::currentCellChanged, this, [this] { ShowChoices(); });
    group->addWidget(list_c);

    std::vector<QString> types;
    for (const LeaveTypeEntry& t : kLeaveTypes) {
        types.push_back(QString::number(t.code) + " " + FromStored(t.text));
    }
    std::vector<QString> indemnities;
    for (const std::string_view t : kIndemnityCodes) indemnities.push_back(FromStored(t));
    std::vector<QString> prescribers;
    for (const std::string_view t : kPrescriptionPlaces) prescribers.push_back(FromStored(t));
    auto* radios = new QHBoxLayout;
    RadioGroup3 = RadioGroup(GroupBox1, "TIP CONCEDIU MEDICAL", types_, types, 1);
    RadioGroup1 = RadioGroup(GroupBox1, "Cod indemnizatie boala", indemnities_, indemnities, 2);
    RadioGroup2 = RadioGroup(GroupBox1, "LOC PRESCRIERE", places_, prescribers, 1);
    radios->addWidget(RadioGroup3);
    radios->addWidget(RadioGroup1, 1);
    radios->addWidget(RadioGroup2);
    group->addLayout(radios);
    // idClicked is not emitted by setChecked, so ShowChoices can update the buttons without these
    // handlers changing the certificate.
    connect(types_, &QButtonGroup::idClicked, this, &Tconc_medical::RadioGroup3Click);
    connect(indemnities_, &QButtonGroup::idClicked, this, &Tconc_medical::RadioGroup1Click);
    connect(places_, &QButtonGroup::idClicked, this, &Tconc_medical::RadioGroup2Click);

    Button8 = new QPushButton("INREGISTARE NOUA", GroupBox1);
    Button6 = new QPushButton("SALVARE", GroupBox1);
    Button9 = new QPushButton("SALVARE INREGISTRARI", GroupBox1);
    Button7 = new QPushButton("RENUNTARE", GroupBox1);
    Button11 = new QPushButton("RENUNTARE", GroupBox1);
    Button3 = new QPushButton("LISTARE", GroupBox1);
    Button10 = new QPushButton("LISTARE BAZA DE CALCUL", GroupBox1);
    group->addLayout(common::ui::DialogButtonRow(
        {Button8, Button6, Button9, Button7, Button11, Button3, Button10}));
    // No employee is open yet, so the certificate part starts hidden.
    GroupBox1->hide();
    layout->addWidget(GroupBox1);

    BuildListingButtons(layout, false);
    conventions_->SetSaveButton(Button1);

    connect(Button8, &QPushButton::clicked, this, &Tconc_medical::Button8Click);
    connect(Button6, &QPushButton::clicked, this, &Tconc_medical::Button6Click);
    // Two buttons share each of these handlers: Button6 and Button9 save, Button7 and Button11
    // close without saving.
    connect(Button9, &QPushButton::clicked, this, &Tconc_medical::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tconc_medical::Button7Click);
    connect(Button11, &QPushButton::clicked, this, &Tconc_medical::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &Tconc_medical::Button3Click);
    connect(Button10, &QPushButton::clicked, this, &Tconc_medical::Button10Click);
    connect(Button4, &QPushButton::clicked, this, &Tconc_medical::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tconc_medical::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &Tconc_medical::Button2Click);
}

// Reads the employee's month again instead of using entry_, which is already reset when
// Button6Click calls this. A negative code means the row has no employee, and the mark is left
// alone.
void Tconc_medical::ShowRowMark(int row, std::int32_t code) {
    if (code < 0) return;
    const auto r =
        payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, code);
    // The threshold keeps rounding residue from counting as sick pay: 0.004 leaves the mark blank,
    // while 25.50 and -25.50 both give "DA".
    common::ui::SetGridText(list_p, row, personnel::ui::kLeaveColumn + 1,
                            std::fabs(r.line.sick_pay) > 0.01 ? "DA" : " ");
}

void Tconc_medical::Edit11Exit() {
    SearchWhenTyped(list_p, Edit11, 2, 'S', 1);
}

// Loads the certificates of the employee in `row` into entry_ and shows them. While an entry is
// open the call does nothing, so picking another employee cannot replace unsaved edits; the open
// one has to be saved or dropped first.
void Tconc_medical::list_pOpen(int row) {
    const std::int32_t code = personnel::ui::GridRowCode(list_p, row);
    if (code < 0 || entry_) return;
    const auto month_file = ReadMedicalCertificates(ctx_.CompanyFolder, ctx_.WorkingMonth);
    auto entry = OpenMedicalEntry(
        payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, code),
        ctx_.WorkingMonth, ctx_.WorkingYear, month_file, op_);
    if (!entry) return;
    // Set before the display calls, because ShowCertificates and ShowChoices read entry_.
    entry_ = std::move(entry);
    const payroll::PayrollLine& line = entry_->records.line;
    LabelName->setText(FromStored(personnel::DisplayName(entry_->records.employee)));
    LabelNorm->setText(NormedHoursText(entry_->norm));
    LabelMonthNorm->setText(MonthNormText(line.norm_hours));
    LabelSalary->setText(GrossSalaryText(line.base_salary));
    LabelBase->setText(FromStored(MedicalBaseNote(entry_->base)));
    // A new certificate's base calculation is ready for LISTARE.
    if (entry_->rows.size() == 1 && entry_->rows[0].file_position < 0) {
        // The negative file_position marks a certificate not yet in the month's file, so this runs
        // when the employee's single row is a new one.
        WriteMedicalBaseListing(ctx_, *entry_, ctx_.CompanyFile(kMedicalBaseListingName));
    }
    ShowCertificates();
    ShowOpenGroup(row, list_c);
    list_c->setCurrentCell(0, 1);
}

// Fits the grid to the rows of entry_ and redraws them; with no entry the grid ends up empty,
// which is how CloseGroup clears it.
void Tconc_medical::ShowCertificates() {
    showing_ = true;
    const int rows = entry_ ? static_cast<int>(entry_->rows.size()) : 0;
    if (rows > 0) {
        common::ui::SetGridDataRows(list_c, rows);
    } else {
        list_c->setRowCount(0);
    }
    // showing_ is a plain flag that ShowCertificate sets and clears itself, so it cannot stay set
    // across the loop; the first call would clear it anyway.
    showing_ = false;
    for (int r = 1; r <= list_c->rowCount(); ++r) ShowCertificate(r);
}

// Redraws one certificate. Rows count from 1 in this window's methods, so row 1 is rows[0] and
// Qt's row 0. A row with no certificate behind it is ignored.
void Tconc_medical::ShowCertificate(int row) {
    if (!entry_ || row < 1 || row > static_cast<int>(entry_->rows.size())) return;
    showing_ = true;
    const MedicalCertificate& c = entry_->rows[static_cast<std::size_t>(row - 1)];
    const auto set = [this, row](int column, const QString& text) {
        QTableWidgetItem* item = list_c->item(row - 1, column);
        // A cell that was never filled has no item; the table owns the new one once it is set.
        if (!item) {
            item = new QTableWidgetItem;
            list_c->setItem(row - 1, column, item);
        }
        item->setText(text);
    };
    set(0, QString::number(row));
    // Leaving out the editable flag keeps the row number from being typed over. setFlags raises
    // itemChanged as well, so it has to run while showing_ is set.
    list_c->item(row - 1, 0)->setFlags(Qt::ItemIsEnabled);
    for (int column = 1; column <= kCertificateColumns; ++column) {
        set(column, FromStored(CertificateCellText(c, column)));
    }
    showing_ = false;
    // Redrawing a row other than the current one must not move the radio groups to it.
    if (row == CurrentCertificateRow()) ShowChoices();
}

// Looks up the button that matches the current certificate in each group. An id of -1 matches no
// button and leaves the group unchecked; this is also the result when nothing is open, since c is
// then null and neither loop runs.
void Tconc_medical::ShowChoices() {
    const int row = CurrentCertificateRow();
    const MedicalCertificate* c = entry_ && row <= static_cast<int>(entry_->rows.size())
                                      ? &entry_->rows[static_cast<std::size_t>(row - 1)]
                                      : nullptr;
    int type = -1;
    int indemnity = -1;
    for (std::size_t i = 0; c && i < kLeaveTypes.size(); ++i) {
        // A matching code with a zero rate does not count as a chosen type, so no button is
        // checked for it.
        if (kLeaveTypes[i].code == c->leave_type && c->rate != 0) type = static_cast<int>(i);
    }
    for (std::size_t i = 0; c && !c->indemnity_code.empty() && i < kIndemnityCodes.size(); ++i) {
        // The certificate keeps just the first kIndemnityCodeStored characters of the table text,
        // so the comparison is cut to the same length. An empty code is kept out of the loop and
        // checks nothing.
        if (kIndemnityCodes[i].substr(0, kIndemnityCodeStored) == c->indemnity_code.str()) {
            indemnity = static_cast<int>(i);
        }
    }
    // Places are stored from 1 and button ids from 0: a stored 2 checks button 1, and a stored 0
    // gives -1, no button.
    const int place = c ? c->prescribed_by - 1 : -1;
    const std::pair<QButtonGroup*, int> groups[] = {
        {types_, type}, {indemnities_, indemnity}, {places_, place}};
    for (const auto& [buttons, id] : groups) {
        // Unchecking one of an exclusive group needs the group non-exclusive for a moment.
        buttons->setExclusive(false);
        for (QAbstractButton* b : buttons->buttons()) b->setChecked(buttons->id(b) == id);
        buttons->setExclusive(true);
    }
}

// Qt reports -1 when no cell is current, and row 1 is used instead. The result can lie beyond the
// certificates, as with an empty grid, so callers have to check it against entry_->rows.
int Tconc_medical::CurrentCertificateRow() const {
    const int row = list_c->currentRow();
    return row < 0 ? 1 : row + 1;
}

void Tconc_medical::list_cCellExit(int row, int column) {
    if (!entry_ || row < 1 || row > static_cast<int>(entry_->rows.size())) return;
    const QTableWidgetItem* item = list_c->item(row - 1, column);
    const std::string text = item ? ToStored(item->text()) : std::string();
    // The whole row is redrawn afterwards, so whatever the call stored, reshaped or refused shows
    // at once. A cell without an item is passed on as empty text.
    SetCertificateCell(entry_->rows[static_cast<std::size_t>(row - 1)], column, text,
                       ContextOf(*entry_), op_);
    ShowCertificate(row);
}

void Tconc_medical::Button8Click() {
    if (!entry_) return;
    // When no certificate is added, the grid and the cursor stay where they are.
    if (!AddCertificate(entry_->rows, entry_->records.line.employee_code.str(), entry_->base,
                        op_)) {
        return;
    }
    ShowCertificates();
    // Goes to the last row, at the first column that can be typed in.
    list_c->setCurrentCell(list_c->rowCount() - 1, 1);
    list_c->setFocus();
}

void Tconc_medical::RadioGroup3Click(int index) {
    if (!entry_ || index < 0 || index >= static_cast<int>(kLeaveTypes.size())) return;
    const int row = CurrentCertificateRow();
    if (row > static_cast<int>(entry_->rows.size())) return;
    // The button id is a position in kLeaveTypes; the certificate gets the code found there, not
    // the position.
    SetLeaveType(entry_->rows[static_cast<std::size_t>(row - 1)],
                 kLeaveTypes[static_cast<std::size_t>(index)].code, entry_->norm);
    ShowCertificate(row);
    // A click moves the focus to the radio button, so it is brought back to the first typed column
    // for the keyboard to go on in the grid.
    list_c->setCurrentCell(row - 1, 1);
    list_c->setFocus();
}

void Tconc_medical::RadioGroup1Click(int index) {
    if (!entry_ || index < 0 || index >= static_cast<int>(kIndemnityCodes.size())) return;
    const int row = CurrentCertificateRow();
    if (row > static_cast<int>(entry_->rows.size())) return;
    // Takes the same path as a code typed in the grid, so both ways of entering it are treated
    // alike. The button's text is cut to the stored code first.
    SetCertificateCell(
        entry_->rows[static_cast<std::size_t>(row - 1)], kColIndemnityCode,
        kIndemnityCodes[static_cast<std::size_t>(index)].substr(0, kIndemnityCodeStored),
        ContextOf(*entry_), op_);
    ShowCertificate(row);
    list_c->setCurrentCell(row - 1, 1);
    list_c->setFocus();
}

void Tconc_medical::RadioGroup2Click(int index) {
    if (!entry_ || index < 0 || index >= static_cast<int>(kPrescriptionPlaces.size())) return;
    const int row = CurrentCertificateRow();
    if (row > static_cast<int>(entry_->rows.size())) return;
    // The reverse of the step in ShowChoices: button 0 is stored as 1.
    entry_->rows[static_cast<std::size_t>(row - 1)].prescribed_by = index + 1;
    ShowCertificate(row);
    list_c->setCurrentCell(row - 1, 1);
    list_c->setFocus();
}

void Tconc_medical::Button6Click() {
    if (!entry_) return;
    // A cell still being typed is stored first.
    common::ui::CommitCellEditor(list_c);
    // Has to follow the commit above, which raises itemChanged and so brings the typed text into
    // entry_ through list_cCellExit.
    SaveMedicalLeave(*entry_, ctx_.CompanyFolder, Inputs(), ctx_.WorkingDate);
    // The mark is redrawn after the save because ShowRowMark reads the employee's month anew.
    const std::int32_t code = personnel::ui::GridRowCode(list_p, open_row_);
    CloseGroup();
    ShowRowMark(open_row_, code);
}

void Tconc_medical::Button7Click() {
    // SaveMedicalLeave is not called, so the changes held in entry_ are dropped.
    CloseGroup();
}

void Tconc_medical::CloseGroup() {
    // Reset first: ShowCertificates then finds no entry and empties the grid, and list_pOpen
    // accepts an employee again.
    entry_.reset();
    ShowCertificates();
    HideGroup();
}

void Tconc_medical::PrintBase(int row) {
    if (!entry_ || row < 1 || row > static_cast<int>(entry_->rows.size())) return;
    const auto listing = ctx_.CompanyFile(kMedicalBaseListingName);
    // Written from entry_ as it stands, so changes not saved yet are in the printed calculation.
    WriteMedicalBaseListing(ctx_, *entry_, listing);
    PrintLeaveListing(op_, listing);
}

void Tconc_medical::Button3Click() {
    PrintBase(1);
}

void Tconc_medical::Button10Click() {
    PrintBase(CurrentCertificateRow());
}

// Writes the pay list to its file and prints it. A null `marked` means that no set of marked
// employees goes into the scope beside place_. The set stays the caller's and has to outlive the
// call.
void Tconc_medical::PrintPayList(const std::set<std::int32_t>* marked, bool grouped) {
    const auto listing = ctx_.CompanyFile(kMedicalListingName);
    WriteMedicalPayList(ctx_, ListingScope{place_, marked}, grouped, listing);
    PrintLeaveListing(op_, listing);
}

void Tconc_medical::Button4Click() {
    PrintPayList(nullptr, false);
}

void Tconc_medical::Button5Click() {
    PrintPayList(nullptr, true);
}

void Tconc_medical::Button2Click() {
    const auto marked = choose_marked();
    // Without a choice the click ends here; going on with null would print the same list as
    // Button4Click.
    if (!marked) return;
    PrintPayList(&*marked, false);
}

}  // namespace benefits::ui
