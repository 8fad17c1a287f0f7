/*
 * Gathers a place, a previous-year folder and two dates, and runs one of four reports from them.
 * The place and folder go into a request shared by the comparison and the statistics; the chart
 * takes just the place, and the deduction check just the dates. Each button keeps its result for
 * the accessors and then prints the listing or opens the chart window. A file error is shown as a
 * message and leaves the previous result in place.
 */
#include "reports/ui/tcomparatie.h"

#include <QFormLayout>

#include "common/calendar_date.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "payroll/payroll_file.h"
#include "reports/certificates.h"
#include "reports/ui/year_charts.h"

namespace reports::ui {

namespace {
// Place names are kept in the stored encoding and must be converted to UTF-8 before Qt can show
// them.
QString Shown(const std::string& stored) {
    return QString::fromStdString(common::StoredToUtf8(stored));
}
}  // namespace

Tcomparatie::Tcomparatie(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op), start_(ctx.WorkingDate), end_(ctx.WorkingDate) {
    setWindowTitle("SALARII - SITUATII STATISTICE");
    auto* form = new QFormLayout(this);
    Edit1 = new QLineEdit("-1", this);
    Label2 = new QLabel("TOATE LOCURILE DE PLATA", this);
    // A working year of 0 or less counts as not set, and the year of the working date is used;
    // Edit2Exit applies the same rule.
    const int year = ctx.WorkingYear > 0 ? ctx.WorkingYear : ctx.WorkingDate.year;
    request_.previous_year_folder = payroll::PreviousYearCompanyFolder(ctx.CompanyFolder, year);
    Edit2 = new QLineEdit(this);
    // Remembers the text put into the field, so that Edit2Exit can tell an untouched field from an
    // edited one.
    previous_year_text_ = PreviousYearFolderText(request_.previous_year_folder);
    common::ui::SetStoredText(Edit2, previous_year_text_);
    Label3 = new QLabel(QString::fromStdString(common::FormatDate(ctx.WorkingDate)), this);
    Edit3 = new QLineEdit(QString::fromStdString(common::FormatDate(start_)), this);
    Edit4 = new QLineEdit(QString::fromStdString(common::FormatDate(end_)), this);
    Button1 = new QPushButton("LISTARE SITUATIE", this);
    Button3 = new QPushButton("SITUATIE STATISTICA", this);
    Button4 = new QPushButton("DIFERENTE CALCUL DEDUCERE", this);
    Button5 = new QPushButton("GRAFICE", this);
    run_modal = [](QDialog& d) { return d.exec(); };
    Button2 = new QPushButton("TERMINARE", this);
    form->addRow("LOC PLATA", Edit1);
    form->addRow("", Label2);
    form->addRow("CALE AN ANTERIOR", Edit2);
    form->addRow("", Label3);
    form->addRow("Data de inceput", Edit3);
    form->addRow("Data de sfarsit", Edit4);
    for (QPushButton* b : {Button1, Button3, Button4, Button5, Button2}) form->addRow(b);
    // editingFinished comes on Return and on loss of focus, even without a change, so these
    // handlers must bear being run repeatedly. Their own setText calls do not raise it again.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
    connect(Edit4, &QLineEdit::editingFinished, this, [this] { Edit4Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void Tcomparatie::Edit1Exit() {
    request_.place = common::TextToInt(Edit1->text().toStdString());
    const common::NomenEntry* place =
        request_.place >= 0 ? ctx_.PaymentPlaceList.FindByCode(request_.place) : nullptr;
    // Any negative number, such as -5, is reduced to -1, the request's value for all places.
    if (request_.place < 0) request_.place = -1;
    Label2->setText(place ? Shown(place->name()) : "TOATE LOCURILE DE PLATA");
}

void Tcomparatie::Edit2Exit() {
    const std::string typed = common::ui::StoredText(Edit2);
    if (typed == previous_year_text_) return;  // left unchanged: the folder stays
    const std::filesystem::path folder = TypedPreviousYearFolder(typed);
    // Nothing typed: the company's own previous year again.
    const int year = ctx_.WorkingYear > 0 ? ctx_.WorkingYear : ctx_.WorkingDate.year;
    // Reached only when the text differs from the remembered one, so a folder is not rebuilt from
    // its displayed form without need.
    request_.previous_year_folder =
        folder.empty() ? payroll::PreviousYearCompanyFolder(ctx_.CompanyFolder, year) : folder;
    // Field and remembered text must change together, or the next exit would take the program's
    // own rewriting for an edit.
    previous_year_text_ = PreviousYearFolderText(request_.previous_year_folder);
    common::ui::SetStoredText(Edit2, previous_year_text_);
}

// The date is updated through the reference and the field is rewritten from it, so the field shows
// the value the deduction check will receive.
void Tcomparatie::DateExit(QLineEdit* edit, common::CalendarDate& date) {
    common::ParseDate(date, edit->text().toStdString());
    edit->setText(QString::fromStdString(common::FormatDate(date)));
}
void Tcomparatie::Edit3Exit() {
    DateExit(Edit3, start_);
}
void Tcomparatie::Edit4Exit() {
    DateExit(Edit4, end_);
}

void Tcomparatie::Button1Click() {
    try {
        // The assignment happens only if the writer returns, so an exception leaves the last
        // comparison as it was and skips the printing.
        comparison_ = WriteComparison(ctx_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    common::PrintListing(op_, comparison_.file);
}

void Tcomparatie::Button3Click() {
    try {
        statistics_ = WriteStatistics(ctx_, op_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    // The file list is empty when the month could not be opened; otherwise its first file is
    // printed.
    if (!statistics_.files.empty()) common::PrintListing(op_, statistics_.files.front());
}

void Tcomparatie::Button4Click() {
    try {
        deduction_check_ = WriteDeductionCheck(ctx_, op_, {start_, end_, ""});
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    // An empty file path means there is no listing to print.
    if (!deduction_check_.file.empty()) common::PrintListing(op_, deduction_check_.file);
}

void Tcomparatie::Button5Click() {
    try {
        chart_ = YearFigures(ctx_, op_, ctx_.WorkingDate, request_.place);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    // The title takes the same year and place as the figures, so the two must be changed together.
    // The dialog lives on the stack, so run_modal must not keep a reference to it after returning.
    Tgrafice charts(chart_, YearChartTitle(ctx_, ctx_.WorkingDate.year, request_.place), this);
    run_modal(charts);
}

}  // namespace reports::ui
