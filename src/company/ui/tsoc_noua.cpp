/*
 * Edits a company's settings: identity, banks, pay conventions, four lists of names and contact
 * data, kept in several files of the company's folder. LoadFields reads the files under a shared
 * lock, fills the fields and registers the contents those fields would produce as the unchanged
 * state. Contents builds the files again from the fields, and saving compares against that state,
 * so a file is written only for a real edit. The names of the lists live in names_, which the
 * grids show in part and GridChanged keeps up to date. The activity code can also be changed by
 * the coefficients window, and is read again after it closes.
 */
#include "company/ui/tsoc_noua.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/company_lock.h"
#include "common/file_names.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/settings.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"
#include "company/ui/tcoef_imp.h"

namespace company::ui {

namespace fs = std::filesystem;
using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;
using common::ui::ToStored;

namespace {

// Labels of lines 1..31 (line 28 is shown as its three type fields).
constexpr std::array<const char*, kSettingsHeadLines> kLineLabels = {
    "DENUMIRE SOCIETATE",
    "COD FISCAL",
    "LOCALITATE",
    "JUDET",
    "STRADA",
    "NR.",
    "COD POSTAL",
    "ETAJ",
    "AP.",
    "SCARA",
    "BLOC",
    "SECTOR",
    "NR.INREG FISCALA",
    "BANCA 1",
    "FILIALA ",
    "CONT",
    "BANCA 2",
    "FILLIALA 2",
    "CONT2",
    "BANCA 3",
    "FILIALA 3 ",
    "CONT 3",
    "BANCA 4",
    "FILIALA 4",
    "CONT 4",
    "TIP ANGAJAT",
    "ZI SALARII",
    "",
    "NUME REPERZENTANT",
    "FUNCTIE REPERZENTANT",
    "NR.LINII/PG",
};
// The order is that of EditType and of the digits packed into the types line.
constexpr std::array<const char*, 3> kTypeLabels = {"TIP SOC", "TIP CARD ", "TIP RET."};

QString Int6(int value) {
    return common::ui::RightAlignedNumber(value, 6);
}

// Text fields wide enough for the usual names, banks and accounts.
constexpr int kTextWidth = 250;

// A positive width caps a short field for numbers and codes; 0 makes a text field with a minimum
// width that can grow.
QLineEdit* NewEdit(QWidget* parent, int max_width = 0) {
    auto* edit = new QLineEdit(parent);
    if (max_width > 0) {
        edit->setMaximumWidth(max_width);
    } else {
        edit->setMinimumWidth(kTextWidth);
    }
    return edit;
}

constexpr Qt::Alignment kCaptionAlignment = Qt::AlignRight | Qt::AlignVCenter;

// Strips blanks only, not tabs. For "  12345 " the first character kept is at 2 and the last at 6,
// so 5 characters are taken. Text that is empty or all blanks returns early, since the subtraction
// needs a position that was found.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QFrame* NewPanel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

}  // namespace

Tsoc_noua::Tsoc_noua(fs::path company_folder, int working_month, common::Operator& op,
                     QWidget* parent)
    : QDialog(parent), folder_(std::move(company_folder)), working_month_(working_month), op_(op) {
    // A "2007" start switches the settings file to NOMEN.DAT from the first opening on.
    SwitchSettingsFileNameOnFirstOpen();
    common::ui::SetWindowCaption(this, "CREARE SOCIETATE NOUA");
    setObjectName("Tsoc_noua");
    // The widgets must exist before LoadFields fills them, and the settings file name must be
    // settled before it reads that file.
    Build();
    LoadFields();
    // Kept in a member that Button3Click calls, so the window opened there can be replaced. The
    // default passes this window's folder and month on to the coefficients window.
    open_coefficients = [this] {
        Tcoef_imp coefficients(folder_, working_month_, op_, this);
        coefficients.exec();
    };
    EditLine[0]->setFocus();
}

Tsoc_noua::~Tsoc_noua() = default;

// The order of the steps matters. BuildContact sets the font of a grid that BuildLists creates,
// and SetFieldOrder registers fields and buttons from the whole window, so it comes last.
void Tsoc_noua::Build() {
    conventions_ = new common::ui::FieldConventions(this);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    columns->addWidget(BuildIdentity());
    columns->addWidget(BuildBanks());
    columns->addWidget(BuildLists(), 1);
    layout->addWidget(BuildContact());

    Button1 = new QPushButton("SALVARE", this);
    Button2 = new QPushButton("RENUNTARE", this);
    Button3 = new QPushButton("MODIFICARE COEFICIENTI", this);
    layout->addLayout(common::ui::DialogButtonRow({Button3}, {Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &Tsoc_noua::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsoc_noua::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tsoc_noua::Button3Click);
    SetFieldOrder();
}

QFrame* Tsoc_noua::BuildIdentity() {
    // Identity and address, lines 1-13.
    auto* identity = NewPanel(this);
    common::ui::FormGrid form(identity, new QGridLayout(identity), 1);
    form.SetCaptionAlignment(kCaptionAlignment);
    for (int i = 0; i < kLineFirstBank; ++i) {
        EditLine[i] = NewEdit(identity);
        form.AddField(kLineLabels[i], EditLine[i]);
    }
    return identity;
}

QFrame* Tsoc_noua::BuildBanks() {
    // Banks (14-25), then the pay conventions (26-31).
    auto* banks = NewPanel(this);
    common::ui::FormGrid form(banks, new QGridLayout(banks), 1);
    form.SetCaptionAlignment(kCaptionAlignment);
    // A width of 0 gives a wide text field; the last argument is how many grid columns the field
    // spans.
    auto line = [&](int i, int max_width, int columns) {
        EditLine[i] = NewEdit(banks, max_width);
        form.AddField(kLineLabels[i], EditLine[i], columns);
    };
    for (int i = kLineFirstBank; i < kLineEmployerType; ++i) line(i, 0, 3);
    for (int i : {kLineEmployerType, kLinePayDay}) line(i, 70, 1);
    auto* types = new QHBoxLayout;
    // The types line is edited through these three fields, so its own slot in EditLine gets no
    // widget. Loops over all the head lines therefore test the pointer first.
    for (int t = 0; t < 3; ++t) {
        EditType[t] = NewEdit(banks, 50);
        types->addWidget(new QLabel(kTypeLabels[t], banks));
        types->addWidget(EditType[t]);
    }
    types->addStretch();
    form.AddAcross(types, 4);
    for (int i : {kLineRepresentativeName, kLineRepresentativeFunction}) line(i, 0, 3);
    line(kLineLinesPerPage, 70, 1);
    return banks;
}

QFrame* Tsoc_noua::BuildLists() {
    // The four lists.
    auto* lists = NewPanel(this);
    auto* lists_layout = new QVBoxLayout(lists);
    for (int l = 0; l < kSettingsListCount; ++l) {
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(
            QString::fromLatin1(kSettingsListLabels[l].data(), kSettingsListLabels[l].size()),
            lists));
        EditCount[l] = NewEdit(lists, 60);
        head->addWidget(EditCount[l]);
        lists_layout->addLayout(head);
        // Starts without rows; ShowGrid sets their number when the files are loaded or the count
        // is changed.
        StringGrid[l] = new QTableWidget(0, 1, lists);
        StringGrid[l]->horizontalHeader()->hide();
        StringGrid[l]->horizontalHeader()->setStretchLastSection(true);
        StringGrid[l]->verticalHeader()->setDefaultSectionSize(20);
        StringGrid[l]->setMinimumWidth(300);
        common::ui::EditCellsByKeyboard(StringGrid[l]);
        lists_layout->addWidget(StringGrid[l], 1);
        // The signal also comes when ShowGrid sets items, which is why GridChanged looks at
        // filling_grid_. The list's index is captured by value because the loop goes on.
        connect(StringGrid[l], &QTableWidget::itemChanged, this, [this, l] { GridChanged(l); });
    }
    lists_layout->addStretch();
    return lists;
}

QFrame* Tsoc_noua::BuildContact() {
    // Contact, signatures, CAS county, health house and activity code.
    auto* tail = NewPanel(this);
    EditPhone = NewEdit(tail);
    EditEmail = NewEdit(tail);
    EditSignatures = NewEdit(tail);
    EditCasCounty = NewEdit(tail, 80);
    EditFax = NewEdit(tail);
    EditCasa = NewEdit(tail);
    EditCaen = NewEdit(tail, 80);
    EditBankClient = NewEdit(tail, 80);
    // Column-laid lines: the house line of CASE.DAT and the deduction types (name 16, account).
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EditCasa->setFont(fixed);
    StringGrid[kListDeductionTypes]->setFont(fixed);
    common::ui::FormGrid form(tail, new QGridLayout(tail), 3);
    form.SetCaptionAlignment(kCaptionAlignment);
    form.AddField("TELEFON", EditPhone);
    form.AddField("EMAIL", EditEmail);
    form.AddField("FAX", EditFax);
    form.AddField("SEMNATURI", EditSignatures, 5);
    form.NextRow();
    form.AddField("COD JUDET CAS", EditCasCounty);
    form.AddField("CASA SANATATE", EditCasa);
    form.AddField("COD CAEN", EditCaen);
    form.AddField("COD CLIENT BANCA", EditBankClient);
    return tail;
}

void Tsoc_noua::SetFieldOrder() {
    // Screen order for Enter/Down and Up.
    auto text_field = [this](QLineEdit* e) {
        conventions_->AddField(e, [this, e] { TextFieldExit(e); });
    };
    auto number_field = [this](QLineEdit* e) {
        e->setAlignment(Qt::AlignRight);
        conventions_->AddField(e, [this, e] { NumberFieldExit(e); });
    };
    // The fields are registered in the order the keys should follow. The three type fields take
    // the place of the types line, between the pay day and the representative's name.
    for (int i = 0; i < kLineEmployerType; ++i) text_field(EditLine[i]);
    number_field(EditLine[kLineEmployerType]);
    number_field(EditLine[kLinePayDay]);
    for (QLineEdit* e : EditType) number_field(e);
    text_field(EditLine[kLineRepresentativeName]);
    text_field(EditLine[kLineRepresentativeFunction]);
    number_field(EditLine[kLineLinesPerPage]);
    for (int l = 0; l < kSettingsListCount; ++l) {
        EditCount[l]->setAlignment(Qt::AlignRight);
        conventions_->AddField(EditCount[l], [this, l] { CountExit(l); });
    }
    for (QLineEdit* e : {EditPhone, EditEmail, EditFax, EditSignatures, EditCasCounty, EditCasa,
                         EditCaen, EditBankClient}) {
        text_field(e);
    }
    conventions_->SetSaveButton(Button1);
    conventions_->SetEscapeTarget(Button2);
}

fs::path Tsoc_noua::File(std::string_view name) const {
    return common::FileIn(folder_, name);
}

std::vector<std::string> Tsoc_noua::ReadLinesOf(std::string_view name) const {
    // Works on the bytes kept in files_, not on the disk, so text built from these lines starts
    // from what this window read. A file without an image or without bytes gives no lines.
    const common::FileImage* image = files_.Image(File(name));
    return image && image->bytes ? common::SplitLines(*image->bytes) : std::vector<std::string>{};
}

void Tsoc_noua::LoadFields() {
    // No other program writes while the files are read and shown.
    const common::CompanyLock lock(folder_, common::LockKind::kShared, "DATE SOCIETATE");
    const std::string settings = CompanySettingsFileName();
    // Every file that Contents may produce is read into files_ here, in the same lock as the
    // values shown, so the images and the fields belong together.
    for (std::string_view name : {std::string_view(settings), common::kHealthHouseFile,
                                  common::kActivityCodeFile, common::kPayrollSettingsFile}) {
        files_.Read(File(name));
    }
    const CompanySettingsFile file = ReadCompanySettingsFile(File(CompanySettingsFileName()));
    for (int i = 0; i < kSettingsHeadLines; ++i) {
        // Null for the types line, which has no field of its own.
        if (EditLine[i]) EditLine[i]->clear();
    }
    for (int i = 0; i < kLineEmployerType; ++i) SetStoredText(EditLine[i], file.head[i]);
    EditLine[kLineEmployerType]->setText(Int6(common::TextToInt(file.head[kLineEmployerType])));
    EditLine[kLinePayDay]->setText(Int6(ShownPayDay(file.head[kLinePayDay])));
    for (int t = 0; t < 3; ++t) EditType[t]->setText(Int6(TypeDigit(file.head[kLineTypes], t)));
    for (int i : {kLineRepresentativeName, kLineRepresentativeFunction}) {
        SetStoredText(EditLine[i], file.head[i]);
    }
    EditLine[kLineLinesPerPage]->setText(Int6(ShownLinesPerPage(file.head[kLineLinesPerPage])));

    for (int l = 0; l < kSettingsListCount; ++l) {
        names_[l] = file.lists[l];
        // A file may hold more names than the list allows. With 12 names and a capacity of 10 the
        // count is 10; the other two stay in names_ but are neither shown nor put into Contents.
        const int count = std::min<int>(static_cast<int>(names_[l].size()), ListCapacity(l));
        EditCount[l]->setText(Int6(count));
        ShowGrid(l, count);
    }
    SetStoredText(EditPhone, file.phone);
    SetStoredText(EditEmail, file.email);
    SetStoredText(EditSignatures, file.signatures);
    SetStoredText(EditCasCounty, file.cas_county_line);
    SetStoredText(EditFax, file.fax);
    SetStoredText(EditCasa, ReadFirstLine(File(common::kHealthHouseFile)));
    SetStoredText(EditCaen, ReadFirstLine(File(common::kActivityCodeFile)));
    // Remembered so that Contents can tell whether the code was changed.
    bank_client_read_ = common::ReadBankClientCode(folder_);
    SetStoredText(EditBankClient, bank_client_read_);
    // Long names and accounts show their beginning.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setCursorPosition(0);
    // The unchanged state is what the fields give back, not the bytes read. A file whose layout
    // differs from the one written here thus does not count as edited. This must follow the
    // filling of the last field.
    files_.SetUnchanged(Contents());
}

void Tsoc_noua::ShowGrid(int list, int rows) {
    QTableWidget* grid = StringGrid[list];
    // names_ grows here but is not shortened. Lowering a count from 8 to 5 and raising it to 8
    // again brings the three hidden names back.
    if (static_cast<int>(names_[list].size()) < rows) names_[list].resize(rows);
    // Setting an item signals a change. Without the flag, GridChanged would run after the first
    // row and copy the rows not filled yet over names_ as empty text.
    filling_grid_ = true;
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(FromStored(names_[list][r])));
    }
    filling_grid_ = false;
    // A list with no names shows only its count field.
    grid->setVisible(rows > 0);
}

