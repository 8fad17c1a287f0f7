/*
 * Lists the registered companies and lets the operator open one, add an existing folder to the
 * register or create a new company. Choosing a row keeps its folder in chosen_ and closes the
 * dialog, and ChooseCompany hands that folder back. The two panels take turns with the grid, which
 * is hidden with its buttons while one of them is open. Field texts are stored in upper case in
 * new_name_, new_path_ or company_, and the panels' action buttons pass these to the register
 * functions. Grid rows follow the order of reg_, so the grid is rebuilt whenever the register
 * changes.
 */
#include "company/ui/taleg_s.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "common/errors.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/report_file.h"
#include "common/stale_check.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/window_frame.h"

namespace fs = std::filesystem;

namespace company::ui {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

namespace {

// Names and paths of up to 50 characters.
constexpr int kFieldWidth = 340;

}  // namespace

// The order matters: the layout, SetFieldOrder and ConnectControls use the widget pointers that
// the build steps set. The panels are hidden last, so the window opens on the grid.
Taleg_s::Taleg_s(CompanyRegister& reg, fs::path program_folder, std::string kind_text,
                 int current_year, common::Operator& op, QWidget* parent)
    : QDialog(parent),
      reg_(reg),
      program_folder_(std::move(program_folder)),
      kind_text_(std::move(kind_text)),
      current_year_(current_year),
      op_(op) {
    common::ui::SetWindowCaption(this, "Societate in lucru");
    setModal(true);

    // The same banner as the listings' headers.
    Label1 = new QLabel(QString::fromLatin1(common::kProductBanner.data(),
                                            static_cast<qsizetype>(common::kProductBanner.size())),
                        this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("font-weight: bold; color: navy;");
    BuildCompanyGrid();
    Button1 = new QPushButton("TERMINARE", this);
    Button2 = new QPushButton("ADAUGARE CALE ", this);
    Button3 = new QPushButton("TERMINARE PROGRAM", this);
    Button4 = new QPushButton("CREERE SOCIETATE NOUA", this);
    BuildPathPanel();
    BuildNewCompanyPanel();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(nume_soc, 1);
    layout->addLayout(common::ui::DialogButtonRow({Button1, Button2, Button3, Button4}));
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    // The panels sit at the top of the window the grid leaves.
    layout->addStretch(0);

    SetFieldOrder();
    ConnectControls();
    BuildGrid();
    Panel1->hide();
    Panel2->hide();
}

void Taleg_s::BuildCompanyGrid() {
    nume_soc = new QTableWidget(0, 3, this);
    nume_soc->setHorizontalHeaderLabels({"Nrc.", "Denumire societate", "Director de lucru"});
    nume_soc->setColumnWidth(0, 34);
    nume_soc->setColumnWidth(1, 214);
    nume_soc->setColumnWidth(2, 214);
    nume_soc->verticalHeader()->hide();
    nume_soc->verticalHeader()->setDefaultSectionSize(24);
    nume_soc->setSelectionBehavior(QAbstractItemView::SelectRows);
    nume_soc->setSelectionMode(QAbstractItemView::SingleSelection);
    nume_soc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The three columns and 24 more: at least 486 pixels wide.
    nume_soc->setMinimumSize(34 + 214 + 214 + 24, 260);
    nume_soc->horizontalHeader()->setStretchLastSection(true);
}

// A panel of the window: a frame and the grid of its captioned fields.
QGridLayout* Taleg_s::Panel(QFrame*& panel, int spacing) {
    // The frame is handed back through `panel` because the caller needs it as the parent of its
    // fields. The grid becomes the frame's layout and is owned by it.
    panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setVerticalSpacing(spacing);
    return grid;
}

void Taleg_s::BuildPathPanel() {
    QGridLayout* grid = Panel(Panel1, 8);
    common::ui::FormGrid form(Panel1, grid, 1);
    Edit1 = new QLineEdit(Panel1);
    Edit2 = new QLineEdit(Panel1);
    Edit1->setMinimumWidth(kFieldWidth);
    Edit2->setMinimumWidth(kFieldWidth);
    Edit2->setToolTip("F1 sau dublu clic: alegere director");
    Button5 = new QPushButton("RENUNTARE", Panel1);
    Button6 = new QPushButton("ADAUGARE", Panel1);
    form.AddField("Denumire societate", Edit1, 1, &Label2);
    // Label3 is kept because ConnectControls installs an event filter on it, so this panel must be
    // built before that call.
    form.AddField("Cale societate ", Edit2, 1, &Label3);
    form.AddAcross(ButtonRow({Button5, Button6}));
}

void Taleg_s::BuildNewCompanyPanel() {
    QGridLayout* grid = Panel(Panel2, 6);
    common::ui::FormGrid form(Panel2, grid, 1);
    auto field = [&](const char* caption) {
        return form.AddField(caption, {.min_width = kFieldWidth});
    };
    Edit3 = field("AN DE LUCRU");
    Edit4 = field("NUME SOCIETATE (fara SC si SRL)");
    Edit5 = field("DIRECTOR DE LUCRU");
    Edit6 = field("TIP SOCIETATE (SRL,SA)");
    Edit7 = field("ADRESA");
    Edit8 = field("JUDET");
    Edit9 = field("COD FISCAL");
    Edit10 = field("BANCA");
    Edit11 = field("CONT BANCAR");
    Edit12 = field("NUMAR INREG.FISCALA");
    Button7 = new QPushButton("CREERE SOCIETATE", Panel2);
    Button8 = new QPushButton("RENUNTARE", Panel2);
    form.AddAcross(ButtonRow({Button8, Button7}));
}

QHBoxLayout* Taleg_s::ButtonRow(const std::vector<QPushButton*>& buttons) {
    QHBoxLayout* row = common::ui::DialogButtonRow({}, buttons);
    row->setSpacing(8);
    return row;
}

// Ties each field to the step that stores its text. Edit1 to Edit5 have handlers of their own, and
// those of Edit3 to Edit5 write into company_, as the plain StoreUpper calls of the remaining
// fields do. The lambdas reach company_ through `this`, so they still hit the right member after
// Button4Click has replaced its contents.
void Taleg_s::SetFieldOrder() {
    panel1_fields_ = new common::ui::FieldConventions(this);
    panel1_fields_->AddField(Edit1, [this] { Edit1Exit(); });
    panel1_fields_->AddField(Edit2, [this] { Edit2Exit(); });
    panel1_fields_->SetSaveButton(Button6);
    panel1_fields_->SetTabTarget(Button5);
    panel1_fields_->SetKeyTarget(Edit1, Qt::Key_Up, Edit2);
    panel1_fields_->SetKeyTarget(Edit2, Qt::Key_Down, Button6);

    panel2_fields_ = new common::ui::FieldConventions(this);
    panel2_fields_->AddField(Edit3, [this] { Edit3Exit(); });
    panel2_fields_->AddField(Edit4, [this] { Edit4Exit(); });
    panel2_fields_->AddField(Edit5, [this] { Edit5Exit(); });
    panel2_fields_->AddField(Edit6, [this] { StoreUpper(Edit6, company_.type); });
    panel2_fields_->AddField(Edit7, [this] { StoreUpper(Edit7, company_.address); });
    panel2_fields_->AddField(Edit8, [this] { StoreUpper(Edit8, company_.county); });
    panel2_fields_->AddField(Edit9, [this] { StoreUpper(Edit9, company_.fiscal_code); });
    panel2_fields_->AddField(Edit10, [this] { StoreUpper(Edit10, company_.bank); });
    panel2_fields_->AddField(Edit11, [this] { StoreUpper(Edit11, company_.bank_account); });
    panel2_fields_->AddField(Edit12, [this] { StoreUpper(Edit12, company_.registration); });
    panel2_fields_->SetSaveButton(Button7);
    panel2_fields_->SetTabTarget(Button8);
    panel2_fields_->SetKeyTarget(Edit12, Qt::Key_Down, Button7);
}

void Taleg_s::ConnectControls() {
    // The list keys report rows from 1 while ChooseRow counts from 0, hence the subtraction; the
    // double click below already counts from 0.
    common::ui::SetListKeys(nume_soc, [this](int row) { ChooseRow(row - 1); });
    Edit2->installEventFilter(this);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter, like F1 and
    // the double click on Edit2.
    Label3->installEventFilter(this);
    connect(nume_soc, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ChooseRow(row); });
    const std::pair<QPushButton*, void (Taleg_s::*)()> clicks[] = {
        {Button1, &Taleg_s::Button1Click}, {Button2, &Taleg_s::Button2Click},
        {Button3, &Taleg_s::Button3Click}, {Button4, &Taleg_s::Button4Click},
        {Button5, &Taleg_s::Button5Click}, {Button6, &Taleg_s::Button6Click},
        {Button7, &Taleg_s::Button7Click}, {Button8, &Taleg_s::Button8Click}};
    for (const auto& [button, handler] : clicks) {
        // The handler is copied into the lambda, because the local array `clicks` is gone by the
        // time a button is pressed.
        connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
}

// Adding, creating and rereading all take the path from here, so they work on the same register
// file.
fs::path Taleg_s::RegisterFile() const {
    return CompanyRegisterFile(program_folder_);
}

// Refills the grid from reg_. Entries count from 1 and rows from 0: entry 3 stands on row 2, and
// ChooseRow relies on that. The table owns its items and deletes those replaced on a refill. The
// selection goes back to the first row; an empty register leaves no rows and no selection.
void Taleg_s::BuildGrid() {
    nume_soc->setRowCount(reg_.count);
    for (int i = 1; i <= reg_.count; ++i) {
        const CompanyEntry& e = reg_.entry(i);
        auto* number = new QTableWidgetItem(common::ui::RightAlignedNumber(i, 4));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nume_soc->setItem(i - 1, 0, number);
        nume_soc->setItem(i - 1, 1, new QTableWidgetItem(FromStored(e.name)));
        nume_soc->setItem(i - 1, 2, new QTableWidgetItem(FromStored(e.path)));
    }
    if (reg_.count > 0) nume_soc->selectRow(0);
}

// The grid and its four buttons are shown or hidden together, so no company can be chosen from the
// list while a panel is open. Showing them again gives the grid the keyboard focus.
void Taleg_s::ShowGrid(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(nume_soc), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(Button4)}) {
        w->setVisible(visible);
    }
    if (visible) nume_soc->setFocus();
}

