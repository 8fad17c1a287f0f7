/*
 * Shows a month's attendance with one row an employee and one column a day, lets the day marks be
 * changed and writes the sheet for printing or export. date_ decides calendar_, and FillGrid loads
 * rows_ for that calendar, the place filter and the check boxes, so the calendar has to be loaded
 * before the grid is filled. Typed marks go into rows_, which WriteSheet passes on. FillGrid
 * replaces rows_ as a whole, so a new filter, option or date drops the marks typed before it.
 */
#include "benefits/ui/tfoaie_pontaj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "benefits/ui/benefit_grid.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"

namespace benefits::ui {

using common::ui::SetStoredText;
using common::ui::StoredText;

namespace {

std::string Hours(double h) {
    return common::FormatFixed(h, 0, 0);
}

}  // namespace

Tfoaie_pontaj::Tfoaie_pontaj(company::WorkContext& context, common::Operator& op, QWidget* parent)
    : MonthGridWindow(context, op, parent, "Tfoaie_pontaj", "FOAIE COLECTIVA DE PREZENTA"),
      date_(context.WorkingDate) {
    Build();
    SetStoredText(Edit4, common::FormatDate(date_));
    LoadCalendar();
    // Comes last because it runs Edit1Exit, which fills the grid and needs the widgets and the
    // calendar.
    OpenMonth(Edit1, [this] { Edit1Exit(); });
}

Tfoaie_pontaj::~Tfoaie_pontaj() = default;

void Tfoaie_pontaj::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    Edit4 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    LabelPlace = new QLabel(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    fields->addWidget(new QLabel("Data de lucru", this), 0, 0);
    fields->addWidget(Edit4, 0, 1);
    fields->addWidget(new QLabel("LOC PLATA", this), 0, 2);
    fields->addWidget(Edit1, 0, 3);
    fields->addWidget(LabelPlace, 0, 4);
    fields->addWidget(new QLabel("CAUTARE MARCA", this), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel("CAUTARE NUME", this), 1, 2);
    fields->addWidget(Edit3, 1, 3);
    layout->addLayout(fields);
    auto* options = new QHBoxLayout;
    CheckBox1 = new QCheckBox("PONTAJE COMPLETATE", this);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox("Inclusiv angajatii fara pontaj", this);
    CheckBox3 = new QCheckBox("Salt de pagina ", this);
    CheckBox3->setChecked(true);
    CheckBox4 = new QCheckBox("SE LISTEAZA MODIFICARILE ", this);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) options->addWidget(c);
    options->addStretch();
    layout->addLayout(options);
    list_p = new QTableWidget(this);
    list_p->setMinimumSize(980, 380);
    layout->addWidget(list_p);
    Button2 = new QPushButton("LISTARE PONTAJE", this);
    Button3 = new QPushButton("EXPORTA PONTAJE", this);
    Button1 = new QPushButton("TERMINARE", this);
    layout->addLayout(common::ui::DialogButtonRow({Button2, Button3}, {Button1}));

    conventions_->AddField(Edit4, [this] { Edit4Exit(); });
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->SetSaveButton(Button1);
    // These two decide which rows are loaded, so a click refills the grid. CheckBox3 and CheckBox4
    // need no handler: WriteSheet reads them when the sheet is written.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    ConnectCellEdits(list_p, [this](int row, int column) { list_pCellEdited(row, column); });
    using W = Tfoaie_pontaj;
    ConnectClicks<W>(
        {{Button1, &W::Button1Click}, {Button2, &W::Button2Click}, {Button3, &W::Button3Click}});
}

// Builds calendar_ for the month in date_, so it has to run again after date_ changes.
void Tfoaie_pontaj::LoadCalendar() {
    const auto holidays =
        payroll::ReadLegalHolidays(payroll::LegalHolidaysFile(common::CommonFolder()));
    // The missing file is reported but does not stop the window; the calendar is then built from
    // the empty result.
    if (!holidays) op_.ShowMessage(payroll::kNoHolidaysFileMessage);
    calendar_ = payroll::BuildMonthCalendar(date_.month, date_.year, holidays);
}