int Tsoc_noua::CountOf(int list) const {
    // Keeps the count between 0 and what the list can hold: with a capacity of 10, -3 gives 0 and
    // 12 gives 10.
    return std::clamp(common::TextToInt(StoredText(EditCount[list])), 0, ListCapacity(list));
}

void Tsoc_noua::TextFieldExit(QLineEdit* field) {
    SetStoredText(field, common::UpperStored(StoredText(field)));
}

void Tsoc_noua::NumberFieldExit(QLineEdit* field) {
    // The number read replaces the typed text, so the field shows the value that will be saved.
    field->setText(Int6(common::TextToInt(StoredText(field))));
}

void Tsoc_noua::CountExit(int list) {
    // The tables hold 10 names a bonus group and 15 deduction types.
    const int count = CountOf(list);
    EditCount[list]->setText(Int6(count));
    ShowGrid(list, count);
}

void Tsoc_noua::GridChanged(int list) {
    if (filling_grid_) return;
    QTableWidget* grid = StringGrid[list];
    if (static_cast<int>(names_[list].size()) < grid->rowCount()) {
        names_[list].resize(grid->rowCount());
    }
    // Copies all the rows, not just the changed one. A row without an item becomes an empty name,
    // and names beyond the grid's last row are left alone.
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, 0);
        names_[list][r] = item ? ToStored(item->text()) : std::string();
    }
}