// The converted text is written back to the field, so the operator sees exactly what was stored.
void Taleg_s::StoreUpper(QLineEdit* edit, std::string& into) {
    into = common::UpperStored(StoredText(edit));
    SetStoredText(edit, into);
}

void Taleg_s::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormActivate is queued and so runs from the event loop, after the show event has been
    // handled. A window may be shown more than once: activated_ stops later calls here, and
    // FormActivate tests it again in case two calls were queued before the first one ran.
    if (!activated_) {
        QMetaObject::invokeMethod(
            this, [this] { FormActivate(); }, Qt::QueuedConnection);
    }
}

// ---- choosing ----

void Taleg_s::FormActivate() {
    if (activated_) return;
    activated_ = true;
    // A single company opens directly at start without this window; here the
    // operator came to add or create one, so the window stays, on the first row.
    if (reg_.count >= 1 && nume_soc->rowCount() > 0) nume_soc->setCurrentCell(0, 1);
}

// `row` counts from 0; row 2 opens entry 3. The range test also covers an empty register and a row
// of -1. An entry without a host folder brings a message and leaves the window open for another
// choice. chosen_ is set before accept(), because ChooseCompany reads it as soon as exec()
// returns.
void Taleg_s::ChooseRow(int row) {
    if (row < 0 || row >= reg_.count) return;
    std::optional<fs::path> folder = CompanyHostFolder(reg_.entry(row + 1));
    if (!folder) {
        op_.ShowMessage(kNoCompanyPathMessage);
        return;
    }
    chosen_ = std::move(folder);
    chosen_entry_ = row + 1;
    accept();
}

