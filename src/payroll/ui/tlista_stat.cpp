/*
 * Runs the month's payroll, or the liquidation, as the window opens, then makes listings, exports
 * and PDF pay slips on request. Run leaves its result in month_, without which ListingClick and
 * Button15Click do nothing; the exports compute their own lines and first check for an interrupted
 * run. Options reads the place filter, the payment choice and the page break at each click, so
 * changing them needs no new run. Closing the window runs the month once more or closes the
 * liquidation, unless the month is closed.
 */
#include "payroll/ui/tlista_stat.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "common/encoding.h"
#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/safe_write.h"
#include "common/settings.h"
#include "common/ui/field_conventions.h"
#include "common/ui/radio_group.h"
#include "common/ui/window_frame.h"
#include "common/written_files.h"
#include "company/work_context.h"
#include "payroll/centralizer.h"
#include "payroll/exports.h"
#include "payroll/month_totals.h"
#include "payroll/pay_slip_files.h"
#include "payroll/pay_slip_mail.h"
#include "payroll/run_files.h"
#include "payroll/ui/month_chart.h"
#include "payroll/ui/place_filter.h"
#include "personnel/employee_emails.h"

namespace payroll::ui {

namespace {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

common::CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    common::CalendarDate today;
    // localtime_r counts months from 0 and years from 1900: March 2024 arrives as tm_mon 2 and
    // tm_year 124, and is set as 3 and 2024.
    common::SetDate(today, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return today;
}

// Each file is replaced on its own and not the set as a whole: if one write throws, the files
// before it are already the new ones.
void WriteListings(const std::vector<OutputFile>& files) {
    for (const OutputFile& f : files) common::WriteFileAtomic(f.path, f.data());
}

}  // namespace

// Only mode 'L' means a liquidation; other letters give the monthly payroll. FormShow runs the
// payroll from here, so the calculation is over before the caller shows the window.
Tlista_stat::Tlista_stat(company::WorkContext& ctx, common::Operator& op, char mode,
                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op), liquidation_(mode == 'L'), date_(ctx.WorkingDate) {
    setObjectName("Tlista_stat");
    common::ui::SetWindowCaption(this, liquidation_ ? "STAT DE LICHIDARE" : "STAT DE PLATA");
    ask_password = [this](const std::string& user) -> std::optional<std::string> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("POSTA"),
                                                   QString::fromStdString("PAROLA PENTRU " + user),
                                                   QLineEdit::Password, {}, &ok);
        // An empty password counts as a cancelled dialog: both give nullopt.
        if (!ok || text.isEmpty()) return std::nullopt;
        return text.toStdString();
    };
    Build();
    FormShow();
}

Tlista_stat::~Tlista_stat() = default;

void Tlista_stat::Build() {
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setStyleSheet("font-weight: bold;");
    layout->addWidget(Label1);
    layout->addLayout(BuildFilters());

    auto* middle = new QHBoxLayout;
    list_p = new QTableWidget(0, 3, this);
    list_p->setHorizontalHeaderLabels({"COD", "LOC DE PLATA", "*"});
    list_p->verticalHeader()->hide();
    // A double click marks a place here, so it must not open a cell editor as well.
    list_p->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_p->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_p->setMinimumWidth(320);
    middle->addWidget(list_p);
    middle->addLayout(BuildChoices());
    layout->addLayout(middle);
    layout->addLayout(BuildButtons());
    ConnectControls();

    auto* conventions = new common::ui::FieldConventions(this);
    conventions->AddField(Edit3, [this] { Edit3Exit(); });
    conventions->AddField(Edit4, [this] { Edit4Exit(); });
    conventions->SetSaveButton(Button1);
    conventions->SetTabTarget(Button14);

    // The buttons are hidden and not left out, so their pointers and connections stay valid in
    // both modes.
    if (liquidation_) {
        for (QPushButton* b :
             {Button6, Button7, Button5, Button10, Button8, Button9, Button11, Button12}) {
            b->hide();
        }
    }
}