// Rebuilds the columns along with the rows, because the number of day columns follows the month:
// 30 days take the columns from kFirstDayColumn to kFirstDayColumn + 29.
void Tfoaie_pontaj::FillGrid() {
    // Stands until the method returns, so the cells written below are not taken for typed marks.
    const Filling filling(*this);
    common::GridDescription d;
    // A little wider than the sheet's columns, so that codes, names and hours read whole.
    d.columns = {NumberColumn(6, "MARCA"), Column(26, "NUME PRENUME"), NumberColumn(3, "LP"),
                 NumberColumn(4, "CO"),    NumberColumn(4, "CM"),      NumberColumn(4, "NRH")};
    for (int day = 1; day <= calendar_.days; ++day)
        d.columns.push_back(Column(2, std::to_string(day)));
    SetupEditableGrid(list_p, d);
    // Done once, with 31 days whatever the month, so that going from a 28-day month to a longer
    // one needs no second call. Day 31 is column kFirstDayColumn + 30.
    if (!keys_set_) {
        std::vector<int> days;
        for (int day = 1; day <= 31; ++day) days.push_back(kFirstDayColumn + day - 1);
        SetGridKeys(list_p, days, Button1);
        keys_set_ = true;
    }
    rows_ = LoadSheetRows(ctx_.CompanyFolder, calendar_, ctx_.EmployeeList, place_filter_,
                          CheckBox2->isChecked(), CheckBox1->isChecked());
    common::ui::SetGridDataRows(list_p, static_cast<int>(rows_.size()));
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
        const SheetRow& s = rows_[static_cast<std::size_t>(r - 1)];
        SetCell(list_p, r, 0, std::to_string(r), false);
        SetCell(list_p, r, kCodeColumn, std::to_string(s.code), false);
        SetCell(list_p, r, kNameColumn, s.name, false);
        // Columns 3 to 6 are given by number and follow LP, CO, CM and NRH in the description
        // above; a change of order there has to be made here too.
        SetCell(list_p, r, 3, std::to_string(s.payment_place), false);
        SetCell(list_p, r, 4, Hours(s.vacation_hours), false);
        SetCell(list_p, r, 5, Hours(s.sick_hours), false);
        SetCell(list_p, r, 6, Hours(s.hours_worked), false);
        for (int day = 1; day <= calendar_.days; ++day) {
            // `edited` holds one character a day, counted from 0: day 1 is edited[0] and goes to
            // kFirstDayColumn.
            SetCell(list_p, r, kFirstDayColumn + day - 1,
                    std::string(1, s.edited[static_cast<std::size_t>(day - 1)]), true);
        }
    }
}

// Moves the sheet to the month of the typed date. A month without a payroll file is refused with a
// message, the previous date goes back into the field, and the grid keeps its rows and typed
// marks.
void Tfoaie_pontaj::Edit4Exit() {
    common::CalendarDate date;
    common::ParseDate(date, StoredText(Edit4));
    if (common::FileSizeOf(payroll::PayrollFile(ctx_.CompanyFolder, date.month)) < 0) {
        op_.ShowMessage(payroll::kNoMonthPayrollMessage);
        common::SetDate(date_, date_.day, date_.month,
                        date_.year);  // the month lengths follow back
        SetStoredText(Edit4, common::FormatDate(date_));
        return;
    }
    // date_ belongs to this window; ctx_.WorkingDate is left alone, and `done` compares the two
    // when the window closes.
    date_ = date;
    SetStoredText(Edit4, common::FormatDate(date_));
    LoadCalendar();
    // The index is rebuilt for the new month before FillGrid passes EmployeeList on to load the
    // rows.
    payroll::BuildMonthIndex(ctx_.CompanyFolder, date_, ctx_.EmployeeList, ctx_.PaymentPlaceList);
    FillGrid();
}

void Tfoaie_pontaj::Edit1Exit() {
    // The filter has to be taken first, since FillGrid loads the rows by place_filter_.
    TakePlaceFilter(Edit1, LabelPlace);
    FillGrid();
}