// Closes the window without touching chosen_, so the caller gets no folder.
void Taleg_s::Button1Click() {
    reject();
}

// Ends the program, where Button1Click only closes this window.
void Taleg_s::Button3Click() {
    throw common::ApplicationEnd("TERMINARE PROGRAM");
}

// ---- adding an existing folder ----

void Taleg_s::Button2Click() {
    // Texts of an earlier attempt must go: Edit2Browse would otherwise start from the old
    // new_path_.
    new_name_.clear();
    new_path_.clear();
    Edit1->clear();
    Edit2->clear();
    Panel2->hide();
    ShowGrid(false);
    Panel1->show();
    Edit1->setFocus();
}

void Taleg_s::Edit1Exit() {
    StoreUpper(Edit1, new_name_);
}

void Taleg_s::Edit2Exit() {
    StoreUpper(Edit2, new_path_);
}

// The operator picks a file and the folder holding it becomes the company's path. Browsing starts
// from the path stored so far, or from the program folder when there is none. The host folder is
// turned back into its DOS form, the form new_path_ is kept in; a folder that has none is refused
// with a message and the old path stays.
void Taleg_s::Edit2Browse() {
    std::string initial = program_folder_.string();
    if (!new_path_.empty()) initial = common::MapDosPath(new_path_).string();
    std::string chosen = op_.ChooseFile(initial, "");
    // An empty answer and the unchanged starting path both count as no choice.
    if (chosen.empty() || chosen == initial) return;  // cancelled
    std::optional<std::string> dos = HostFolderToDos(fs::path(chosen).parent_path());
    if (!dos) {
        op_.ShowMessage("DIRECTORUL ALES NU SE AFLA IN DIRECTORUL INSTALARII");
        return;
    }
    new_path_ = *dos;
    SetStoredText(Edit2, new_path_);
}