QGridLayout* Tlista_stat::BuildFilters() {
    auto* filters = new QGridLayout;
    Edit3 = new QLineEdit(this);
    Edit3->setFixedWidth(110);
    Label3 = new QLabel("TOATE LOCURILE DE PLATA", this);
    Edit4 = new QLineEdit(this);
    Edit4->setFixedWidth(110);
    filters->addWidget(new QLabel("LOC PLATA", this), 0, 0);
    filters->addWidget(Edit3, 0, 1);
    filters->addWidget(Label3, 0, 2);
    filters->addWidget(new QLabel("DATA VIRAMENTE", this), 1, 0);
    filters->addWidget(Edit4, 1, 1);
    filters->setColumnStretch(2, 1);
    return filters;
}

QVBoxLayout* Tlista_stat::BuildChoices() {
    auto* choices = new QVBoxLayout;
    // Options casts the checked id straight to PaymentChoice, so these captions must keep the
    // order of that enumeration.
    QGroupBox* group1 = common::ui::RadioBox(
        "TIP LISTARE ANGAJATI SALARII",
        {"TOTI  ANGAJATII", "ANGAJATI CU PLATA LA CASERIE", "ANGAJATI CU PLATA PE CARD"},
        RadioGroup1, this, this);
    RadioGroup1->button(0)->setChecked(true);
    QGroupBox* group2 = common::ui::RadioBox("TIP SORTARE LOCURI PLATA", {"ALFABETIC", "DUPA COD "},
                                             RadioGroup2, this, this);
    RadioGroup2->button(0)->setChecked(true);
    CheckBox1 = new QCheckBox("Salt de pagina la fiecare loc plata", this);
    CheckBox1->setChecked(true);
    // How "FLUTURASI" writes and hands over the slips.
    auto* group3 = new QGroupBox("FLUTURASI", this);
    auto* g3 = new QGridLayout(group3);
    CheckBox2 = new QCheckBox("PROTEJATI CU PAROLA (DATA NASTERII DIN CNP)", group3);
    CheckBox3 = new QCheckBox("TRIMITERE PE E-MAIL", group3);
    Edit5 = new QLineEdit(group3);
    Edit5->setPlaceholderText("folder");
    g3->addWidget(CheckBox2, 0, 0, 1, 2);
    g3->addWidget(CheckBox3, 1, 0, 1, 2);
    g3->addWidget(new QLabel("MESAJE IN FOLDER, NETRIMISE", group3), 2, 0);
    g3->addWidget(Edit5, 2, 1);
    choices->addWidget(group1);
    choices->addWidget(group2);
    choices->addWidget(CheckBox1);
    choices->addWidget(group3);
    // The month against the previous one, as their runs left them.
    ChartView = new QChartView(this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setFixedHeight(170);
    ChartView->setMinimumWidth(330);
    choices->addWidget(ChartView);
    choices->addStretch();
    return choices;
}

QGridLayout* Tlista_stat::BuildButtons() {
    auto* buttons = new QGridLayout;
    // The button is taken by reference to the pointer, so the call fills in the member itself.
    auto button = [&](QPushButton*& b, const char* text, int row, int column) {
        b = new QPushButton(text, this);
        common::ui::SetDialogButton(b);
        buttons->addWidget(b, row, column);
    };
    button(Button1, "STAT DE PLATA", 0, 0);
    button(Button2, "FOAIE DE CALCUL", 0, 1);
    button(Button3, "STAT SEMNATURI CASERIE", 0, 2);
    button(Button4, "FLUTURASI SALARII", 0, 3);
    button(Button5, "LISTA ERORI STAT", 1, 0);
    button(Button6, "CENTRALIZATOR STAT", 1, 1);
    button(Button7, "NOTA CONTABILA", 1, 2);
    button(Button8, "REPARTIZARE CHELTUIELI", 1, 3);
    button(Button9, "RECAPITULATIE", 2, 0);
    button(Button10, "CENTRALIZATOR RETINERI", 2, 1);
    button(Button11, "EXPORT DATE ", 2, 2);
    button(Button12, "TABEL VIRAMENTE PE CARD", 2, 3);
    button(Button13, "EXPORT CARD BANCA - BCR ", 3, 0);
    button(Button15, "FLUTURASI", 3, 1);
    button(Button14, "TERMINARE", 3, 3);
    return buttons;
}

void Tlista_stat::ConnectControls() {
    // These names tie three places together: ListingClick compares them to choose what to build,
    // and prints the built file whose path matches. A name that matches no built file prints
    // nothing.
    const std::pair<QPushButton*, std::string_view> listings[] = {
        {Button1, "STAT.LST"},   {Button2, "FOI.LST"},     {Button3, "SEMN.LST"},
        {Button4, "FLUT.LST"},   {Button5, "MESAJE.LST"},  {Button6, "CEN.LST"},
        {Button7, "NOTA.LST"},   {Button8, "REPCONT.LST"}, {Button9, "RECAP.LST"},
        {Button10, "CENRET.LST"}};
    for (const auto& [b, name] : listings) {
        // The lambda keeps its own string, as the table of names is local to this method.
        const std::string file(name);
        connect(b, &QPushButton::clicked, this, [this, file] { ListingClick(file); });
    }
    connect(Button11, &QPushButton::clicked, this, &Tlista_stat::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &Tlista_stat::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &Tlista_stat::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tlista_stat::Button14Click);
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
    connect(list_p, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { list_pDblClick(row); });
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int) { RadioGroup2Click(); });
}