// Builds the files from the fields and writes nothing. LoadFields uses the result as the unchanged
// state and Button1Click as what to save, so the same fields must always give the same bytes.
std::vector<common::FileContent> Tsoc_noua::Contents() const {
    CompanySettingsFile file;
    for (int i = 0; i < kSettingsHeadLines; ++i) {
        if (EditLine[i]) file.head[i] = StoredText(EditLine[i]);
    }
    std::array<int, 3> types{};
    for (int t = 0; t < 3; ++t) types[t] = common::TextToInt(StoredText(EditType[t]));
    // Fills the head line the loop above skipped; LoadFields takes it apart again with TypeDigit.
    file.head[kLineTypes] = PackTypeDigits(types);
    for (int l = 0; l < kSettingsListCount; ++l) {
        const int count = CountOf(l);
        // Works on a copy, so hidden names stay available in names_. Resizing cuts the names past
        // the count or adds empty ones up to it.
        std::vector<std::string> names = names_[l];
        names.resize(count);
        file.lists[l] = std::move(names);
    }
    file.phone = StoredText(EditPhone);
    file.email = StoredText(EditEmail);
    file.signatures = StoredText(EditSignatures);
    file.cas_county_line = StoredText(EditCasCounty);
    file.fax = StoredText(EditFax);
    std::vector<common::FileContent> contents;
    contents.push_back(
        {File(CompanySettingsFileName()), common::JoinLines(FormatCompanySettingsFile(file))});
    const std::string house = StoredText(EditCasa);
    // With an empty field the health house file is left out of the result altogether, so emptying
    // the field does not empty the file.
    if (!house.empty()) {
        contents.push_back(
            {File(common::kHealthHouseFile), common::JoinLines(CompanyHealthHouseLines(
                                                 ReadLinesOf(common::kHealthHouseFile), house))});
    }
    contents.push_back(
        {File(common::kActivityCodeFile), common::JoinLines({StoredText(EditCaen)})});
    const std::string bank_client = Trimmed(StoredText(EditBankClient));
    // The payroll settings file joins the result only when the code differs from the one read;
    // emptying a code counts as a difference. The new text is built from the lines read, with this
    // one setting given its new value.
    if (bank_client != bank_client_read_) {
        contents.push_back(
            {File(common::kPayrollSettingsFile),
             common::JoinLines(common::WithTextSetting(ReadLinesOf(common::kPayrollSettingsFile),
                                                       common::kBankClientCodeKey, bank_client))});
    }
    return contents;
}