void Taleg_s::Label3Click() {
    op_.ChooseFile(program_folder_.string(), "");
}

// Nothing is written to the register; the texts left in the fields are cleared when Button2Click
// opens the panel again.
void Taleg_s::Button5Click() {
    Panel1->hide();
    ShowGrid(true);
}

// The panel closes before the attempt, so the operator is back at the grid whether or not the
// company is added. The grid is refilled only when AddCompanyPath returns true.
void Taleg_s::Button6Click() {
    Panel1->hide();
    ShowGrid(true);
    try {
        if (AddCompanyPath(reg_, RegisterFile(), new_name_, new_path_, op_)) BuildGrid();
    } catch (const common::ChangedElsewhereError& e) {
        RegisterChangedElsewhere(e);
    }
}

// Used when the register turns out to have been changed by someone else: after the message, reg_
// is read again from the file. The grid must follow at once, because ChooseRow finds an entry by
// its row number and the entries may have moved.
void Taleg_s::RegisterChangedElsewhere(const common::ChangedElsewhereError& e) {
    op_.ShowMessage(e.what());
    reg_ = ReadCompanyRegister(RegisterFile());
    BuildGrid();
}

// ---- creating a new company ----

void Taleg_s::Button4Click() {
    // The settings are read each time the panel opens and kept in install_, so Button7Click
    // creates the company with the same ones that gave the defaults. Filling all ten fields from
    // the fresh company_ also wipes what a cancelled attempt left in them.
    install_ = ReadInstallSettings(program_folder_);
    company_ = NewCompanyDefaults(kind_text_, current_year_, install_);
    SetStoredText(Edit3, company_.year_folder);
    SetStoredText(Edit4, company_.name);
    SetStoredText(Edit5, company_.company_folder);
    SetStoredText(Edit6, company_.type);
    SetStoredText(Edit7, company_.address);
    SetStoredText(Edit8, company_.county);
    SetStoredText(Edit9, company_.fiscal_code);
    SetStoredText(Edit10, company_.bank);
    SetStoredText(Edit11, company_.bank_account);
    SetStoredText(Edit12, company_.registration);
    Panel1->hide();
    ShowGrid(false);
    Panel2->show();
    Edit3->setFocus();
}

void Taleg_s::Edit3Exit() {
    StoreUpper(Edit3, company_.year_folder);
}