void Tfoaie_pontaj::Edit2Exit() {
    SearchWhenTyped(list_p, Edit2, kCodeColumn, 'C', kFirstDayColumn);
}

void Tfoaie_pontaj::Edit3Exit() {
    SearchWhenTyped(list_p, Edit3, kNameColumn, 'S', kFirstDayColumn);
}

void Tfoaie_pontaj::CheckBox1Click() {
    FillGrid();
}
void Tfoaie_pontaj::CheckBox2Click() {
    FillGrid();
}

void Tfoaie_pontaj::list_pCellEdited(int row, int column) {
    // Turns the column back into a day: kFirstDayColumn is day 1 and kFirstDayColumn + 9 is day
    // 10. A column to the left of the days gives 0 or less and is turned away by the next check.
    const int day = column - kFirstDayColumn + 1;
    if (row < 1 || row > static_cast<int>(rows_.size()) || day < 1 || day > calendar_.days) return;
    SheetRow& s = rows_[static_cast<std::size_t>(row - 1)];
    // The typed text is reduced to the single character that rows_ keeps, and the cell is
    // rewritten with it so that the screen and rows_ agree.
    const char mark = EditedMark(calendar_, day, common::ui::GridText(list_p, row, column));
    s.edited[static_cast<std::size_t>(day - 1)] = mark;
    // Without this, rewriting the cell would raise itemChanged and call this method again.
    const Filling filling(*this);
    SetCell(list_p, row, column, std::string(1, mark), true);
}

// Writes the rows last loaded by FillGrid, with the marks typed since; CheckBox4 is passed on as
// use_edited. The listing and the export go to the same file name.
void Tfoaie_pontaj::WriteSheet(bool export_tabs) {
    SheetOptions options;
    options.completed = CheckBox1->isChecked();
    options.page_break = CheckBox3->isChecked();
    options.use_edited = CheckBox4->isChecked();
    options.export_tabs = export_tabs;
    const std::filesystem::path listing = common::FileIn(ctx_.CompanyFolder, kSheetListingName);
    WriteTimesheetSheet(listing, calendar_, rows_, ctx_.PaymentPlaceList,
                        CompanyIdentity(ctx_.CompanySettings), options);
    // An export stays on disk, and Button3Click tells the operator where it is.
    if (!export_tabs) common::PrintListing(op_, listing);
}

void Tfoaie_pontaj::Button2Click() {
    WriteSheet(false);
}

void Tfoaie_pontaj::Button3Click() {
    WriteSheet(true);
    op_.ShowMessage("FISIERUL " + common::FileIn(ctx_.CompanyFolder, kSheetListingName).string() +
                    " A FOST SCRIS");
}

void Tfoaie_pontaj::Button1Click() {
    accept();
}

// QDialog's accept and reject both end here, so the index is put back whether the window is
// confirmed or dismissed.
void Tfoaie_pontaj::done(int result) {
    // The other windows find the employees linked to the working month again.
    if (date_.YearMonth() != ctx_.WorkingDate.YearMonth() &&
        common::FileSizeOf(payroll::PayrollFile(ctx_.CompanyFolder, ctx_.WorkingMonth)) >= 0) {
        // Edit4Exit may have left the shared lists on another month. With working month 6 and the
        // sheet left on 5, they are rebuilt for 6; left on 6 of the same year, nothing is done.
        payroll::BuildMonthIndex(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                                 ctx_.PaymentPlaceList);
    }
    QDialog::done(result);
}

// Runs the sheet as a modal window without a parent. It returns 0 on each path, so an empty
// employee list or a month without payroll counts as a normal end.
int RunAttendanceSheetAlone(company::WorkContext& context, common::Operator& op) {
    // Nothing to show: the application ends rather than running without a window.
    if (context.EmployeeList.empty()) return 0;
    if (common::FileSizeOf(payroll::PayrollFile(context.CompanyFolder, context.WorkingMonth)) < 0) {
        op.ShowMessage(payroll::kNoMonthPayrollMessage);
        return 0;
    }
    Tfoaie_pontaj window(context, op);
    window.exec();
    return 0;
}

}  // namespace benefits::ui
