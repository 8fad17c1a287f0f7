/*
 * Keeps the month's meal tickets per employee in an editable grid, with a unit value, a total and
 * buttons that compute, clear, number, post and list them. rows_ is the shared state: loading
 * fills it, the benefit functions receive it, and the grid is redrawn from it, with just the cell
 * being typed read back. unit_value_ prices the counts, so changing it means redrawing the rows as
 * well as the total. The controls must exist before the month is opened, because opening takes the
 * payment place field and its handler.
 */
#include "benefits/ui/tint_tich.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "benefits/ui/benefit_grid.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"

namespace benefits::ui {

using common::ui::SetStoredText;
using common::ui::StoredText;

// Build comes first because OpenMonth takes Edit3, which is null until BuildFields creates it. The
// ceiling is fetched before CurrentUnitValue, which takes it as an argument, and the kinds and the
// total come last because both print unit_value_.
Tint_tich::Tint_tich(company::WorkContext& context, common::Operator& op, QWidget* parent)
    : MonthGridWindow(context, op, parent, "Tint_tich", "EVIDENTA RETINERI") {
    Build();
    OpenMonth(Edit3, [this] { Edit3Exit(); });
    ceiling_ = MealTicketCeiling(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.WorkingDate.year);
    unit_value_ = CurrentUnitValue(rows_, ceiling_);
    SetStoredText(Edit4, Fixed(unit_value_, 2));
    ShowKinds();
    ShowTotal(false);
}

Tint_tich::~Tint_tich() = default;

void Tint_tich::Build() {
    auto* layout = new QVBoxLayout(this);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setFixedHeight(70);
    layout->addWidget(StringGrid1);
    layout->addLayout(BuildFields());
    layout->addLayout(BuildOptions());
    StringGrid2 = new QTableWidget(this);
    StringGrid2->setMinimumSize(820, 340);
    layout->addWidget(StringGrid2);
    layout->addWidget(BuildSeriesPanel());
    // ButtonGrid gets the addresses of the button members and fills them in. Button1 is null
    // before this call, so SetSaveButton and ConnectControls have to follow it. Button10 and
    // Button11 are made separately, in BuildSeriesPanel.
    layout->addLayout(ButtonGrid({{&Button4, "CALCULEZA NR.TICHETE", 0, 0},
                                  {&Button12, "APLICA SERIE TICHETE", 0, 1},
                                  {&Button7, "INSCRIE TICHETE IN FOND SALARII", 0, 2},
                                  {&Button9, "ANULARE TICHETE FOND SALARII", 1, 0},
                                  {&Button3, "ANULARE TICHETE", 1, 1},
                                  {&Button5, "PRELUARE TICHETE LUNA ANTERIOARA", 1, 2},
                                  {&Button6, "LISTA STAT ", 2, 0},
                                  {&Button8, "TABEL NOMINAL TICHETE", 2, 1},
                                  {&Button2, "LISTA ALTE VALORI", 2, 2},
                                  {&Button1, "TERMINARE", 3, 2}}));

    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->AddField(Edit4, [this] { Edit4Exit(); });
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->SetSaveButton(Button1);
    ConnectControls();
}

// The layout is returned without a parent and addLayout in Build takes ownership of it; the
// widgets already belong to the window.
QGridLayout* Tint_tich::BuildFields() {
    // LOC PLATA and its name, VALOARE TICHETE; the searches under them.
    auto* fields = new QGridLayout;
    Edit3 = new QLineEdit(this);
    LabelPlace = new QLabel(this);
    Edit4 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    fields->addWidget(new QLabel("LOC PLATA", this), 0, 0);
    fields->addWidget(Edit3, 0, 1);
    fields->addWidget(LabelPlace, 0, 2);
    fields->addWidget(new QLabel("VALOARE TICHETE", this), 0, 3);
    fields->addWidget(Edit4, 0, 4);
    fields->addWidget(new QLabel("CAUTARE MARCA", this), 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(new QLabel("CAUTARE NUME", this), 1, 3);
    fields->addWidget(Edit2, 1, 4);
    return fields;
}

QHBoxLayout* Tint_tich::BuildOptions() {
    auto* options = new QHBoxLayout;
    CheckBox1 = new QCheckBox("NUMAI ANGAJATII CARE AU PONTAJ", this);
    // Ticked at the start because LoadRows passes this state on as its row filter.
    CheckBox1->setChecked(true);
    // Has no click handler: the state is read when Button4Click computes, so ticking it changes no
    // row before that.
    CheckBox2 = new QCheckBox("SE DAU TICHETE DUPA NR.ZILE LUCRATE", this);
    Label4 = new QLabel(this);
    options->addWidget(CheckBox1);
    options->addWidget(CheckBox2);
    options->addStretch();
    options->addWidget(Label4);
    return options;
}

// The label, the field and both buttons are children of SeriesPanel, so one hide or show covers
// them together. Button12Click opens the panel; Button10Click and Button11Click close it.
QFrame* Tint_tich::BuildSeriesPanel() {
    SeriesPanel = new QFrame(this);
    SeriesPanel->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QHBoxLayout(SeriesPanel);
    Edit5 = new QLineEdit(SeriesPanel);
    Edit5->setText("1");
    Button10 = MakeButton(SeriesPanel, "APLICA SERIE");
    Button11 = MakeButton(SeriesPanel, "RENUNTARE");
    panel->addWidget(new QLabel("SERIE INCEPUT TICHETE", SeriesPanel));
    panel->addWidget(Edit5);
    panel->addWidget(Button10);
    panel->addWidget(Button11);
    SeriesPanel->hide();
    return SeriesPanel;
}

void Tint_tich::ConnectControls() {
    // These three columns are the ones StringGrid2CellEdited accepts and ShowRow sets with a final
    // true. A new typed column needs a change in each of the three places, or its text falls to
    // the default of the switch and is not stored.
    SetGridKeys(StringGrid2, {kCountColumn, kSeriesFirstColumn, kSeriesLastColumn}, Button1);
    // clicked fires for the user's click but not for setChecked, so code can set the box without
    // reloading the rows.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ConnectCellEdits(StringGrid2,
                     [this](int row, int column) { StringGrid2CellEdited(row, column); });
    using W = Tint_tich;
    ConnectClicks<W>({{Button1, &W::Button1Click},
                      {Button2, &W::Button2Click},
                      {Button3, &W::Button3Click},
                      {Button4, &W::Button4Click},
                      {Button5, &W::Button5Click},
                      {Button6, &W::Button6Click},
                      {Button7, &W::Button7Click},
                      {Button8, &W::Button8Click},
                      {Button9, &W::Button9Click},
                      {Button10, &W::Button10Click},
                      {Button11, &W::Button11Click},
                      {Button12, &W::Button12Click}});
}

// Run again after the unit value is edited, since the value is printed into the single row. The
// description has four columns and the texts go to 1 to 4, because column 0 holds the row number.
void Tint_tich::ShowKinds() {
    common::GridDescription d;
    d.columns = {Column(25, "NUME ALTE VALORI"), NumberColumn(4, "TIP"), NumberColumn(4, "SCR"),
                 NumberColumn(10, "VALOARE")};
    common::ui::SetupGrid(StringGrid1, 1, d);
    common::ui::SetGridText(StringGrid1, 1, 0, "1");
    common::ui::SetGridText(StringGrid1, 1, 1, kTicketKindName);
    common::ui::SetGridText(StringGrid1, 1, 2, std::to_string(kTicketKind));
    common::ui::SetGridText(StringGrid1, 1, 3, "0");
    common::ui::SetGridText(StringGrid1, 1, 4, Fixed(unit_value_, 2));
}

// Replaces rows_ with the month's rows under the place filter and CheckBox1, then redraws the
// grid. The total label is not updated here, so callers follow with ShowTotal.
void Tint_tich::LoadRows() {
    rows_ = LoadTicketRows(ctx_.CompanyFolder, ctx_.WorkingMonth, ctx_.EmployeeList, place_filter_,
                           CheckBox1->isChecked());
    ShowRows();
}

// Redraws from rows_ without loading, which suits changes already made in memory. With no rows the
// grid gets zero data rows and the loop does not run.
void Tint_tich::ShowRows() {
    // Held over the setup as well as the rows. ShowRow creates its own while this one is alive, so
    // the guards have to nest.
    const Filling filling(*this);
    common::GridDescription d;
    // The first entry is grid column 1, so TICHETE, the seventh, is kCountColumn (7). Reordering
    // the entries means changing the column constants too.
    d.columns = {NumberColumn(7, "MARCA"),   Column(25, "NUME ANGAJAT"), NumberColumn(3, "LP"),
                 NumberColumn(7, "NR.ORE"),  NumberColumn(7, "NORMA"),   NumberColumn(7, "ZILE"),
                 NumberColumn(8, "TICHETE"), NumberColumn(8, "VALOARE"), Column(10, "SERIE I."),
                 Column(10, "SERIE SF.")};
    SetupEditableGrid(StringGrid2, d);
    common::ui::SetGridDataRows(StringGrid2, static_cast<int>(rows_.size()));
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
}

// Grid row 1 shows rows_[0]. There is no range check here, so callers must pass 1 to rows_.size().
void Tint_tich::ShowRow(int row) {
    const Filling filling(*this);
    const TicketRow& t = rows_[static_cast<std::size_t>(row - 1)];
    SetCell(StringGrid2, row, 0, std::to_string(row), false);
    SetCell(StringGrid2, row, kCodeColumn, std::to_string(t.code), false);
    SetCell(StringGrid2, row, kNameColumn, t.name, false);
    SetCell(StringGrid2, row, 3, std::to_string(t.payment_place), false);
    SetCell(StringGrid2, row, 4, std::to_string(t.hours_worked), false);
    SetCell(StringGrid2, row, 5, std::to_string(t.daily_hours), false);
    SetCell(StringGrid2, row, 6, Fixed(TicketDays(t.hours_worked, t.daily_hours), 0), false);
    // A count under 0.01 means no tickets and blanks the count, the value and both series cells,
    // even if the row still holds a series. With 20 tickets at a unit value of 15.50 the value
    // cell gets 310.00; with a count of 0 it is empty.
    const bool has = t.count >= 0.01;
    SetCell(StringGrid2, row, kCountColumn, has ? Fixed(t.count, 0) : "", true);
    SetCell(StringGrid2, row, kValueColumn, has ? Fixed(t.count * unit_value_, 2) : "", false);
    SetCell(StringGrid2, row, kSeriesFirstColumn, has ? t.series_first : "", true);
    SetCell(StringGrid2, row, kSeriesLastColumn, has ? t.series_last : "", true);
}

// The wording tells a fresh computation, where Button4Click passes true, from the other refreshes.
// The sum runs over rows_, so employees left out by the filters are not in it.
void Tint_tich::ShowTotal(bool computed) {
    const std::string label = computed ? "VALOARE TICHETE " : "VALOAREA TICHETE ";
    Label4->setText(common::ui::FromStored(label + Fixed(TicketTotal(rows_, unit_value_), 0)));
}

void Tint_tich::Edit1Exit() {
    SearchWhenTyped(StringGrid2, Edit1, kCodeColumn, 'C', kCountColumn);
}

void Tint_tich::Edit2Exit() {
    SearchWhenTyped(StringGrid2, Edit2, kNameColumn, 'S', kCountColumn);
}

void Tint_tich::Edit3Exit() {
    // Must precede LoadRows, which reads the place filter taken here.
    TakePlaceFilter(Edit3, LabelPlace);
    LoadRows();
    ShowTotal(false);
}

void Tint_tich::Edit4Exit() {
    const double value = common::TextToNumber(StoredText(Edit4));
    if (SetUnitValue(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, value, op_, kTicketKind,
                     ceiling_)) {
        unit_value_ = value;
    }
    // Written from unit_value_ whether or not the value was accepted, so a refused entry gives way
    // to the previous one. The rows are redrawn below because their value cells are the count
    // times this value.
    SetStoredText(Edit4, Fixed(unit_value_, 2));
    ShowKinds();
    ShowRows();
    ShowTotal(false);
}

void Tint_tich::CheckBox1Click() {
    LoadRows();
    ShowTotal(false);
}

void Tint_tich::StringGrid2CellEdited(int row, int column) {
    // Row 0 is the header. Refusing it and anything past the end keeps the row - 1 index inside
    // rows_.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    TicketField field;
    switch (column) {
        case kCountColumn:
            field = TicketField::kCount;
            break;
        case kSeriesFirstColumn:
            field = TicketField::kSeriesFirst;
            break;
        case kSeriesLastColumn:
            field = TicketField::kSeriesLast;
            break;
        default:
            return;
    }
    StoreTicketField(ctx_.CompanyFolder, ctx_.WorkingMonth,
                     rows_[static_cast<std::size_t>(row - 1)], field,
                     common::ui::GridText(StringGrid2, row, column), unit_value_, op_);
    // Redrawn from the row so that the value cell follows a new count; a count brought to 0 blanks
    // the series cells as well.
    ShowRow(row);
    ShowTotal(false);
}

void Tint_tich::Button1Click() {
    accept();
}

void Tint_tich::Button3Click() {
    // On a false result the grid and the total stay as they were. Button4Click and Button9Click
    // follow the same rule.
    if (ClearTickets(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, op_)) {
        ShowRows();
        ShowTotal(false);
    }
}

void Tint_tich::Button4Click() {
    if (ComputeTickets(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, CheckBox2->isChecked(),
                       unit_value_, op_)) {
        ShowRows();
        ShowTotal(true);
    }
}

void Tint_tich::Button5Click() {
    LoadRows();
    ShowTotal(false);
}

// Unlike Button9Click, this leaves the grid and the total as they are.
void Tint_tich::Button7Click() {
    EnterTicketsInPayroll(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, unit_value_, op_);
}

void Tint_tich::Button9Click() {
    if (CancelTicketsInPayroll(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, op_)) {
        ShowRows();
        ShowTotal(false);
    }
}

void Tint_tich::Button12Click() {
    SeriesPanel->show();
    Edit5->setFocus();
}

// The total is not refreshed, because it depends on the counts and the unit value and not on the
// series.
void Tint_tich::Button10Click() {
    const std::int64_t start = common::TextToInt(StoredText(Edit5));
    ApplySeries(ctx_.CompanyFolder, ctx_.WorkingMonth, rows_, start);
    SeriesPanel->hide();
    ShowRows();
}

void Tint_tich::Button11Click() {
    SeriesPanel->hide();
}

// Two output paths are passed, but just the first goes to PrintListing. The list is made from
// rows_, so the place and attendance filters in force on screen carry over to it.
void Tint_tich::WriteList(TicketList which) {
    const std::filesystem::path listing = ScratchListing();
    WriteTicketList(which, listing, ScratchListing("XX.XLS"), ctx_.WorkingDate, rows_,
                    ctx_.PaymentPlaceList, CompanyIdentity(ctx_.CompanySettings), unit_value_);
    common::PrintListing(op_, listing);
}

void Tint_tich::Button6Click() {
    WriteList(TicketList::kPayList);
}
void Tint_tich::Button8Click() {
    WriteList(TicketList::kNominalTable);
}
void Tint_tich::Button2Click() {
    WriteList(TicketList::kOtherValues);
}

}  // namespace benefits::ui