void Taleg_s::Edit4Exit() {
    StoreUpper(Edit4, company_.name);
    // True for an empty name as well as for one of blanks only.
    if (company_.name.find_first_not_of(' ') == std::string::npos) {
        op_.ShowMessage(kNoNameMessage);
        Edit4->setFocus();
        return;
    }
    // The folder is derived each time the name is left, so a folder typed by hand is replaced if
    // the operator goes back through the name.
    company_.company_folder = CompanyFolderFromName(company_.name);
    SetStoredText(Edit5, company_.company_folder);
    if (!ValidCompanyFolder(company_.company_folder)) {
        // The name may hold such characters; the folder may not: it is typed instead.
        op_.ShowMessage(kBadFolderMessage);
        Edit5->setFocus();
    }
}

// The checks run from the text outwards: a blank folder, then one with characters a folder may not
// have, and only then whether the company exists already. In that last case the focus goes to the
// name, since leaving it gives a new folder.
void Taleg_s::Edit5Exit() {
    StoreUpper(Edit5, company_.company_folder);
    if (company_.company_folder.find_first_not_of(' ') == std::string::npos) {
        op_.ShowMessage(kNoNameMessage);
        return;
    }
    if (!ValidCompanyFolder(company_.company_folder)) {
        op_.ShowMessage(kBadFolderMessage);
        Edit5->setFocus();
        return;
    }
    if (CompanyAlreadyCreated(company_)) {
        op_.ShowMessage(kAlreadyCreatedMessage);
        Edit4->setFocus();
    }
}

void Taleg_s::Button7Click() {
    // The texts as they stand, whether or not each field was left.
    StoreUpper(Edit3, company_.year_folder);
    StoreUpper(Edit4, company_.name);
    StoreUpper(Edit5, company_.company_folder);
    StoreUpper(Edit6, company_.type);
    StoreUpper(Edit7, company_.address);
    StoreUpper(Edit8, company_.county);
    StoreUpper(Edit9, company_.fiscal_code);
    StoreUpper(Edit10, company_.bank);
    StoreUpper(Edit11, company_.bank_account);
    StoreUpper(Edit12, company_.registration);
    // A company of this year gets the coefficients in force this month.
    const QDate today = QDate::currentDate();
    // In May, the folder of the current year gives month 5; that of another year gives 0.
    company_.month = common::TextToInt(company_.year_folder) == today.year() ? today.month() : 0;
    try {
        // When the company is not created the panel stays open with its texts, so they can be
        // corrected and the button pressed again.
        if (!CreateCompany(reg_, RegisterFile(), company_, kind_text_, install_, op_)) return;
    } catch (const common::ChangedElsewhereError& e) {
        // The panel stays for the company to be created on the register as stored.
        RegisterChangedElsewhere(e);
        return;
    }
    Panel2->hide();
    ShowGrid(true);
    // Brings the new company into the list; the selection returns to the first row.
    BuildGrid();
}

// Creates nothing. What was typed stays in company_ only until Button4Click fills it with defaults
// again.
void Taleg_s::Button8Click() {
    Panel2->hide();
    ShowGrid(true);
}

// Returning true keeps the event from its widget: a double click on Edit2 opens the browser
// instead of selecting a word. Everything else goes on to QDialog.
bool Taleg_s::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2) {
        // The event type must be tested first, as the cast to QKeyEvent holds only for key events.
        if ((event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ||
            event->type() == QEvent::MouseButtonDblClick) {
            Edit2Browse();
            return true;
        }
    } else if (watched == Label3 && (event->type() == QEvent::MouseButtonPress ||
                                     event->type() == QEvent::MouseButtonDblClick)) {
        Label3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The result of exec() is not needed: the folder is set only when a company was chosen, and is
// empty when the window was closed in another way. The window lives on the stack, so the folder is
// returned by value before it is destroyed.
std::optional<fs::path> ChooseCompany(CompanyRegister& reg, const fs::path& program_folder,
                                      std::string_view kind_text, int current_year,
                                      common::Operator& op, QWidget* parent) {
    Taleg_s window(reg, program_folder, std::string(kind_text), current_year, op, parent);
    common::ui::CenterWhenOwnerHidden(&window);
    window.exec();
    return window.chosen_folder();
}

}  // namespace company::ui
