/*
 * Shows a dialog that collects a year, a last month, an employee and a payment place, and turns
 * them into requests for WriteYearFile. The exit handlers of the fields move typed text into the
 * members. Request then builds the request from those members, and Write prints the resulting
 * listing, while Button2Click makes the export file with its copy and closes the window. Employee
 * and place go through the same steps: Typed or Lookup gives a code, Chosen normalises it, and
 * ShowEmployee or ShowPlace stores and displays it.
 */
#include "fiscal/ui/tfisa_2007.h"

#include <QEvent>
#include <QFormLayout>
#include <optional>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/program_settings.h"
#include "common/report_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/tshelp.h"
#include "common/ui/window_frame.h"
#include "common/written_files.h"
#include "company/ui/module_registry.h"

namespace fiscal::ui {

namespace {
// The month field keeps what was last typed while the program runs; before
// that it is the working month (a sheet of no month would be empty).
std::optional<int>& LastMonth() {
    static std::optional<int> month;
    return month;
}
QString Shown(const std::string& stored) {
    return QString::fromStdString(common::StoredToUtf8(stored));
}
}  // namespace

Tfisa_2007::Tfisa_2007(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      op_(op),
      year_(ctx.WorkingYear),
      month_(LastMonth().value_or(ctx.WorkingMonth)) {
    common::ui::SetWindowCaption(this, "FISE FISCALE");
    auto* form = new QFormLayout(this);
    Edit1 = new QLineEdit(QString::number(year_), this);
    Edit2 = new QLineEdit(QString::number(month_), this);
    Edit3 = new QLineEdit("-1", this);
    Edit4 = new QLineEdit("TOTI ANGAJATII", this);
    Edit5 = new QLineEdit("-1", this);
    Edit6 = new QLineEdit("TOATE LOCURILE", this);
    // The two names are only derived from the codes in Edit3 and Edit5, so they cannot be typed;
    // the event filter turns a double click on them into the lookup.
    Edit4->setReadOnly(true);
    Edit6->setReadOnly(true);
    Edit4->installEventFilter(this);
    Edit6->installEventFilter(this);
    Edit4->setToolTip("Dublu clic: alegerea angajatilor din lista");
    Edit6->setToolTip("Dublu clic: alegerea locurilor de plata din lista");
    run_modal = [](QDialog& d) { return company::ui::RunModal(d); };
    CheckBox1 = new QCheckBox(
        "BRUTUL AFISAT IN FISA ESTE SUMA IMPOZABILA( fara cas,somaj si sanatate)", this);
    Button1 = new QPushButton("EXECUTA", this);
    Button2 = new QPushButton("SALVEAZA FISIER", this);
    DriveComboBox1 = new QLineEdit(this);
    DriveComboBox1->setPlaceholderText("A:  sau directorul copiei");
    Label2 = new QLabel(QString::fromStdString(OutputFileName(year_)), this);
    Button3 = new QPushButton("LISTARE FISA", this);
    Button5 = new QPushButton("BORDEROU", this);
    Button6 = new QPushButton("TOTAL LUNAR", this);
    Button4 = new QPushButton("TERMINARE", this);
    form->addRow("An de lucru", Edit1);
    form->addRow("Luna lucru", Edit2);
    form->addRow("MARCA ANGAJAT", Edit3);
    form->addRow("NUME ANGAJAT", Edit4);
    form->addRow("LOC DE PLATA", Edit5);
    form->addRow("", Edit6);
    form->addRow(CheckBox1);
    form->addRow(Button1);
    form->addRow(Button2, DriveComboBox1);
    form->addRow(Label2);
    for (QPushButton* b : {Button3, Button5, Button6, Button4}) form->addRow(b);
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6, Button4}) {
        common::ui::SetDialogButton(b);  // Enter in a field never presses one
    }
    auto* fields = new common::ui::FieldConventions(this);
    fields->AddField(Edit1, [this] { Edit1Exit(); });
    fields->AddField(Edit2, [this] { Edit2Exit(); });
    fields->AddField(Edit3, [this] { Edit3Exit(); });
    fields->AddField(Edit5, [this] { Edit5Exit(); });
    fields->SetSaveButton(Button3);
    fields->SetEscapeTarget(Button4);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    // Indexed once at opening, so that a listing can be asked for before the month field was ever
    // left.
    links_ = IndexYearMonths(ctx_, month_);
}

void Tfisa_2007::Edit1Exit() {
    year_ = common::TextToInt(Edit1->text().toStdString());
    Label2->setText(QString::fromStdString(OutputFileName(year_)));
}

void Tfisa_2007::Edit2Exit() {
    LastMonth() = common::TextToInt(Edit2->text().toStdString());
    links_ = IndexYearMonths(ctx_, month_);
}

namespace {
// The answer of a field or of the lookup: a code the list holds, -1 all or -2
// the marked ones; any other code means all.
std::int32_t Chosen(const common::lnom_ob& list, std::int32_t code,
                    const common::NomenEntry*& entry) {
    // Only codes from 0 up are searched, so entry is null for -1, for -2 and for an unknown code;
    // the callers pick the text they show by that null.
    entry = code >= 0 ? list.FindByCode(code) : nullptr;
    // With no entry 57 in the list, 57 gives -1, and so does -3, while -2 passes through
    // unchanged.
    if ((code >= 0 && !entry) || code < -2) return -1;
    return code;
}
}  // namespace