// The order matters: month_closed_ must be known before Run, which uses it to decide whether
// anything is written, and the chart comes last because it reads the totals stored for the month.
void Tlista_stat::FormShow() {
    Label1->setText(FromStored("DATA DE LUCRU " + common::FormatDate(date_)));
    transfer_date_ = Today();
    SetStoredText(Edit4, common::FormatDate(transfer_date_));
    month_closed_ = common::ToldMonthClosed(ctx_.CompanyFolder, date_.month, op_);
    Run();
    FillPlaces();
    ShowMonthChart();
}

void Tlista_stat::ShowMonthChart() {
    const std::optional<MonthTotals> current =
        liquidation_ ? std::nullopt : StoredMonthTotals(ctx_.CompanyFolder, date_.month);
    ChartView->setVisible(current.has_value());
    if (!current) return;
    // January is shown without a comparison, as there is no earlier month number to look up.
    const std::optional<MonthTotals> previous =
        date_.month > 1 ? StoredMonthTotals(ctx_.CompanyFolder, date_.month - 1) : std::nullopt;
    const auto name = [this](int month) {
        return QString::fromStdString(
            common::StoredToUtf8(common::MonthNames.at(static_cast<std::size_t>(month - 1)).str()));
    };
    // setChart takes ownership of the new chart and releases the old one to the caller, so the old
    // one is deleted here, once the view no longer uses it.
    QChart* old = ChartView->chart();
    ChartView->setChart(MonthComparisonChart(previous, *current,
                                             date_.month > 1 ? name(date_.month - 1) : QString(),
                                             name(date_.month)));
    delete old;
}

// Calculates the month into month_ and, when the month is open, writes the run's files and the
// centralizers in one commit. False means RunPayroll gave no result; month_ is then empty. For a
// closed month the result is kept for the listings and nothing is committed.
bool Tlista_stat::Run() {
    op_.ShowWait("STAI CA ACUS AM TERMINAT", 0);
    month_ = RunPayroll(ctx_, op_, date_, liquidation_, !month_closed_, true);
    op_.CloseWait();
    if (!month_) return false;
    if (month_closed_) return true;
    try {
        // The run's own files wait in `pending` and are joined by the centralizers, so the two
        // change together or not at all. A liquidation has no centralizers here.
        std::vector<OutputFile> files = std::move(month_->pending);
        std::vector<std::filesystem::path> missing;
        if (!liquidation_) {
            const ListingOptions options = Options();
            const ListingContext lc(ctx_, *month_, options);
            CentralizerSet set = BuildCentralizerSet(lc, op_);
            for (OutputFile& f : set.files) files.push_back(std::move(f));
            missing = std::move(set.missing);
        }
        month_->run_files->Commit(files);
        month_->run_files.reset();
        // The old files are removed only after the commit, so a failed commit leaves them in
        // place. With an error_code, a file that is already gone raises nothing.
        for (const auto& path : missing) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } catch (...) {
        // The run's transaction ends with it: nothing of it was written.
        month_->run_files.reset();
        month_.reset();
        // month_ is emptied before the exception goes on, so a later click cannot list a run that
        // was not stored.
        throw;
    }
    return true;
}

