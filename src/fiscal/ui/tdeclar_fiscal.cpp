/*
 * Runs the chosen declaration for the working month, then offers its listings, a copy of its files
 * to a folder, and the closing of the month. The dialog moves between two states: results hidden,
 * after opening or choosing a declaration, and results shown, after a run that got through.
 * Declaration 112 is written in process, while the fund declarations go through an outside program
 * and then a conversion. Saving works out the file set afresh from the selected item and the
 * checkbox value remembered at the run, so the save panel must stay hidden until a run succeeds.
 */
#include "fiscal/ui/tdeclar_fiscal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/report_file.h"
#include "common/written_files.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/declaration_summary.h"
#include "fiscal/filing_copy.h"
#include "fiscal/fund_declarations.h"
#include "fiscal/monthly_declaration.h"
#include "fiscal/validation_tool.h"

namespace fiscal::ui {

namespace {

// Settings and paths are held in the stored code page, so they pass through UTF-8 before Qt can
// show them.
QString Text(std::string_view stored) {
    return QString::fromStdString(common::StoredToUtf8(stored));
}

// "Nr.salvari": a text without a number is one copy.
int CopiesOf(const QString& typed) {
    // The digit test comes first, so "abc" or an empty field gives 1. A typed 0 still counts as a
    // number and leads to no copies at all.
    const std::string text = typed.toStdString();
    if (text.find_first_of("0123456789") == std::string::npos) return 1;
    return common::TextToInt(text);
}

}  // namespace

// Builds every widget once and wires it; later steps only show, hide or retitle them. Qt parents
// own the widgets, so nothing is deleted by hand.
Tdeclar_fiscal::Tdeclar_fiscal(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setWindowTitle("Listare si generare dischete declaratii");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    RadioGroup1 = new QGroupBox("Declaratii ", this);
    auto* radios = new QVBoxLayout(RadioGroup1);
    const char* captions[] = {"&CAS", "&Sanatate (6.5% si 7%)", "soma&J", "", "DECLARATIE 112"};
    // The position in this list is the item number that Item() returns and Button3Click compares,
    // so the blank caption holds its place. Sharing one parent makes the buttons mutually
    // exclusive.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = new QRadioButton(captions[i], RadioGroup1);
        radios->addWidget(items[i]);
    }
    top->addWidget(RadioGroup1);
    auto* actions = new QVBoxLayout;
    Button3 = new QPushButton("EXECUTA DECLARATIE", this);
    Button4 = new QPushButton("TERMINARE", this);
    actions->addWidget(Button3);
    actions->addWidget(Button4);
    Button11 = new QPushButton("INCHIDE LUNA", this);
    actions->addWidget(Button11);
    actions->addStretch();
    top->addLayout(actions);
    layout->addLayout(top);

    CheckBox1 = new QCheckBox("STRUCTURA NOUA SOMAJ - FOLOSITA DE LA LUNA 8.2010", this);
    // The working date only presets the box; the user may change it, and the run goes by its state
    // at that moment.
    CheckBox1->setChecked(NewUnemploymentStructure(ctx.WorkingDate));
    layout->addWidget(CheckBox1);
    tool = ReadValidationTool(ctx.CompanyFolder);
    CheckBox2 = new QCheckBox(Text(tool), this);
    layout->addWidget(CheckBox2);

