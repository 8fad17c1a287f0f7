/*
 * Runs the import dialog: a path and a kind of data are chosen, the CSV is parsed and tried
 * without writing, and the grid shows either the changes or the errors. Choosing a file or a kind,
 * leaving the path field and the check button lead to Preview, which stores the parsed table, the
 * report and what was checked in members. OK then imports from those members and not from the
 * widgets, so it writes the rows that were checked. A failure on a company file drops the stored
 * result, and a new check is needed before OK works again.
 */
#include "transfer/ui/timport_fisier.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/grid_columns.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "common/ui/window_frame.h"

namespace transfer::ui {

namespace fs = std::filesystem;

using common::ui::FromStored;
using common::ui::SetGridText;

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

QString PathText(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Where the next file is looked for: the last one's folder in this run.
fs::path& LastFolder() {
    // Being static, the folder outlives each dialog. It is handed out by reference so that
    // Button3Click can assign to it.
    static fs::path folder;
    return folder;
}

common::GridDescription ChangeColumns() {
    // The order has to match kLineColumn, kCodeColumn and the other column constants through which
    // ShowChanges fills the cells.
    return {{{1, 5, "LINIA"},
             {1, 6, "MARCA"},
             {1, 32, "NUME SI PRENUME"},
             {1, 18, "CAMP"},
             {1, 28, "VALOARE VECHE"},
             {1, 28, "VALOARE NOUA"}}};
}

common::GridDescription ErrorColumns() {
    // The order has to match kLineColumn, kErrorColumnColumn and kErrorTextColumn, used by
    // ShowErrors.
    return {{{1, 5, "LINIA"}, {1, 18, "COLOANA"}, {1, 70, "EROARE"}}};
}

// The grid emptied to `columns` and `rows` data rows; a last column of text
// (the errors) reaches the edge.
void SetupPreview(QTableWidget* grid, common::GridDescription columns, std::size_t rows,
                  bool stretch_last = false) {
    common::ui::SetupGrid(grid, 1, columns);
    // Set on each call, because changes and errors share one grid widget: without it the stretched
    // column of an error list would stay when changes are shown next.
    grid->horizontalHeader()->setStretchLastSection(stretch_last);
    common::ui::SetGridDataRows(grid, static_cast<int>(rows));
}

// Numbers and dates are right-aligned, names and other texts are not.
bool IsFigure(std::string_view text) {
    // "12.05.2024" and "-3,50" pass; an empty text or "12 ORE" does not. Only the characters are
    // looked at, not whether they form a number.
    return !text.empty() && text.find_first_not_of("0123456789.,-") == std::string_view::npos;
}

}  // namespace

Timport_fisier::Timport_fisier(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op), kinds_(ImportKinds()) {
    setObjectName("Timport_fisier");
    common::ui::SetWindowCaption(this, "IMPORT DIN FISIER");
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    const int month = ctx_.WorkingDate.month;
    // A month outside 1 to 12 gives an empty name instead of an index outside the array; month 3
    // reads entry 2.
    const std::string month_name =
        month >= 1 && month <= 12 ? common::MonthNames[static_cast<std::size_t>(month - 1)].str()
                                  : "";
    Label1->setText(QString("SE IMPORTA IN LUNA %1 %2")
                        .arg(FromStored(month_name).trimmed().toUpper())
                        .arg(ctx_.WorkingDate.year));
    layout->addWidget(Label1);

    auto* file_row = new QHBoxLayout;
    file_row->addWidget(new QLabel("FISIER", this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(420);
    file_row->addWidget(Edit1, 1);
    Button3 = new QPushButton("ALEGERE FISIER", this);
    Button3->setObjectName("Button3");
    common::ui::SetDialogButton(Button3);
    file_row->addWidget(Button3);
    layout->addLayout(file_row);

    std::vector<QString> items;
    // The buttons follow the order of kinds_, so one index serves both. ChosenKind and
    // Button3Click rely on that.
    for (const std::string& k : kinds_)
        items.push_back(QString::fromStdString(common::UpperStored(k)));
    RadioGroup1 = new common::ui::RadioGroup("TIP DATE", items, 4, this);
    RadioGroup1->setObjectName("RadioGroup1");
    layout->addWidget(RadioGroup1);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    layout->addWidget(Label2);

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setFont(bold);
    Label3->setWordWrap(true);
    layout->addWidget(Label3);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setMinimumHeight(260);
    layout->addWidget(StringGrid1, 1);

    Button4 = new QPushButton("VERIFICARE", this);
    Button1 = new QPushButton("OK", this);
    Button2 = new QPushButton("RENUNTARE", this);
    Button4->setObjectName("Button4");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    layout->addLayout(common::ui::DialogButtonRow({Button4}, {Button1, Button2}));

    connect(Button3, &QPushButton::clicked, this, &Timport_fisier::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Timport_fisier::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &Timport_fisier::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Timport_fisier::Button2Click);
    connect(RadioGroup1, &common::ui::RadioGroup::Clicked, this, &Timport_fisier::RadioGroup1Click);

    // A path being typed is not the one checked: OK waits for its check.
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        checked_ = false;
        Button1->setEnabled(false);
    });

    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->SetSaveButton(Button1);
    conventions_->SetEscapeTarget(Button2);

    // Comes after the widgets are built, since it fills the grid and Label3 and turns OK off until
    // a check succeeds.
    ShowNothing("ALEGETI FISIERUL SI TIPUL DATELOR");
    resize(std::max(900, sizeHint().width()), 560);
    Edit1->setFocus();
}

Timport_fisier::~Timport_fisier() = default;

std::optional<ImportKind> Timport_fisier::ChosenKind() const {
    const int index = RadioGroup1->ItemIndex();
    // With no button chosen the index is out of range and the result is nullopt, which makes
    // Preview ask for the kind.
    if (index < 0 || index >= static_cast<int>(kinds_.size())) return std::nullopt;
    return ImportKindByName(kinds_[static_cast<std::size_t>(index)]);
}

fs::path Timport_fisier::FilePath() const {
    // encodeName reverses the decodeName of PathText, so a chosen path comes back as the same file
    // name. Spaces around it are dropped, and a blank field gives an empty path, which Preview and
    // Button3Click test for.
    return fs::path(QFile::encodeName(Edit1->text().trimmed()).toStdString());
}

void Timport_fisier::Button3Click() {
    std::string initial = FilePath().string();
    if (initial.empty()) {
        // The last folder of this run, else the installation's import folder, else the company's.
        const fs::path samples = common::InstallationRoot() / "IMPORT";
        initial = !LastFolder().empty()       ? LastFolder().string()
                  : fs::is_directory(samples) ? samples.string()
                                              : ctx_.CompanyFolder.string();
    }
    const std::string chosen = op_.ChooseFile(initial, "csv");
    // An empty answer, or the starting path handed back, counts as no choice: the field and the
    // last check stay as they are.
    if (chosen.empty() || chosen == initial) return;
    const fs::path file(chosen);
    Edit1->setText(PathText(file));
    LastFolder() = file.parent_path();
    // A file named after its kind (pontaj.csv) chooses it.
    const std::string stem = Lower(file.stem().string());
    // The stem has lost its folder and extension and is in lower case, so PONTAJ.CSV is looked up
    // as "pontaj". A name that matches no kind leaves the radio group alone and goes on to the
    // plain Preview below.
    const auto it = std::find(kinds_.begin(), kinds_.end(), stem);
    if (it != kinds_.end()) {
        RadioGroup1->SetItemIndex(static_cast<int>(it - kinds_.begin()));
        RadioGroup1Click(RadioGroup1->ItemIndex());
        // RadioGroup1Click has already run Preview, so falling through would check the file a
        // second time.
        return;
    }
    Preview();
}

void Timport_fisier::Edit1Exit() {
    // Leaving the field for the kinds or a button checks a file once.
    if (!checked_ || FilePath() != checked_file_) Preview();
}

void Timport_fisier::RadioGroup1Click(int) {
    const auto kind = ChosenKind();
    if (kind) {
        std::string columns;
        for (const std::string& c : ImportColumns(*kind))
            columns += (columns.empty() ? "" : ", ") + c;
        Label2->setText(QString::fromStdString("COLOANE: " + columns));
    } else {
        Label2->clear();
    }
    Preview();
}

void Timport_fisier::Button4Click() {
    Preview();
}

void Timport_fisier::Preview() {
    // The old result is dropped before any early return, so a check that stops halfway cannot
    // leave an earlier one for OK to write.
    checked_ = false;
    report_ = {};
    Button1->setEnabled(false);
    const fs::path file = FilePath();
    const auto kind = ChosenKind();
    if (file.empty() || !kind) {
        ShowNothing(file.empty() ? "ALEGETI FISIERUL DE IMPORTAT"
                                 : "ALEGETI TIPUL DATELOR DIN FISIER");
        return;
    }
    // The table is kept in a member because Button1Click imports these same rows: the file is not
    // read again between the check and the write.
    table_ = ReadCsvFile(file);
    try {
        // The true makes this a trial run that fills the report without writing; Button1Click
        // passes false for the real one.
        report_ = ImportTable(ctx_, ctx_.WorkingDate, *kind, table_, true, &op_);
    } catch (const common::FileError& e) {
        FileFailed(e);
        return;
    }
    // Set even when the report holds errors: it means the check ran to its end, so Edit1Exit need
    // not repeat it. Button1Click looks at the errors separately.
    checked_ = true;
    checked_file_ = file;
    checked_kind_ = *kind;
    // The index is stored beside the kind because the closing message needs it to find the name in
    // kinds_.
    checked_index_ = RadioGroup1->ItemIndex();
    if (!report_.errors.empty()) {
        ShowErrors();
    } else {
        ShowChanges();
    }
}

void Timport_fisier::ShowNothing(const QString& why) {
    SetupPreview(StringGrid1, ChangeColumns(), 1);
    Label3->setStyleSheet({});
    Label3->setText(why);
    Button1->setEnabled(false);
}

void Timport_fisier::ShowChanges() {
    // The row count must cover both lists filled in below: 5 changes and 2 skipped rows need 7.
    SetupPreview(StringGrid1, ChangeColumns(), report_.changes.size() + report_.skipped.size());
    // The rows left out (employees the company has already) after the changes.
    std::vector<const ImportChange*> shown;
    // The pointers refer into report_, which must not be changed until the grid is filled.
    for (const ImportChange& c : report_.changes) shown.push_back(&c);
    for (const ImportChange& c : report_.skipped) shown.push_back(&c);
    int row = 0;
    for (const ImportChange* change : shown) {
        const ImportChange& c = *change;
        ++row;
        SetGridText(StringGrid1, row, 0, std::to_string(row));
        SetGridText(StringGrid1, row, kLineColumn, std::to_string(c.line));
        SetGridText(StringGrid1, row, kCodeColumn, std::to_string(c.code));
        SetGridText(StringGrid1, row, kNameColumn, c.name);
        SetGridText(StringGrid1, row, kFieldColumn, c.column);
        SetGridText(StringGrid1, row, kBeforeColumn, c.before);
        SetGridText(StringGrid1, row, kAfterColumn, c.after);
        for (int column : {kLineColumn, kCodeColumn, kBeforeColumn, kAfterColumn}) {
            if (IsFigure(common::ui::GridText(StringGrid1, row, column))) {
                // The grid helpers count data rows from 1 while item counts from 0, so row 1 is
                // item row 0.
                StringGrid1->item(row - 1, column)
                    ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    Label3->setStyleSheet({});
    const std::size_t rows = table_.rows.size();
    // A file with only its header gets this far without errors, but leaves OK off as there is
    // nothing to import.
    if (rows == 0) {
        Label3->setText("FISIERUL NU ARE NICIO LINIE DE DATE");
        Button1->setEnabled(false);
        return;
    }
    std::string text = CountOf(rows, "LINIE", "LINII") + " VERIFICATE, FARA ERORI: ";
    text += report_.changes.empty() ? std::string("NU SE SCHIMBA NICIO VALOARE.")
                                    : CountOf(report_.changes.size(), "MODIFICARE", "MODIFICARI") +
                                          ". OK LE SCRIE, RENUNTARE NU SCHIMBA NIMIC.";
    if (!report_.skipped.empty()) {
        text += " " + CountOf(report_.skipped.size(), "LINIE", "LINII") +
                " CU ANGAJATI DEJA IN SOCIETATE NU SE IMPORTA.";
    }
    Label3->setText(QString::fromStdString(text));
    // Checked rows without errors are enough, even when none of them changes a value.
    Button1->setEnabled(true);
}

void Timport_fisier::ShowErrors() {
    SetupPreview(StringGrid1, ErrorColumns(), report_.errors.size(), true);
    int row = 0;
    for (const ImportError& e : report_.errors) {
        ++row;
        SetGridText(StringGrid1, row, 0, std::to_string(row));
        // An error tied to no line of the file has a line of 0 and gets a blank cell.
        SetGridText(StringGrid1, row, kLineColumn, e.line > 0 ? std::to_string(e.line) : "");
        SetGridText(StringGrid1, row, kErrorColumnColumn, e.column);
        SetGridText(StringGrid1, row, kErrorTextColumn, e.text);
        StringGrid1->item(row - 1, kLineColumn)
            ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The red stays on the label until ShowChanges or ShowNothing clears the style sheet.
    Label3->setStyleSheet("color: #b00000;");
    Label3->setText(QString::fromStdString(
        CountOf(report_.errors.size(), "EROARE", "ERORI") +
        " IN FISIER: NU SE POATE IMPORTA NIMIC. CORECTATI FISIERUL SI APASATI VERIFICARE."));
    Button1->setEnabled(false);
}

void Timport_fisier::FileFailed(const common::FileError& error) {
    // Reached from both the check and the write. The stored result goes first and the grid is
    // emptied before the message opens, so no outdated rows stand behind it and OK is off.
    checked_ = false;
    report_ = {};
    ShowNothing("EROARE LA UN FISIER AL SOCIETATII: DUPA CE O INLATURATI, APASATI VERIFICARE");
    op_.ShowMessage(error.what());
}

void Timport_fisier::Button1Click() {
    // Only what a check found clean is written, as the kind it was checked as.
    if (!checked_ || !report_.errors.empty() || !Button1->isEnabled()) return;
    // A closed month ends the attempt before anything is written; the dialog stays open with its
    // check still standing.
    if (common::ToldMonthClosed(ctx_.CompanyFolder, ctx_.WorkingDate.month, op_)) return;
    try {
        // The import is worked out again from the checked rows, and its report replaces that of
        // the check, so the counts in the messages below are those of this run.
        report_ = ImportTable(ctx_, ctx_.WorkingDate, checked_kind_, table_, false, &op_);
    } catch (const common::FileError& e) {
        // Nothing of the import is written (its message says so).
        FileFailed(e);
        return;
    }
    if (!report_.written) {
        // The company changed since the check (another window, another clerk):
        // the import is all or nothing, so nothing is written.
        ShowErrors();
        op_.ShowMessage("NU S-A MODIFICAT NIMIC: " +
                        CountOf(report_.errors.size(), "EROARE", "ERORI") + " LA IMPORT");
        return;
    }
    // Taken from the index stored by the check, so the message names the kind that was written.
    const std::string kind = common::UpperStored(kinds_[static_cast<std::size_t>(checked_index_)]);
    std::string skipped;
    if (!report_.skipped.empty()) {
        skipped = ", " + CountOf(report_.skipped.size(), "LINIE", "LINII") +
                  " CU ANGAJATI DEJA IN SOCIETATE NEIMPORTATE";
    }
    op_.ShowMessage(
        "IMPORT " + kind +
        " TERMINAT: " + CountOf(report_.changes.size(), "MODIFICARE SCRISA", "MODIFICARI SCRISE") +
        " DIN " + CountOf(table_.rows.size(), "LINIE", "LINII") + " ALE FISIERULUI" + skipped);
    // Reached only after a written import. The failures above return with the dialog still open,
    // so the user can correct the cause and check again.
    accept();
}

void Timport_fisier::Button2Click() {
    // Nothing has to be undone here: the checks write nothing, and a written import has already
    // closed the dialog through accept.
    reject();
}

}  // namespace transfer::ui