// Rows follow the order of PaymentPlaceList, and list_pDblClick finds a place by that position, so
// the table has to be refilled whenever the list is sorted.
void Tlista_stat::FillPlaces() {
    list_p->setRowCount(0);
    int row = 0;
    for (const auto& place : ctx_.PaymentPlaceList) {
        list_p->insertRow(row);
        list_p->setItem(row, 0, new QTableWidgetItem(QString::number(place.code())));
        list_p->setItem(row, 1, new QTableWidgetItem(FromStored(place.name())));
        list_p->setItem(row, 2, new QTableWidgetItem(place.mark == '*' ? "*" : ""));
        ++row;
    }
    list_p->resizeColumnsToContents();
}

// Turns the window's choices into listing options. A filter of 5 gives places {5}; -2 with 3 and 7
// marked gives {3, 7} and sets `selection`; -1 leaves both untouched. `selection` tells "marked
// places, but none is marked" from "no filter", since the list is empty in both.
ListingOptions Tlista_stat::Options() const {
    ListingOptions o;
    if (place_filter_ == -2) {
        o.selection = true;
        for (const auto& place : ctx_.PaymentPlaceList) {
            if (place.mark == '*') o.places.push_back(place.code());
        }
    } else if (place_filter_ >= 0) {
        o.places.push_back(place_filter_);
    }
    // checkedId() is -1 when no button is checked; it is raised to 0, the first choice.
    o.payment = static_cast<PaymentChoice>(std::max(0, RadioGroup1->checkedId()));
    o.page_break = CheckBox1->isChecked();
    return o;
}

void Tlista_stat::Edit3Exit() {
    const std::int32_t code = ReadPlaceFilter(Edit3, ctx_.PaymentPlaceList, 10, this);
    place_filter_ = code;
    if (code == -1) {
        // Typing -2 goes back to the marked places without changing a mark. A code that is not in
        // the list leaves the label blank.
        Label3->setText("TOATE LOCURILE DE PLATA");
    } else if (code == -2) {
        Label3->setText("SELECTIE LOCURI DE PLATA");
    } else {
        const common::NomenEntry* place = ctx_.PaymentPlaceList.FindByCode(code);
        Label3->setText(FromStored(place ? place->name() : std::string()));
    }
}

void Tlista_stat::Edit4Exit() {
    // Parsing into a local date keeps the last valid one when the text is no date; the field is
    // then rewritten with it.
    common::CalendarDate date;
    if (common::ParseDate(date, StoredText(Edit4))) transfer_date_ = date;
    SetStoredText(Edit4, common::FormatDate(transfer_date_));
}

// Flips the mark of the place at that position: for row 2 the counter passes 0 and 1, and the
// third place changes. The filter switches to the marked places even when the click removed the
// last mark.
void Tlista_stat::list_pDblClick(int row) {
    int i = 0;
    for (auto& place : ctx_.PaymentPlaceList) {
        if (i++ != row) continue;
        place.mark = place.mark == '*' ? ' ' : '*';
    }
    place_filter_ = -2;
    // The text is padded to 10 characters, the same width Edit3Exit uses.
    SetStoredText(Edit3, "        -2");
    Label3->setText("SELECTIE LOCURI DE PLATA");
    FillPlaces();
}

