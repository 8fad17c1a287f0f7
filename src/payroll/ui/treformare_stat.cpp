/*
 * Rebuilds a month's payroll from the previous month's, after the operator has set the month, the
 * norm and what to carry over. The constructor ends in FormShow, which starts from the working
 * date; ShowMonth then computes the norm and the day table for date_. The exit handlers keep
 * date_, norm_ and days_ in step with the fields, and Button1Click works from these members, not
 * from the field texts. A completed reform closes the dialog as accepted.
 */
#include "payroll/ui/treformare_stat.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "common/written_files.h"
#include "payroll/calendar.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"

namespace payroll::ui {

using common::ui::StoredText;

namespace {

// Pads with blanks on the left to six places, so 168 becomes three blanks and "168"; a longer
// number is not cut.
QString Number(int value) {
    return QString("%1").arg(value, 6);
}

// Day numbers over their marks, in a fixed font.
QString DayTable(const MonthCalendar& cal) {
    // Each day takes three characters in both rows, so a mark stands under the last digit of its
    // day: day 7 is two blanks and "7", day 12 one blank and "12", and a mark has two blanks
    // before it. Marks are indexed from 0, hence d - 1, and day_marks must hold at least cal.days
    // entries.
    QString numbers;
    QString marks;
    for (int d = 1; d <= cal.days; ++d) {
        numbers += QString("%1").arg(d, 3);
        marks += QString("  ") + QChar(cal.day_marks[static_cast<std::size_t>(d - 1)]);
    }
    return numbers + "\n" + marks;
}

}  // namespace

Treformare_stat::Treformare_stat(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setObjectName("Treformare_stat");
    common::ui::SetWindowCaption(this, "REFORMARE STAT DIN STAT ANTERIOR");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    layout->addWidget(Label1);
    auto* grid = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    const char* labels[] = {"LUNA DE FORMARE STAT", "NUMAR DE ORE IN LUNA", "NUMAR ZILE ETALON"};
    QLineEdit* edits[] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setMaximumWidth(80);
        edits[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    layout->addLayout(grid);
    Label5 = new QLabel(this);
    // The two rows of DayTable line up only when all characters have the same width.
    Label5->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Label5);
    Label6 = new QLabel(this);
    layout->addWidget(Label6);
    CheckBox1 = new QCheckBox("SE PREIAU AVANSURILE DIN LUNA ANTERIOARA", this);
    CheckBox2 = new QCheckBox("SE PREIAU LOCURILE DE PLATA DIN LUNA ANTERIOARA", this);
    CheckBox3 = new QCheckBox("SE PREIAU SPORURILE DIN LUNA ANTERIOARA", this);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) layout->addWidget(c);
    Button1 = new QPushButton("REFORMARE STAT", this);
    Button2 = new QPushButton("RENUNTARE", this);
    layout->addLayout(common::ui::DialogButtonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &Treformare_stat::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Treformare_stat::Button2Click);

    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->AddField(Edit3, [this] { Edit3Exit(); });
    conventions_->SetSaveButton(Button1);
    conventions_->SetEscapeTarget(Button2);
    // Must stay last: it writes to the labels, fields and check boxes created above. The message
    // about a missing holidays file can therefore appear during construction.
    FormShow();
}

namespace {

// Asked before re-forming: the month, its file and the norm; a month that has
// its file keeps its lines and gets only the missing ones.
std::string ReformQuestion(const common::CalendarDate& date, int norm_hours, bool file_exists) {
    const std::string file = PayrollFileName(date.month);
    std::string text = "SE REFORMEAZA STATUL LUNII " + common::TwoDigits(date.month) + "." +
                       std::to_string(date.year) + " (" + file +
                       ") DIN STATUL LUNII ANTERIOARE, CU " + std::to_string(norm_hours) +
                       " ORE IN LUNA.";
    // The caller sets file_exists only for a size above 0, so an empty file is treated as a
    // missing one and this sentence is left out.
    if (file_exists)
        text += "\n" + file + " EXISTA: LINIILE LUI RAMAN, SE ADAUGA CELE CARE LIPSESC.";
    return text + "\nCONTINUATI?";
}

// Said after: the files written, their lines and records, and where the
// month's lines came from.
std::string ReformDoneMessage(const std::filesystem::path& folder, int month,
                              const ReformResult& r) {
    const std::size_t records = r.lines;  // line n belongs to slot n
    std::string text =
        common::WrittenFilesMessage({{PayrollFile(folder, month), r.lines, "LINIE", "LINII"},
                                     {personnel::EmployeeFile(folder), records},
                                     {personnel::IncomeFile(folder), records}});
    // When the files were created empty there are no lines whose origin could be told, so the
    // message ends with the list of files.
    if (r.created_empty_files) return text;
    text += "\nLINIILE LUNII: " + common::CountOf(r.carried, "PRELUATA", "PRELUATE") +
            " DIN LUNA ANTERIOARA, " + common::CountOf(r.added, "NOUA", "NOI") + ", " +
            common::CountOf(r.kept, "EXISTENTA", "EXISTENTE");
    // The updated count follows the kept one in brackets, and is left out when it is zero.
    if (r.updated > 0) {
        text += " (" + common::CountOf(r.updated, "ACTUALIZATA", "ACTUALIZATE") + ")";
    }
    return text;
}

}  // namespace