void Tsoc_noua::Button1Click() {
    // The bank's client code goes into the card file as it is: five digits or nothing.
    const std::string bank_client = Trimmed(StoredText(EditBankClient));
    if (!bank_client.empty() && !common::IsBankClientCode(bank_client)) {
        op_.ShowMessage("COD CLIENT BANCA: 5 CIFRE");
        EditBankClient->setFocus();
        return;
    }
    // Only the files whose fields were changed are written, and only while
    // no other program changed them since they were shown.
    try {
        files_.Save(folder_, "SOCIETATE", "DATE SOCIETATE", Contents());
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        // The edits are given up: the window stays open with the values now stored and a new
        // unchanged state to compare with.
        LoadFields();
        return;
    }
    accept();
}

void Tsoc_noua::Button2Click() {
    reject();
}

void Tsoc_noua::Button3Click() {
    // The lock below is taken only after the coefficients window has closed, so it is not held
    // while the operator works there.
    if (open_coefficients) open_coefficients();
    // The coefficients window edits the activity code too: show what it left.
    const fs::path caen = File(common::kActivityCodeFile);
    {
        const common::CompanyLock lock(folder_, common::LockKind::kShared, "DATE SOCIETATE");
        files_.Read(caen);
        // Only the activity code is replaced, including one typed here but not saved; edits in the
        // other fields stay.
        SetStoredText(EditCaen, ReadFirstLine(caen));
    }
    // Moves the unchanged state of this one file to the value just read, in the same form Contents
    // gives it. Otherwise the other window's change would look like an edit made here.
    files_.SetUnchanged(caen, common::JoinLines({StoredText(EditCaen)}));
}

}  // namespace company::ui