    auto* listings = new QHBoxLayout;
    Button5 = new QPushButton("SALVEAZA DISCHETA", this);
    Button6 = new QPushButton(this);
    Button7 = new QPushButton(this);
    Button8 = new QPushButton(this);
    Button9 = new QPushButton(this);
    Button10 = new QPushButton(this);
    listings->addWidget(Button5);
    // These buttons have no caption yet. A run gives each one a listing's file name, and the click
    // handler reads it back, so one connection serves whatever listing the button holds.
    for (QPushButton* b : Listings()) {
        listings->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { ListingClick(b); });
    }
    layout->addLayout(listings);

    panel1 = new QGroupBox("SALVARE", this);
    auto* save = new QFormLayout(panel1);
    Edit1 = new QLineEdit(panel1);
    Edit2 = new QLineEdit("1", panel1);
    Label5 = new QLabel(panel1);
    Button1 = new QPushButton("SALVARE", panel1);
    save->addRow("Director:", Edit1);
    save->addRow("Nr.salvari:", Edit2);
    save->addRow("Salveaza in", Label5);
    save->addRow(Button1);
    layout->addWidget(panel1);

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    for (QRadioButton* item : items) {
        // The clicked signal fires for the user's choice but not for setChecked, so selecting the
        // default in FormShow does not come through here.
        connect(item, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    }
    // Must stay last, since it selects an item and hides widgets that have to exist by now.
    FormShow();
}

// Falls back to the pension item when no button is checked, so callers always get a usable number.
int Tdeclar_fiscal::Item() const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked()) return static_cast<int>(i);
    }
    return kPensionItem;
}

// Captions are cleared as well as hidden, because a caption is the file name that ListingClick
// prints and must not outlive its run.
void Tdeclar_fiscal::HideResults() {
    Button5->hide();
    for (QPushButton* b : Listings()) {
        b->setText({});
        b->hide();
    }
    panel1->hide();
    Button11->hide();
}

void Tdeclar_fiscal::FormShow() {
    items[kPensionItem]->setChecked(true);
    HideResults();
}

// Another declaration makes the shown results stale. Hiding the save panel also keeps Item(), read
// again when saving, equal to the item that was run.
void Tdeclar_fiscal::RadioGroup1Click() {
    HideResults();
}

// Old results go first, so each early return below leaves the dialog with no save panel and no
// month closing. An item with no program of its own goes straight to the panel.
void Tdeclar_fiscal::Button3Click() {
    HideResults();
    const int item = Item();
    const FundDeclaration kind = FundDeclarationOf(item, CheckBox1->isChecked());
    auto show_listings = [&] {
        const auto buttons = Listings();
        // Listing i belongs to button i. An empty name leaves its button hidden, so with names
        // only at 0 and 2 the second button stays out of sight.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (kind.listings[i].empty()) continue;
            buttons[i]->setText(QString::fromStdString(kind.listings[i]));
            buttons[i]->show();
        }
    };
    if (item == kMonthlyDeclarationItem) {
        // The empty folder means the company folder, which is why the annexes are named through
        // CompanyFile in the message below.
        const auto path = WriteDeclarationFile(ctx_, op_, ctx_.WorkingDate, {});
        if (!path) return;  // told; nothing after a failure
        // The counts are taken from the file just written, so the message tells what it really
        // holds.
        const DeclarationSummary summary = SummarizeDeclaration(common::ReadWholeFile(*path));
        op_.ShowMessage(common::WrittenFilesMessage(
            {{*path, summary.persons, "ASIGURAT", "ASIGURATI"},
             {ctx_.CompanyFile(kEmployerAnnexName), 1, "ANGAJATOR", "ANGAJATORI"},
             {ctx_.CompanyFile(kPersonAnnexName), summary.persons_on_leave,
              "ASIGURAT CU CONCEDIU MEDICAL", "ASIGURATI CU CONCEDIU MEDICAL"}}));
        StartValidationTool(op_, tool, *path);
        show_listings();
    } else if (kind.program) {
        // A program that did not start, or a wait cancelled, stops the run: the
        // save panel would otherwise offer the files of an earlier month.
        if (!RunDeclarationProgram(op_, kind, DeclarationParameterNow(ctx_.WorkingDate),
                                   ctx_.CompanyFolder))
            return;
        // Shown before the conversion, so the listings can still be printed if that step fails,
        // though saving is then not offered.
        show_listings();
        if (!RunConversionProgram(op_, kind, common::CommonFolder(), ctx_.CompanyFolder)) return;
    }
    // Remembered because ticking the box later does not hide the panel; saving must use the
    // structure that was run.
    new_unemployment_ = CheckBox1->isChecked();
    Edit2->setText("1");
    panel1->show();
    Button11->show();
}