void Treformare_stat::ShowMonth(bool tell_missing_holidays) {
    // The norm is computed afresh from date_, so hours or days typed for another month are
    // replaced.
    const ReformNorm n = ComputeReformNorm(ctx_, date_.month, date_.year);
    if (n.holidays_file_missing && tell_missing_holidays) op_.ShowMessage(kNoHolidaysFileMessage);
    norm_ = n.norm_hours;
    days_ = n.days;
    Edit1->setText(Number(date_.month));
    Edit2->setText(Number(norm_));
    Edit3->setText(Number(days_));
    Label5->setText(DayTable(n.calendar));
    Label6->setText(QString::fromStdString(n.calendar.FreeDaysText()));
    // Payment places are proposed from the previous month only while this month has no file of its
    // own. Both ticks are reset at each change of month; CheckBox1 keeps what the operator chose.
    CheckBox2->setChecked(!n.month_file_exists);
    CheckBox3->setChecked(false);
}

void Treformare_stat::FormShow() {
    // Label1 keeps showing the working date, even after another month is picked in Edit1.
    date_ = ctx_.WorkingDate;
    Label1->setText(QString::fromStdString("DATA LUCRU " + common::FormatDate(date_)));
    ShowMonth(true);
    Edit2->setFocus();
}

void Treformare_stat::Edit1Exit() {
    const int month = common::TextToInt(StoredText(Edit1));
    // An entry such as 0 or 13 is refused and the field goes back to the month in use; norm_ and
    // days_ stay as they were.
    if (month < 1 || month > 12) {
        op_.ShowMessage(kBadMonthMessage);
        Edit1->setText(Number(date_.month));
        return;
    }
    // Leaving the field with the month unchanged must not reach ShowMonth, which would overwrite a
    // typed norm and reset the ticks.
    if (month == date_.month) return;
    // The date moves to the end of the chosen month, so 4 with working year 2023 gives 30 April
    // 2023. Without a working year, the year of the current date is kept.
    date_ = company::LastDayOfMonth(month, ctx_.WorkingYear > 0 ? ctx_.WorkingYear : date_.year);
    ShowMonth(false);
}

void Treformare_stat::Edit2Exit() {
    // Hours lead here and days follow; in Edit3Exit it is the other way round. Whichever field is
    // left last decides norm_, the only one of the two values that ReformMonth receives.
    norm_ = common::TextToInt(StoredText(Edit2));
    days_ = NormDays(norm_);
    Edit2->setText(Number(norm_));
    Edit3->setText(Number(days_));
}

void Treformare_stat::Edit3Exit() {
    days_ = common::TextToInt(StoredText(Edit3));
    norm_ = NormHoursOfDays(days_);
    Edit2->setText(Number(norm_));
    Edit3->setText(Number(days_));
}

void Treformare_stat::Button1Click() {
    // The closed month is checked before anything is asked, so the operator never confirms a
    // reform that would then be refused.
    if (common::ToldMonthClosed(ctx_.CompanyFolder, date_.month, op_)) return;
    ReformOptions options;
    options.keep_advances = CheckBox1->isChecked();
    options.take_payment_places = CheckBox2->isChecked();
    options.take_bonuses = CheckBox3->isChecked();
    const std::filesystem::path month_file = PayrollFile(ctx_.CompanyFolder, date_.month);
    if (!op_.Confirm(ReformQuestion(date_, norm_, common::FileSizeOf(month_file) > 0))) return;
    result_ = ReformMonth(ctx_, op_, date_, norm_, options);
    // Without a result the dialog stays open with its entries, so the operator can change them and
    // try again.
    if (!result_) return;
    op_.ShowMessage(ReformDoneMessage(ctx_.CompanyFolder, date_.month, *result_));
    accept();
}

void Treformare_stat::Button2Click() {
    reject();
}

}  // namespace payroll::ui