void Tlista_stat::RadioGroup2Click() {
    // The context's own list is sorted in place. The marks belong to its entries and move with
    // them, so a selection survives the new order.
    ctx_.PaymentPlaceList.SortList(RadioGroup2->checkedId() == 1 ? 'C' : 'N');
    FillPlaces();
}

void Tlista_stat::Print(const std::filesystem::path& listing) {
    last_printed_ = listing;
    common::PrintListing(op_, listing);
}

// Builds the listing asked for from the kept run with the present options, writes it and prints
// it. Listings that are built together are all rewritten, though only the one asked for is
// printed.
void Tlista_stat::ListingClick(std::string_view listing) {
    if (!month_) return;
    const ListingOptions options = Options();
    const ListingContext lc(ctx_, *month_, options);
    std::vector<OutputFile> files;
    const std::string name(listing);
    if (name == "STAT.LST" || name == "FOI.LST" || name == "SEMN.LST") {
        op_.ShowWait("Asteptati generare stat", 0);
        files = PayrollListFiles(lc);
        op_.CloseWait();
    } else if (name == "FLUT.LST") {
        op_.ShowWait("Asteptati generare stat", 0);
        files.push_back(PaySlipsFile(lc));
        op_.CloseWait();
    } else if (name == "MESAJE.LST") {
        files.push_back(ErrorListFile(lc));
    } else if (name == "CENRET.LST") {
        files.push_back(DeductionsFile(lc));
    } else {
        // The remaining names belong to the centralizer set. Files the set reports as missing are
        // deleted, so an old listing does not stay behind as if it were current.
        CentralizerSet set = BuildCentralizerSet(lc, op_);
        files = std::move(set.files);
        for (const auto& path : set.missing) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    }
    WriteListings(files);
    const std::filesystem::path path = lc.File(name);
    // Printing goes by what was just built: if the listing asked for is not among the files,
    // nothing is printed.
    for (const OutputFile& f : files) {
        if (f.path == path) Print(path);
    }
}

void Tlista_stat::Button11Click() {
    if (RefuseAfterInterruptedRun(ctx_.CompanyFolder, date_.month, op_)) return;
    // The lines are computed afresh and not taken from month_, so the export does not need a
    // result from Run.
    const auto lines = ComputeExportLines(ctx_, date_);
    const std::size_t employees = WriteSalaryExport(ctx_.CompanyFolder, lines);
    op_.ShowMessage(
        std::string(kSalaryExportDoneMessage) + "\n" +
        common::WrittenFilesMessage(
            {{ctx_.CompanyFile(kSalaryExportFile), employees, "ANGAJAT", "ANGAJATI"},
             {ctx_.CompanyFile(kSalaryExportListing), employees, "ANGAJAT", "ANGAJATI"}}));
    Print(ctx_.CompanyFile(kSalaryExportListing));
}

void Tlista_stat::Button12Click() {
    if (RefuseAfterInterruptedRun(ctx_.CompanyFolder, date_.month, op_)) return;
    const auto lines = ComputeExportLines(ctx_, date_);
    WriteCardTable(ctx_.CompanyFolder, CardTableHeadingOf(ctx_, date_, CheckBox1->isChecked()),
                   lines, op_);
    Print(ctx_.CompanyFile(kCardTableListing));
}

void Tlista_stat::Button13Click() {
    if (RefuseAfterInterruptedRun(ctx_.CompanyFolder, date_.month, op_)) return;
    BankFileRequest request;
    request.folder = ctx_.CompanyFolder;
    request.layout_source = ctx_.CompanyFile(kBankCardTable);
    request.client_code = common::ReadBankClientCode(ctx_.CompanyFolder);
    request.transfer_date = transfer_date_;
    // The bank's files are written; the table is printed from its own button.
    const std::optional<CardTotals> totals =
        WriteBankCardFile(request, CardTableHeadingOf(ctx_, date_, CheckBox1->isChecked()),
                          ComputeExportLines(ctx_, date_), op_);
    if (!totals) return;  // told why; the old files stay
    // Each employee paid on card, then the two closing records of the total.
    const std::size_t records = totals->employees + 2;
    op_.ShowMessage(common::WrittenFilesMessage(
        {{ctx_.CompanyFile(kBankCardTable), records},
         {ctx_.CompanyFile(kBankCardCopy), records},
         {ctx_.CompanyFile(kCardTableListing), totals->employees, "ANGAJAT", "ANGAJATI"}}));
}