void Tdeclar_fiscal::Button11Click() {
    const int month = ctx_.WorkingDate.month;
    const int year = ctx_.WorkingDate.year;
    const std::string text = common::TwoDigits(month) + "/" + std::to_string(year);
    // A month already closed is only reported, with who closed it and when, and is not closed
    // again.
    if (const auto closed = common::FindClosedMonth(ctx_.CompanyFolder, month)) {
        op_.ShowMessage("LUNA " + text + " ESTE DEJA INCHISA DE " +
                        common::Utf8ToStored(closed->by) + " LA " + closed->at);
        return;
    }
    if (!op_.Confirm("INCHIDETI LUNA " + text +
                     "? DUPA INCHIDERE NU SE MAI POATE MODIFICA NIMIC IN LUNA (SE POT LISTA "
                     "STATELE, FLUTURASII SI DECLARATIA); O POATE REDESCHIDE DOAR UN "
                     "ADMINISTRATOR.")) {
        return;
    }
    // The success message comes only after CloseMonth returns; a file error is shown instead and
    // ends the step.
    try {
        common::CloseMonth(ctx_.CompanyFolder, month, year);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    op_.ShowMessage("LUNA " + text + " A FOST INCHISA");
}

void Tdeclar_fiscal::ListingClick(QPushButton* button) {
    common::PrintListing(op_, ctx_.CompanyFile(button->text().toStdString()));
}

void Tdeclar_fiscal::Edit1Change() {
    // Shows the folder trimmed just as Button1Click will use it.
    Label5->setText(Edit1->text().trimmed());
}

void Tdeclar_fiscal::Button1Click() {
    const std::string folder = Edit1->text().trimmed().toStdString();
    if (folder.empty()) {
        op_.ShowMessage("Completati folderul in care se salveaza declaratia");
        return;
    }
    std::vector<FilingFile> files;
    // The list is settled before the first prompt, so a declaration error ends the save with
    // nothing copied.
    try {
        files = FilingFilesOf(Item(), new_unemployment_, common::CommonFolder(), ctx_.CompanyFolder,
                              ctx_.CompanySettings, ctx_.WorkingDate);
    } catch (const DeclarationError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    if (files.empty()) {
        op_.ShowMessage("Pentru aceasta declaratie nu sunt fisiere de salvat");
        return;
    }
    const int copies = CopiesOf(Edit2->text());
    // Each copy is confirmed by number and goes to the same folder. With 3 copies asked and the
    // second prompt declined, one copy has been made and the third is not offered.
    for (int i = 1; i <= copies; ++i) {
        if (!op_.Confirm(std::string(kInsertDisketteMessage) + std::to_string(i))) break;
        const int copied = CopyForFiling(op_, files, folder);
        if (copied == 0) break;  // refused or nothing there: told, no further copies
        op_.ShowMessage("S-au copiat " + std::to_string(copied) + " fisiere in " + folder);
    }
    RadioGroup1->show();
    items[static_cast<std::size_t>(Item())]->setFocus();
}

void Tdeclar_fiscal::CheckBox2Click() {
    // A click serves to choose the tool's file, starting from the current one. An empty answer or
    // the same path changes nothing.
    const std::string chosen = op_.ChooseFile(tool, "JAR");
    if (chosen.empty() || chosen == tool) return;
    try {
        // Stored before the member and caption change, so after a failed write both still show the
        // earlier path.
        SaveValidationTool(ctx_.CompanyFolder, chosen);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    tool = chosen;
    CheckBox2->setText(Text(tool));
}

}  // namespace fiscal::ui