// The value returned by run_modal is not used: the answer is the window's result_code(), which the
// callers still pass through Chosen.
std::int32_t Tfisa_2007::Lookup(common::lnom_ob& list, std::string_view text) {
    common::ui::Tshelp help(list, text, this);
    run_modal(help);
    return help.result_code();
}

// The first character that is not a space decides: "  POP" opens the lookup on "POP", while "12"
// is taken as code 12 without opening any window. The test against A to Z comes after UpperStored.
std::int32_t Tfisa_2007::Typed(QLineEdit* field, common::lnom_ob& list) {
    const std::string text = common::UpperStored(common::ui::StoredText(field));
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos && text[first] >= 'A' && text[first] <= 'Z') {
        return Lookup(list, text.substr(first));
    }
    return common::TextToInt(text);
}

// Stores the normalised code and rewrites both fields from it, so that what is shown and what
// Request sends agree: an unknown code typed in Edit3 turns into -1 and "TOTI ANGAJATII".
void Tfisa_2007::ShowEmployee(std::int32_t code) {
    const common::NomenEntry* e = nullptr;
    employee_ = Chosen(ctx_.EmployeeList, code, e);
    Edit3->setText(QString::number(employee_));
    Edit4->setText(e ? Shown(e->name()) : employee_ == -2 ? "SELECTIE MULTIPLA" : "TOTI ANGAJATII");
}

void Tfisa_2007::ShowPlace(std::int32_t code) {
    const common::NomenEntry* p = nullptr;
    place_ = Chosen(ctx_.PaymentPlaceList, code, p);
    Edit5->setText(QString::number(place_));
    Edit6->setText(p ? Shown(p->name()) : place_ == -2 ? "LISTA LOCURILE" : "TOATE LOCURILE");
}

void Tfisa_2007::Edit3Exit() {
    ShowEmployee(Typed(Edit3, ctx_.EmployeeList));
}
void Tfisa_2007::Edit5Exit() {
    ShowPlace(Typed(Edit5, ctx_.PaymentPlaceList));
}
void Tfisa_2007::Edit4DblClick() {
    ShowEmployee(Lookup(ctx_.EmployeeList, "{#ANGAJATI"));
}
void Tfisa_2007::Edit6DblClick() {
    ShowPlace(Lookup(ctx_.PaymentPlaceList, "{#LOCURI DE PLATA"));
}

// Returning true ends the event here; otherwise the line edit would also handle the double click
// and select a word of the name.
bool Tfisa_2007::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Edit4 || watched == Edit6)) {
        watched == Edit4 ? Edit4DblClick() : Edit6DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfisa_2007::Button1Click() {
    // The program needs nothing from us but the company's folder to work in;
    // the export is saved afterwards.
    common::StartSettingProgram(op_, common::kFiscalSheetProgramSetting, {}, ctx_.CompanyFolder);
    // With Button1 hidden the program cannot be started a second time from this window.
    Button1->hide();
    Button2->show();
    DriveComboBox1->show();
    Label2->show();
}

// Year, month, employee and place come from the members, not from the text of the fields, so a
// typed value counts only after its exit handler has run. The check box alone is read directly.
FiscalSheetRequest Tfisa_2007::Request(SheetMode mode) const {
    FiscalSheetRequest r;
    r.year = year_;
    r.to_month = month_;
    r.mode = mode;
    r.employee = employee_;
    r.place = place_;
    r.taxable_gross = CheckBox1->isChecked();
    return r;
}

void Tfisa_2007::Write(SheetMode mode) {
    try {
        // When this throws, the assignment does not happen and LastOutput() still gives the result
        // of the run before.
        last_ = WriteYearFile(ctx_, op_, Request(mode), links_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    if (last_.written) common::PrintListing(op_, last_.file);
}

void Tfisa_2007::Button2Click() {
    // The export is made for all the employees. The selection is reset before Request reads it,
    // and the fields are changed with it so that they show what is exported; the payment place
    // stays as chosen.
    employee_ = -1;
    Edit3->setText("-1");
    Edit4->setText("TOTI ANGAJATII");
    FiscalSheetRequest r = Request(SheetMode::kExport);
    // A drive text ("A:", "C:\FISE") maps into the installation as every DOS
    // path does; empty is the installation's root, as a bare drive would be.
    const std::string folder = DriveComboBox1->text().trimmed().toStdString();
    // An empty text, "A:" and "C:\FISE" count as DOS paths, and so does any text with a backslash;
    // "/home/fise" has neither sign and is used as it stands.
    const bool dos = folder.empty() || (folder.size() >= 2 && folder[1] == ':') ||
                     folder.find('\\') != std::string::npos;
    r.copy_folder =
        dos ? common::FindExisting(common::MapDosPath(folder)) : std::filesystem::path(folder);
    try {
        last_ = WriteYearFile(ctx_, op_, r, links_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    // Without a written file or without its copy the window stays open and no success is
    // announced, so the operator can change the folder and save again.
    if (!last_.written || last_.copy.empty()) return;
    const auto sheets = static_cast<std::size_t>(last_.employees);
    // The copy holds the same sheets as the file, so one count serves both lines of the message.
    op_.ShowMessage(common::WrittenFilesMessage(
        {{last_.file, sheets, "FISA", "FISE"}, {last_.copy, sheets, "FISA", "FISE"}}));
    accept();
}

}  // namespace fiscal::ui