void Tlista_stat::Button14Click() {
    accept();
}

// Writes the pay slips of the selection as PDFs, mails them if asked, and reports it all in one
// message. Returns the folder, or an empty path when there is no run, the mail is not ready, the
// writing gives no result or there are no slips.
std::filesystem::path Tlista_stat::Button15Click() {
    if (!month_) return {};
    const std::filesystem::path folder =
        ctx_.CompanyFolder /
        ("FLUTURASI_" + common::TwoDigits(date_.month) + std::to_string(date_.year));
    // For March 2024 the folder is FLUTURASI_032024. Adding ".pdf" to its path puts the combined
    // file beside the folder and not inside it.
    PaySlipRequest request;
    request.folder = folder;
    // Every slip in one file to print, two A5 slips to an A4 sheet.
    request.combined = folder.string() + ".pdf";
    if (CheckBox2->isChecked()) request.protect = PasswordRule::kBirthDate;
    // The delivery's settings and password before any file is written.
    const std::filesystem::path outbox = Edit5->text().trimmed().toStdString();
    std::optional<MailRequest> mail;
    // A folder typed in Edit5 is enough to prepare the messages, even with the e-mail box
    // unchecked.
    if (CheckBox3->isChecked() || !outbox.empty()) {
        std::string error;
        mail = PrepareMail(outbox, ask_password, &error);
        if (!mail) {
            op_.ShowMessage(common::Utf8ToStored(error));
            return {};
        }
    }
    const std::optional<PaySlipRun> run = WriteMonthPaySlips(ctx_, op_, date_, Options(), request);
    if (!run) return {};
    // Only when nothing was written and nothing refused is the selection empty; if slips were
    // refused, the report below gives the reason for each.
    if (run->written.empty() && run->refused.empty()) {
        op_.ShowMessage("NU EXISTA FLUTURASI DE SCRIS PENTRU SELECTIA FACUTA");
        return {};
    }
    std::string text = "S-AU SCRIS " + std::to_string(run->written.size()) + " FLUTURASI PDF IN " +
                       common::Utf8ToStored(folder.string());
    if (!run->combined.empty()) {
        text += "\nTOTI PE FOI A4 (CATE DOI) IN " + common::Utf8ToStored(run->combined.string());
    }
    if (request.protect) text += "\n" + PasswordRuleText(*request.protect);
    for (const auto& [file, why] : run->refused) {
        text += "\nNESCRIS " + std::to_string(file.code) + " " + file.name + ": " + why;
    }
    if (mail) {
        std::string company = ctx_.CompanySettings.company_name;
        // A '$' in the stored company name is turned into a space before the name goes into the
        // messages.
        std::replace(company.begin(), company.end(), '$', ' ');
        // Delivery comes after the writing because it works from the files listed in the run.
        const MailReport report =
            DeliverPaySlips(*run, personnel::ReadEmailAddresses(ctx_.CompanyFolder), *mail,
                            common::StoredToUtf8(company),
                            common::TwoDigits(date_.month) + "." + std::to_string(date_.year));
        text += "\n" + common::Utf8ToStored(MailReportText(report));
    }
    op_.ShowMessage(text);
    return folder;
}

void Tlista_stat::done(int result) {
    // However the window closes: the month once more, or the liquidation listed.
    // Nothing of a closed month is written.
    if (!closed_ && !month_closed_) {
        // closed_ is set before the work starts, so a second call, or one after an exception, goes
        // straight to closing the dialog.
        closed_ = true;
        if (liquidation_) {
            CloseLiquidation(ctx_);
        } else {
            Run();
        }
    }
    QDialog::done(result);
}

}  // namespace payroll::ui
