/*
 * Shows the employees of a company in a list and lets the operator browse, change, add and delete
 * them for the working month. ShowEmployee loads one employee into editor_ and copies the values
 * to the controls; the field exit handlers pass typed text back to editor_ and show what it kept,
 * while ReadControls collects the choices and bonus cells just before a save. edit_mode_ and
 * new_employee_ decide which controls can be used, so new_employee_ is set before SetEditMode is
 * called. showing_ is raised while code fills a grid, so that the grid's signals do not act as if
 * the operator had moved or typed. When a save finds that the stored data changed elsewhere,
 * ChangedElsewhere rebuilds the lists.
 */
#include "personnel/ui/tevide_pers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/stale_check.h"
#include "common/text_fit.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "common/ui/tnomenclator.h"
#include "common/ui/tshelp.h"
#include "common/ui/window_frame.h"
#include "company/company_settings.h"
#include "company/ui/module_registry.h"
#include "personnel/employee_emails.h"
#include "personnel/employee_files.h"
#include "personnel/personal_code.h"
#include "personnel/personnel_register.h"
#include "personnel/ui/employee_grid.h"
#include "personnel/ui/tfisa_fisc.h"
#include "personnel/ui/tfisa_pers.h"

namespace personnel::ui {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

namespace {

// The category codes have gaps, so a radio item is tied to its code by position in this table.
// Category 10 is item 7, and a click on item 7 stores 10. The table and kCategoryItems must keep
// the same order and length.
constexpr std::int32_t kCategories[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19};
const std::vector<QString> kCategoryItems = {" 0 ANGAJATI CAS NORMAL",
                                             " 1 PATRON",
                                             " 2 SCUTITI DE IMPOZIT",
                                             " 3 CONVENTII",
                                             " 4 CENZORI,  C.A. SI  CONTR.MANAG.",
                                             " 5 PENSIONARI IN CONVENTIE",
                                             " 9 CONVENTII CU  CAS",
                                             "10 PENSIONARI CU CONTRACT",
                                             "11 CONVENTII IMPOZITATE CU 16%",
                                             "18 CONTRACTE DREPTURI AUTOR",
                                             "19 CONTR.INCHETIATE CF.COD CIVIL"};
// Work norms in screen order.
constexpr char kNorms[] = {'0', '1', '2', '3', '4', '6', '5', '7'};
// Parallel to kNorms. Code '6' stands before '5' on the screen, so an item's position is not its
// code: item 5 means '6' and item 6 means '5'.
const std::vector<QString> kNormItems = {"0 NORMA INTREAGA (8 ORE)", "1 TIMP PARTIAL 2 ORE",
                                         "2 TIMP PARTIAL 4 ORE",     "3 TIMP PARTIAL 6 ORE",
                                         "4 TIMP PARTIAL 3 ORE",     "6 TIMP PARTIAL 7 ORE",
                                         "5 TIMP PARTIAL 5 ORE",     "7 TIMP PARTIAL 1 ORA"};
// Here the position is the code digit, and ReadControls builds the code as '0' plus the item
// index. A new type has to go at the end, and the upper limit in ContractItem must grow with it.
const std::vector<QString> kContractItems = {
    "0 NEDETERMINAT", "1 DETERMINATA", "2 CONVENTIE CIVILA", "3 CONTR.SUSPENDAT", "4 SOMAJ TEHNIC"};

// Finds the screen position of a stored norm code, for example '6' gives 5. A blank or unknown
// code falls back to item 0, the full norm. The limit of 8 must match the length of kNorms.
int NormItem(char code) {
    for (int i = 0; i < 8; ++i) {
        if (kNorms[i] == code) return i;
    }
    return 0;
}

// A code outside '0' to '4', a blank included, shows as item 0.
int ContractItem(char code) {
    return code >= '0' && code <= '4' ? code - '0' : 0;
}

// Accepts only the capitals A to Z, so the text must be put in upper case first, as TakeCode does.
bool StartsWithLetter(std::string_view text) {
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
}

// The width of 14 equals the length limit given to the salary field Edit6.
std::string Amount(double value) {
    return common::FormatFixed(value, 14, 2);
}

}  // namespace

// The reverse of indexing kCategories: category 18 gives item 9. A category that is not in the
// table shows as the first item.
int Tevide_pers::CategoryItem(std::int32_t category) {
    for (int i = 0; i < static_cast<int>(std::size(kCategories)); ++i) {
        if (kCategories[i] == category) return i;
    }
    return 0;
}

Tevide_pers::Tevide_pers(company::WorkContext& ctx, MonthLines& lines, common::Operator& op,
                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), lines_(lines), op_(op) {
    // The lookups, the forms for new codes and the two employee sheets are all run through this
    // member, so the way a nested dialog is run can be changed in one place.
    run_modal = [](QDialog& d) { return company::ui::RunModal(d); };
    setObjectName("Tevide_pers");
    common::ui::SetWindowCaption(this, "EVIDENTA PERSONAL");
    // In browse mode the fields are disabled but must stay readable.
    setStyleSheet(
        "QLineEdit:disabled { color: #202020; background: #f2f2f2; }"
        "QRadioButton:disabled, QCheckBox:disabled { color: #303030; }");
    // The controls must exist before FormShow, which fills them and sets the first mode.
    Build();
    FormShow();
}

Tevide_pers::~Tevide_pers() = default;

// The order matters: the builders create the controls, and SetFieldOrder and ConnectControls then
// take their pointers. MainMenu1 is made first because BuildMenus adds to it.
void Tevide_pers::Build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 4, 8, 8);
    MainMenu1 = new QMenuBar(this);
    outer->setMenuBar(MainMenu1);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    body->addLayout(BuildList(), 0);

    // The employee's fields.
    auto* right = new QVBoxLayout;
    LabelCode = new QLabel(this);
    QFont bold = LabelCode->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LabelCode->setFont(bold);
    right->addWidget(LabelCode);
    right->addLayout(BuildFields());
    right->addLayout(BuildChoices());
    right->addLayout(BuildBonusGrids());
    body->addLayout(right, 1);

    tip_sortare_liste = new common::ui::RadioGroup(
        "TIP SORTARE", {"ALFABETIC", "COD FUNCTIE", "DENUMIRE FUNCTIE"}, 3, this);
    // The group stays hidden until the menu shows it, but ListingClick reads it for each listing,
    // so it needs a valid choice from the start.
    tip_sortare_liste->SetItemIndex(0);
    tip_sortare_liste->hide();
    outer->addWidget(tip_sortare_liste);
    outer->addLayout(BuildButtons());
    BuildMenus();
    SetFieldOrder();
    ConnectControls();
}

QVBoxLayout* Tevide_pers::BuildList() {
    // The list, its options and the searches.
    auto* left = new QVBoxLayout;
    LabelDate = new QLabel(this);
    left->addWidget(LabelDate);
    list_p = new QTableWidget(this);
    list_p->setMinimumWidth(400);
    // Lets eventFilter see Enter, Escape and F4 before the table handles them itself.
    list_p->installEventFilter(this);
    left->addWidget(list_p, 1);
    auto* search = new QHBoxLayout;
    Edit8 = new QLineEdit(this);
    Edit8->setFixedWidth(70);
    Edit8->setPlaceholderText("marca");
    EDIT5 = new QLineEdit(this);
    EDIT5->setPlaceholderText("nume");
    search->addWidget(new QLabel("Cautare", this));
    search->addWidget(Edit8);
    search->addWidget(EDIT5, 1);
    left->addLayout(search);
    CheckBox1 = new QCheckBox("SORTARE DUPA LOCURI DE PLATA", this);
    CheckBox2 = new QCheckBox("INCLUSIV ANGAJATII PLECATI", this);
    // Ticked before the first FillList, so the list opens with these employees included.
    CheckBox2->setChecked(true);
    left->addWidget(CheckBox1);
    left->addWidget(CheckBox2);
    return left;
}

QGridLayout* Tevide_pers::BuildFields() {
    using common::CapacityOf;
    // Two fields a row; the length of a record's text is the record field's.
    common::ui::FormGrid form(this, 2);
    form.grid()->setHorizontalSpacing(8);
    form.grid()->setVerticalSpacing(3);
    // Adds a caption and its edit to the form. The label pointer is asked for only where
    // SetEditMode must hide the caption along with the field, as for the code and the hire date.
    auto field = [&](const char* caption, std::size_t length, int width, QLabel** label = nullptr) {
        return form.AddField(caption, {.max_length = static_cast<int>(length), .width = width},
                             label);
    };
    Edit10 = field("MARCA SALARIAT", 7, 80, &Label10);
    Edit18 = field("DATA ANGAJARE", 10, 100, &Label18);
    Edit1 = field("NUME SALARIAT", CapacityOf(&EmployeeRecord::surname), 200);
    Edit2 = field("PRENUME", CapacityOf(&EmployeeRecord::first_name), 200);
    Edit3 = field("COD NUMERIC PERSONAL", CapacityOf(&EmployeeRecord::personal_code), 130);
    Edit11 = field("VARSTA", 0, 120);
    // The age is worked out by ShowAge from the personal code, so it is not typed and has no place
    // in SetFieldOrder.
    Edit11->setReadOnly(true);
    Edit7 = field("IMPORTANTA", 1, 40);
    Edit6 = field("SALARIU BRUT", 14, 130);
    Edit6->setAlignment(Qt::AlignRight);
    Edit4 = field("LOC PLATA", 10, 80);
    // Takes the place of a field beside Edit4 and shows the name that belongs to the payment place
    // code.
    Label3 = new QLabel(this);
    form.AddAcross(Label3, 2);
    Edit20 = field("FUNCTIE", CapacityOf(&EmployeeRecord::occupation_code), 130);
    Edit21 = field("DENUMIRE FUNCTIE", CapacityOf(&EmployeeRecord::occupation_name), 200);
    // In the order Enter walks them: the short name, the two cards, the bank.
    Edit9 = field("DENUMIRE PRESCURTA", CapacityOf(&EmployeeRecord::occupation_short), 90);
    // The record keeps a card number in two parts, a head and a tail, so the limit is the length
    // of the whole number and not the capacity of one record field.
    Edit13 = field("CARD SALARIU", EmployeeEditor::kCardLength, 220);
    Edit14 = field("CARD RETINERI", EmployeeEditor::kCardLength, 220);
    Edit15 = field("CONT BANCAR", 10, 90);
    Edit16 = field("CASA SANATATE", 10, 60);
    Edit17 =
        field("DENUMIRE CASA SANATATE", CapacityOf(&EmployeeIncomeRecord::health_house_name), 200);
    // The address the pay slips are mailed to (EMAILS.TXT), on the row of the two boxes.
    EditEmail = field("E-MAIL", 60, 220);
    CAMP_FISA = new QCheckBox("FISA FISCALA 1", this);
    CAMP_SURSE = new QCheckBox("ARE ALTE SURSE DE VENIT", this);
    // The eighteen items before EditEmail fill nine rows of two, so EditEmail starts a row and
    // columns 2 and 3 beside it are free. Adding or removing a single field above would break
    // this.
    form.grid()->addWidget(CAMP_FISA, form.row(), 2);
    form.grid()->addWidget(CAMP_SURSE, form.row(), 3);
    return form.grid();
}

QHBoxLayout* Tevide_pers::BuildChoices() {
    auto* groups = new QHBoxLayout;
    // Two columns each: the window in edit mode fits a screen of 768 lines.
    camp_rd = new common::ui::RadioGroup("CAMP  RD", kCategoryItems, 2, this);
    camp_norma = new common::ui::RadioGroup("NORMA DE LUCRU", kNormItems, 2, this);
    camp_tipc = new common::ui::RadioGroup("TIP CONTRACT", kContractItems, 2, this);
    auto* side = new QVBoxLayout;
    side->addWidget(camp_norma);
    side->addWidget(camp_tipc);
    groups->addWidget(camp_rd);
    groups->addLayout(side);
    return groups;
}

QHBoxLayout* Tevide_pers::BuildBonusGrids() {
    // The three bonus grids side by side, read left to right as Enter goes.
    auto* bonuses = new QHBoxLayout;
    // Makes one captioned bonus grid. The label comes back through a reference to the member
    // pointer, because FormShow later hides the caption of a group without columns.
    auto bonus_grid = [&](const char* caption, QLabel*& label) {
        label = new QLabel(caption, this);
        auto* g = new QTableWidget(this);
        g->setFixedHeight(52);
        g->horizontalHeader()->setStretchLastSection(false);
        common::ui::SetCellWalk(g, {});
        auto* column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(g);
        bonuses->addLayout(column, 1);
        // BonusCellExit rewrites the cell, which raises this same signal again; the test of
        // showing_ stops that loop and also ignores the values ShowEmployee writes.
        connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) {
            if (!showing_) BonusCellExit(g, item->column());
        });
        return g;
    };
    StringGrid1 = bonus_grid("SPOR PROCENTUAL", LabelGrid1);
    StringGrid2 = bonus_grid("SPOR ORE", LabelGrid2);
    StringGrid3 = bonus_grid("SPOR SUMA", LabelGrid3);
    return bonuses;
}

// Row 0 holds the browse buttons and the two sheet buttons, row 1 the buttons of edit mode.
// SetEditMode shows and hides them; Button3 and Button4 stay visible in both modes.
QGridLayout* Tevide_pers::BuildButtons() {
    auto* buttons = new QGridLayout;
    auto button = [&](const char* caption, int r, int c) {
        auto* b = new QPushButton(caption, this);
        common::ui::SetDialogButton(b);
        buttons->addWidget(b, r, c);
        return b;
    };
    Button2 = button("MARCA NOUA", 0, 0);
    Button8 = button("MODIFICARE MARCA EXISTENTA", 0, 1);
    Button3 = button("DATE EVIDENTA FISCALA", 0, 2);
    Button4 = button("DEDUCERI PERSONALE", 0, 3);
    Button1 = button("TERMINARE", 0, 4);
    Button7 = button("SALVARE DATE IN LUNA CURENTA", 1, 0);
    Button5 = button("MODIFICARE DATE PANA LA ZI", 1, 1);
    Button6 = button("RENUNTARE MODIFICARI", 1, 2);
    Button9 = button("STERGERE MARCA", 1, 3);
    return buttons;
}

// The order of this table is the order in which the fields are registered for the keyboard walk. A
// handler runs when its field is left; Edit17 has none and is registered only for its place in the
// walk.
void Tevide_pers::SetFieldOrder() {
    fields_ = new common::ui::FieldConventions(this);
    const std::pair<QLineEdit*, void (Tevide_pers::*)()> order[] = {
        {Edit10, &Tevide_pers::Edit10Exit},      {Edit18, &Tevide_pers::Edit18Exit},
        {Edit1, &Tevide_pers::Edit1Exit},        {Edit2, &Tevide_pers::Edit2Exit},
        {Edit3, &Tevide_pers::Edit3Exit},        {Edit7, &Tevide_pers::Edit7Exit},
        {Edit6, &Tevide_pers::Edit6Exit},        {Edit4, &Tevide_pers::Edit4Exit},
        {Edit20, &Tevide_pers::Edit20Exit},      {Edit21, &Tevide_pers::Edit21Exit},
        {Edit9, &Tevide_pers::Edit9Exit},        {Edit13, &Tevide_pers::Edit13Exit},
        {Edit14, &Tevide_pers::Edit14Exit},      {Edit15, &Tevide_pers::Edit15Exit},
        {Edit16, &Tevide_pers::Edit16Exit},      {Edit17, nullptr},
        {EditEmail, &Tevide_pers::EditEmailExit}};
    for (const auto& [edit, handler] : order) {
        if (handler) {
            // The handler pointer is copied into the lambda, since the table is local and is gone
            // when the method returns, long before a field is left.
            fields_->AddField(edit, [this, h = handler] { (this->*h)(); });
        } else {
            fields_->AddField(edit);
        }
    }
    fields_->SetSaveButton(Button7);
    fields_->SetEscapeTarget(Button7);
    fields_->SetTabTarget(Button6);
    // F1 in a code field: the lookup by name.
    for (QLineEdit* f : {Edit4, Edit20, Edit16}) fields_->SetLookupKey(f);

    // The search fields need a set of conventions of their own: Enter, Up and Down lead to the
    // list and Escape to Button1, whereas the employee fields lead to the save and cancel buttons.
    auto* searches = new common::ui::FieldConventions(this);
    searches->AddField(Edit8, [this] { Edit8Exit(); });
    searches->AddField(EDIT5, [this] { EDIT5Exit(); });
    for (QLineEdit* f : {Edit8, EDIT5}) {
        for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
            searches->SetKeyTarget(f, key, list_p);
        }
    }
    searches->SetEscapeTarget(Button1);
}

void Tevide_pers::ConnectControls() {
    // The signal also comes when only the column changes, so the rows are compared to avoid
    // reading the files again. In edit mode nothing is reloaded, because ShowSelected would
    // replace the unsaved changes in editor_.
    connect(list_p, &QTableWidget::currentCellChanged, this, [this](int, int, int prev_row, int) {
        if (!showing_ && !edit_mode_ && list_p->currentRow() != prev_row) ShowSelected();
    });
    connect(list_p, &QTableWidget::cellDoubleClicked, this, [this] { ListEnter(); });
    // clicked comes only from the operator, not from setChecked, so ticking a box in code does not
    // refill the list.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tevide_pers::CheckBoxClick);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tevide_pers::CheckBoxClick);
    connect(camp_rd, &common::ui::RadioGroup::Clicked, this, &Tevide_pers::camp_rdClick);
    const std::pair<QPushButton*, void (Tevide_pers::*)()> clicks[] = {
        {Button1, &Tevide_pers::Button1Click}, {Button2, &Tevide_pers::Button2Click},
        {Button3, &Tevide_pers::Button3Click}, {Button4, &Tevide_pers::Button4Click},
        {Button5, &Tevide_pers::Button5Click}, {Button6, &Tevide_pers::Button6Click},
        {Button7, &Tevide_pers::Button7Click}, {Button8, &Tevide_pers::Button8Click},
        {Button9, &Tevide_pers::Button9Click}};
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, handler);
    }
}

// Starts a new menu whenever the menu name differs from that of the listing before. Listings of
// one menu must therefore stand together: names A, A, B give two menus, but A, B, A would give
// three.
void Tevide_pers::BuildMenus() {
    QMenu* sort = MainMenu1->addMenu("TIP SORTARE");
    sort->addAction("TIP SORTARE", this, [this] { tip_sortare_liste->show(); });
    QMenu* current = nullptr;
    std::string_view current_name;
    for (const PersonnelListingInfo& info : PersonnelListings()) {
        if (!current || info.menu != current_name) {
            current = MainMenu1->addMenu(FromStored(info.menu));
            current_name = info.menu;
        }
        // The id is copied, since info exists only during the loop.
        current->addAction(FromStored(info.item), this, [this, id = info.id] { ListingClick(id); });
    }
}

// ---- showing ----

void Tevide_pers::FormShow() {
    LabelDate->setText(
        QString::fromStdString("DATA DE LUCRU " + common::FormatDate(ctx_.WorkingDate)));
    // Minus one is what this dialog also uses when a code cannot be parsed. Loading it gives
    // copy() something to return before a row is selected.
    editor_.Load(lines_.Read(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, -1));
    if (lines_.MonthExists(ctx_.CompanyFolder, ctx_.WorkingMonth)) {
        lines_.IndexMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                          ctx_.PaymentPlaceList);
    } else {
        // Links of another month would lead to lines of a file that is not there.
        ctx_.EmployeeList.ForEachEntry('F');
        ctx_.PaymentPlaceList.ForEachEntry('F');
        op_.ShowMessage(kNoMonthPayrollMessage);
    }
    const company::CompanySettings& s = ctx_.CompanySettings;
    QTableWidget* grids[] = {StringGrid1, StringGrid2, StringGrid3};
    QLabel* labels[] = {LabelGrid1, LabelGrid2, LabelGrid3};
    const char* headers[] = {"SP.TARIFAR", "SP.ORE", "SPOR SUMA"};
    for (int g = 0; g < 3; ++g) {
        std::vector<std::string> titles;
        // The column count is later used to index the bonus arrays of the month line, so a count
        // from the settings is held between 0 and kBonusCount. A negative count acts as 0, which
        // leaves the group without columns and hides its caption.
        const int count = std::clamp(s.bonus_count[static_cast<std::size_t>(g)], 0,
                                     static_cast<int>(MonthLineFields::kBonusCount));
        for (int i = 0; i < count; ++i) {
            titles.push_back(
                s.bonus_names[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)].str());
        }
        common::ui::SetupTitledGrid(grids[g], titles, count);
        grids[g]->setToolTip(headers[g]);
        labels[g]->setVisible(count > 0);
    }
    FillList();
    // Comes after the grids are set up, because SetEditMode looks for the first grid that has
    // columns.
    SetEditMode(false);
    ShowSelected();
}

// Refilling moves the current row, so showing_ keeps those moves from loading employees. The
// fields are not renewed here: a caller that wants them to match the list calls ShowSelected or
// ShowEmployee afterwards.
void Tevide_pers::FillList() {
    showing_ = true;
    // description_ is prepared here and kept, because Save uses it again to add the row of a new
    // employee.
    EmployeeGridColumns(list_p, description_);
    EmployeeGridQuery q;
    q.by_place = CheckBox1->isChecked();
    q.include_unlinked = CheckBox2->isChecked();
    q.year = ctx_.WorkingDate.year;
    q.month = ctx_.WorkingMonth;
    FillEmployeeGrid(list_p, description_, ctx_.CompanyFolder, ctx_.EmployeeList,
                     ctx_.PaymentPlaceList, q);
    showing_ = false;
}

std::int32_t Tevide_pers::SelectedCode() const {
    return GridRowCode(list_p, common::ui::CurrentGridRow(list_p));
}

// Grid rows are counted from 1 here, which leaves 0 free to mean that the code is not in the list.
// That happens for a new employee, and Save relies on it.
int Tevide_pers::RowOfCode(std::int32_t code) const {
    for (int r = 1; r <= list_p->rowCount(); ++r) {
        if (GridRowCode(list_p, r) == code) return r;
    }
    return 0;
}

void Tevide_pers::ShowSelected() {
    ShowEmployee(SelectedCode());
}

// Reads the employee again and replaces whatever editor_ held, so unsaved changes are lost;
// callers use this on purpose to cancel an edit or to show what was stored. The controls are
// filled from copy() only after the load.
void Tevide_pers::ShowEmployee(std::int32_t code) {
    editor_.Load(lines_.Read(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, code));
    const EmployeeRecord& e = copy().employee;
    const EmployeeIncomeRecord& i = copy().income;
    const MonthLineFields& l = copy().line;
    showing_ = true;
    LabelCode->setText(FromStored("MARCA " + e.employee_code.str()));
    SetStoredText(Edit10, e.employee_code.str());
    SetStoredText(Edit1, e.surname.str());
    SetStoredText(Edit2, e.first_name.str());
    SetStoredText(Edit3, e.personal_code.str());
    SetStoredText(Edit4, std::to_string(l.payment_place));
    PlaceName();
    SetStoredText(Edit6, Amount(l.base_salary));
    SetStoredText(Edit7, std::string(1, ImportanceLetter(i.importance)));
    SetStoredText(Edit20, e.occupation_code.str());
    SetStoredText(Edit21, e.occupation_name.str());
    SetStoredText(Edit9, e.occupation_short.str());
    SetStoredText(Edit13, e.salary_card.str() + e.salary_card_tail.str());
    SetStoredText(Edit14, e.deduction_card.str() + e.deduction_card_tail.str());
    SetStoredText(Edit15, common::RightAligned(static_cast<std::int64_t>(i.bank_number), 6));
    SetStoredText(Edit16, std::to_string(static_cast<std::int64_t>(i.health_house_code)));
    SetStoredText(Edit18, EmployeeDateText(e.hire_date));
    // The address is not part of the editor's records. It is looked up by employee code in its own
    // file, and an employee without an entry gets an empty field.
    const personnel::EmailAddresses emails = personnel::ReadEmailAddresses(ctx_.CompanyFolder);
    const auto email = emails.find(code);
    EditEmail->setText(email != emails.end() ? QString::fromStdString(email->second) : QString());
    HealthHouseName();
    camp_rd->SetItemIndex(CategoryItem(l.category));
    // The month line comes first, and a blank there means it has no code of its own, so the income
    // record decides. A line code of ' ' with an income code of '6' selects item 5. The contract
    // type below follows the same rule.
    camp_norma->SetItemIndex(
        NormItem(l.part_time_code != ' ' ? l.part_time_code : i.part_time_code));
    camp_tipc->SetItemIndex(
        ContractItem(l.contract_code != ' ' ? l.contract_code : i.contract_code));
    // Only '0' clears this box, and only '2' clears the next one; any other value, a blank
    // included, shows as ticked.
    CAMP_SURSE->setChecked(e.has_other_income != '0');
    CAMP_FISA->setChecked(i.fiscal_sheet_code != '2');
    // The order must match the three grids and the groups in ReadControls: percent of base,
    // percent of hours, fixed sum.
    const std::array<const std::array<double, 10>*, 3> arrays = {
        &l.bonus_percent_base, &l.bonus_percent_hours, &l.bonus_fixed};
    QTableWidget* grids[] = {StringGrid1, StringGrid2, StringGrid3};
    for (int g = 0; g < 3; ++g) {
        for (int c = 0; c < grids[g]->columnCount(); ++c) {
            common::ui::SetGridText(
                grids[g], 1, c,
                common::FormatFixed(
                    (*arrays[static_cast<std::size_t>(g)])[static_cast<std::size_t>(c)], 0, 2));
        }
    }
    ShowAge();
    showing_ = false;
}

// AgeFromPersonalCode packs two numbers into one: 4307 splits into 43 and 7 and gives the text "
// 43+   7". The code is taken from copy(), so the editor must have accepted it first.
void Tevide_pers::ShowAge() {
    const int age =
        common::AgeFromPersonalCode(copy().employee.personal_code.str(), ctx_.WorkingDate);
    SetStoredText(Edit11,
                  common::RightAligned(age / 100, 4) + "+" + common::RightAligned(age % 100, 4));
}

// The stored name, or the list's for the code when none is stored (a new employee).
void Tevide_pers::HealthHouseName() {
    std::string name = copy().income.health_house_name.str();
    if (name.empty()) {
        const common::NomenEntry* h = ctx_.HealthHouseList.FindByCode(
            static_cast<std::int32_t>(copy().income.health_house_code));
        if (h) name = h->name();
    }
    // With no stored name and a code that is not in the list the field is left empty. Only the
    // control is changed, not the record.
    SetStoredText(Edit17, name);
}

// Reads the place from copy() and not from Edit4, so it is called after the editor has taken the
// new place. A place that is not in the list clears the label.
void Tevide_pers::PlaceName() {
    const common::NomenEntry* p = ctx_.PaymentPlaceList.FindByCode(copy().line.payment_place);
    Label3->setText(p ? FromStored(p->name()) : QString());
}

// ---- modes ----

void Tevide_pers::SetEditMode(bool edit) {
    edit_mode_ = edit;
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button8), static_cast<QWidget*>(Edit8),
                       static_cast<QWidget*>(EDIT5)}) {
        w->setVisible(!edit);
    }
    for (QWidget* w : {static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button9)}) {
        w->setVisible(edit);
    }
    // While an employee is being edited the list is locked, so the selection cannot move away from
    // the one held in editor_.
    list_p->setEnabled(!edit);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Edit1,     Edit2,      Edit3,       Edit4,       Edit6,      Edit7,
             Edit20,    Edit21,     Edit9,       Edit13,      Edit14,     Edit15,
             Edit16,    Edit17,     EditEmail,   camp_rd,     camp_norma, camp_tipc,
             CAMP_FISA, CAMP_SURSE, StringGrid1, StringGrid2, StringGrid3}) {
        w->setEnabled(edit);
    }
    Edit18->setEnabled(edit);
    // The code and the hire date are open only for a new employee. Callers must set new_employee_
    // before this call, or the wrong fields appear.
    for (QWidget* w : std::initializer_list<QWidget*>{Label10, Edit10, Label18, Edit18}) {
        w->setVisible(edit && new_employee_);
    }
    // Enter in Edit17 goes to the first bonus grid that has columns: with 0, 3 and 2 columns that
    // is StringGrid2. If none has columns, no such target is set.
    QTableWidget* first_grid = nullptr;
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3}) {
        if (!first_grid && g->columnCount() > 0) first_grid = g;
    }
    if (first_grid) fields_->SetKeyTarget(Edit17, Qt::Key_Return, first_grid);
}

// Starts the change of the selected employee, from Enter, a double click or Button8. The employee
// is read again first, so the edit begins from what is stored now. The guard keeps a second call
// from throwing away an edit in progress.
void Tevide_pers::ListEnter() {
    if (edit_mode_) return;
    ShowSelected();
    new_employee_ = false;
    SetEditMode(true);
    Edit1->setFocus();
}

void Tevide_pers::CheckBoxClick() {
    FillList();
    // FillList does not renew the fields, and another employee may now be on the current row.
    ShowSelected();
}

// An empty search field leaves the selection alone, so passing through it does nothing. The move
// to the found row is muted and the employee is then loaded once, even if the row did not change.
void Tevide_pers::Search(QLineEdit* field, int column, char mode, int focus_column) {
    if (field->text().trimmed().isEmpty()) return;
    showing_ = true;
    common::ui::FindInGrid(list_p, field, column, mode, focus_column);
    showing_ = false;
    ShowSelected();
}

void Tevide_pers::Edit8Exit() {
    Search(Edit8, 1, 'C', 3);
}

// Column 2 holds the name, the same column that Save rewrites after a change.
void Tevide_pers::EDIT5Exit() {
    Search(EDIT5, 2, 'S', 2);
}

// ---- the fields ----

void Tevide_pers::Edit10Exit() {
    // The editor has the last word on the code, so the field and the caption show what it
    // returned, which may differ from what was typed.
    const std::int32_t code =
        editor_.SetNewCode(common::TextToInt(StoredText(Edit10)), ctx_.EmployeeList, op_);
    SetStoredText(Edit10, std::to_string(code));
    LabelCode->setText(FromStored("MARCA " + std::to_string(code)));
}

void Tevide_pers::Edit18Exit() {
    const bool taken = editor_.SetHireDate(StoredText(Edit18), ctx_.WorkingDate, op_);
    // The field shows the date the record holds, also after a refusal. It is written before
    // selectAll, so that the whole text is selected and can be typed over.
    SetStoredText(Edit18, EmployeeDateText(copy().employee.hire_date));
    if (taken) return;
    Edit18->setFocus();
    Edit18->selectAll();
}

// Like the other exit handlers, this stores the text and then shows the record's value, so the
// operator sees at once what was really kept.
void Tevide_pers::Edit1Exit() {
    editor_.SetSurname(StoredText(Edit1));
    SetStoredText(Edit1, copy().employee.surname.str());
}

void Tevide_pers::Edit2Exit() {
    editor_.SetFirstName(StoredText(Edit2));
    SetStoredText(Edit2, copy().employee.first_name.str());
}

void Tevide_pers::Edit3Exit() {
    const bool valid = editor_.SetPersonalCode(StoredText(Edit3), op_);
    SetStoredText(Edit3, copy().employee.personal_code.str());
    // The age is worked out again only for an accepted code; otherwise the earlier one stays.
    if (valid) ShowAge();
}

// Turns what was typed in a code field into an entry of the list. The result has three states:
// nullopt when a lookup ended without a choice, a null pointer for a number that has no entry, and
// otherwise the entry. "BAC" opens the lookup with that text; "12" is searched as a code and, when
// missing, may be created. The letter tells the creation form which list it works for.
std::optional<const common::NomenEntry*> Tevide_pers::TakeCode(QLineEdit* field,
                                                               common::lnom_ob& list, char letter) {
    const std::string text = common::UpperStored(StoredText(field));
    if (StartsWithLetter(text)) {
        common::ui::Tshelp lookup(list, text, this);
        run_modal(lookup);
        const std::int32_t code = lookup.result_code();
        const common::NomenEntry* chosen = code > 0 ? list.FindByCode(code) : nullptr;
        // Nothing chosen: the field keeps what it held.
        if (!chosen) return std::nullopt;
        return chosen;
    }
    const std::int32_t code = common::TextToInt(text);
    const common::NomenEntry* found = list.FindByCode(code);
    // Zero and negative numbers are not offered for creation, so the question does not come for
    // them.
    if (!found && code > 0 && op_.Confirm(kCreateCodeQuestion)) {
        common::ui::Tintrod_lp add(letter, code, std::to_string(code), "", list, ctx_.CompanyFolder,
                                   op_, this);
        run_modal(add);
        // Only the answer 'D' means the form saved something, and the list is then searched again
        // for the new entry.
        if (add.result_letter() == 'D') found = list.FindByCode(code);
    }
    // Callers read the number from the field again when they get a null pointer, so it is
    // rewritten here in plain form.
    if (!found) SetStoredText(field, std::to_string(code));
    return found;
}

void Tevide_pers::Edit4Exit() {
    const auto p = TakeCode(Edit4, ctx_.PaymentPlaceList, 'L');
    // The first test is on the optional, the second on the pointer inside it. A cancelled lookup
    // keeps the old place, while a number without an entry is stored as typed.
    if (p) editor_.SetPaymentPlace(*p ? (*p)->code() : common::TextToInt(StoredText(Edit4)));
    SetStoredText(Edit4, std::to_string(copy().line.payment_place));
    PlaceName();
}

void Tevide_pers::Edit6Exit() {
    editor_.SetBaseSalary(common::TextToNumber(StoredText(Edit6)));
    SetStoredText(Edit6, Amount(copy().line.base_salary));
}

void Tevide_pers::Edit7Exit() {
    editor_.SetImportance(StoredText(Edit7));
    SetStoredText(Edit7, std::string(1, copy().income.importance));
}

void Tevide_pers::Edit20Exit() {
    // Not in the list and not created: the number, without a name.
    if (const auto taken = TakeCode(Edit20, ctx_.CorList, 'F')) {
        editor_.SetOccupation(*taken, common::TextToInt(StoredText(Edit20)));
    }
    // Also runs after a cancelled lookup, where it replaces the typed letters with the code the
    // record still holds.
    SetStoredText(Edit21, copy().employee.occupation_name.str());
    SetStoredText(Edit20, copy().employee.occupation_code.str());
}

void Tevide_pers::Edit21Exit() {
    editor_.SetOccupationName(StoredText(Edit21));
    SetStoredText(Edit21, copy().employee.occupation_name.str());
}

void Tevide_pers::Edit9Exit() {
    editor_.SetOccupationShort(StoredText(Edit9));
    SetStoredText(Edit9, copy().employee.occupation_short.str());
}

void Tevide_pers::Edit13Exit() {
    editor_.SetSalaryCard(StoredText(Edit13));
    // The record holds the number in two parts, and they are joined again for the field.
    SetStoredText(Edit13,
                  copy().employee.salary_card.str() + copy().employee.salary_card_tail.str());
}

void Tevide_pers::Edit14Exit() {
    editor_.SetDeductionCard(StoredText(Edit14));
    SetStoredText(Edit14,
                  copy().employee.deduction_card.str() + copy().employee.deduction_card_tail.str());
}

void Tevide_pers::Edit15Exit() {
    editor_.SetBankNumber(common::TextToInt(StoredText(Edit15)));
    SetStoredText(Edit15,
                  common::RightAligned(static_cast<std::int64_t>(copy().income.bank_number), 6));
}

void Tevide_pers::Edit16Exit() {
    const auto taken = TakeCode(Edit16, ctx_.HealthHouseList, 'C');
    // value_or makes a cancelled lookup and an unlisted number look the same, so taken must still
    // be tested before anything is stored.
    const common::NomenEntry* h = taken.value_or(nullptr);
    if (taken) {
        editor_.SetHealthHouse(h ? h->code() : common::TextToInt(StoredText(Edit16)));
        // For a number that is not in the list the name is cleared, so the old name does not stay
        // beside the new code.
        SetStoredText(Edit17, h ? h->name() : std::string());
    }
    SetStoredText(Edit16,
                  std::to_string(static_cast<std::int64_t>(copy().income.health_house_code)));
}

// Only tidies the text and stores nothing. A wrong address stays as typed for the operator to
// correct, and Save refuses it.
void Tevide_pers::EditEmailExit() {
    const auto email = personnel::NormalizeEmail(EditEmail->text().toStdString());
    if (email) EditEmail->setText(QString::fromStdString(*email));
}

// Takes the category at once, because the contract type and the payment place are checked against
// it. The contract type that follows from it only moves the radio button; ReadControls stores it
// later.
void Tevide_pers::camp_rdClick(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kCategories))) return;
    editor_.SetCategory(kCategories[index]);
    // With nothing selected the index is -1, which would give the character before '0'; max turns
    // that into '0'.
    const char shown = static_cast<char>('0' + std::max(camp_tipc->ItemIndex(), 0));
    const char contract = ContractTypeForCategory(copy().line.category, shown);
    camp_tipc->SetItemIndex(ContractItem(contract));
    if (!PlaceMatchesCategory(ctx_.PaymentPlaceList, copy().line.payment_place,
                              copy().line.category)) {
        op_.ShowMessage(kPlaceCategoryMismatchMessage);  // only a warning here
    }
}

// Rewrites a typed bonus with two decimals and leaves an empty cell empty. The value reaches the
// editor only through ReadControls.
void Tevide_pers::BonusCellExit(QTableWidget* grid, int column) {
    const std::string text = common::ui::GridText(grid, 1, column);
    showing_ = true;
    if (!text.empty()) {
        const double value = common::TextToNumber(common::UpperStored(text));
        common::ui::SetGridText(grid, 1, column, common::FormatFixed(value, 0, 2));
    }
    showing_ = false;
}

// Without a selected category the editor keeps the one it has, whereas the norm and the contract
// type fall back to their first item. The bonuses are read for the visible columns only.
void Tevide_pers::ReadControls() {
    if (camp_rd->ItemIndex() >= 0) editor_.SetCategory(kCategories[camp_rd->ItemIndex()]);
    editor_.SetWorkNorm(kNorms[std::max(camp_norma->ItemIndex(), 0)]);
    editor_.SetContractType(static_cast<char>('0' + std::max(camp_tipc->ItemIndex(), 0)));
    editor_.SetFiscalSheetOne(CAMP_FISA->isChecked());
    editor_.SetOtherIncomeSources(CAMP_SURSE->isChecked());
    const std::pair<QTableWidget*, BonusGroup> grids[] = {
        {StringGrid1, BonusGroup::kPercentOfBase},
        {StringGrid2, BonusGroup::kPercentOfHours},
        {StringGrid3, BonusGroup::kFixed}};
    for (const auto& [grid, group] : grids) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            editor_.SetBonus(group, static_cast<std::size_t>(c),
                             common::TextToNumber(common::ui::GridText(grid, 1, c)));
        }
    }
}

// ---- the buttons ----

bool Tevide_pers::Save(bool earlier_months) {
    // The field being edited has not been left yet.
    if (QWidget* f = focusWidget()) fields_->Exit(f);
    ReadControls();
    const std::optional<std::string> email =
        personnel::NormalizeEmail(EditEmail->text().toStdString());
    // Checked before anything is written, so a wrong address stops the whole save and the operator
    // stays in edit mode.
    if (!email) {
        op_.ShowMessage("ADRESA DE E-MAIL GRESITA: " +
                        common::Utf8ToStored(EditEmail->text().toStdString()));
        EditEmail->setFocus();
        return false;
    }
    SaveOptions options;
    options.new_employee = new_employee_;
    options.earlier_months = earlier_months;
    options.read_earlier = true;
    // A false result leaves the dialog in edit mode with the typed values. Stored data that
    // changed in the meantime comes as an exception instead, and the lists are then read again.
    try {
        if (!editor_.Save(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                          ctx_.PaymentPlaceList, options, lines_, op_)) {
            return false;
        }
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        ChangedElsewhere();
        return false;
    }
    const std::int32_t code = ParseEmployeeCode(copy().employee.employee_code.str()).value_or(-1);
    const personnel::EmailAddresses emails = personnel::ReadEmailAddresses(ctx_.CompanyFolder);
    const auto stored = emails.find(code);
    // The address is written only when it differs from the stored one, and no entry counts as an
    // empty address. An employee without an address whose field is blank therefore writes nothing.
    if (code >= 0 && *email != (stored != emails.end() ? stored->second : std::string())) {
        try {
            personnel::WriteEmailAddresses(ctx_.CompanyFolder, {{code, *email}});
        } catch (const common::FileError& e) {
            // By now the employee is saved, so a failure here is reported and the rest goes on.
            op_.ShowMessage(e.what());
        }
    }
    const common::NomenEntry* entry = ctx_.EmployeeList.FindByCode(code);
    int row = RowOfCode(code);
    showing_ = true;
    // An empty list still has one blank data row, which is used first: the first employee goes to
    // row 1, and after five employees the next goes to row 6. The row is not sorted into place
    // until the list is filled again.
    if (row == 0) {
        // A new last row, which becomes the selection.
        row = common::ui::GridText(list_p, 1, 1).empty() ? 1 : list_p->rowCount() + 1;
        common::ui::SetGridDataRows(list_p, row);
        EmployeeGridRow r;
        r.code = code;
        r.number = common::RightAligned(row, 5);
        r.code_cell = common::RightAligned(code, 6);
        r.name = entry ? entry->name() : DisplayName(copy().employee);
        // A negative line index means the employee has no line in this month, which is marked with
        // a star instead of a place.
        r.place_cell =
            copy().line_index >= 0 ? common::RightAligned(copy().line.payment_place, 5) : "*";
        SetEmployeeGridRow(list_p, description_, row, r);
    } else if (entry) {
        common::ui::SetGridText(list_p, row, 2, entry->name());
    }
    common::ui::SetCurrentGridRow(list_p, row, 1);
    showing_ = false;
    // Cleared before SetEditMode, which would otherwise treat the saved employee as still new.
    // ShowEmployee then reads back what was stored.
    new_employee_ = false;
    SetEditMode(false);
    ShowEmployee(code);
    list_p->setFocus();
    return true;
}

void Tevide_pers::Button7Click() {
    Save(false);
}

void Tevide_pers::Button5Click() {
    // Refused before the question is asked: a new employee has to be saved in the current month
    // with Button7.
    if (new_employee_) {
        op_.ShowMessage(kNewEmployeeEarlierMonthsMessage);
        return;
    }
    if (!op_.Confirm(kSaveEarlierMonthsQuestion)) return;
    Save(true);
}

void Tevide_pers::Button6Click() {
    // Remembered because the flag must be cleared before SetEditMode. The changes live only in
    // editor_, so reading the selected employee again is enough to drop them.
    const bool was_new = new_employee_;
    new_employee_ = false;
    SetEditMode(false);
    // The row was stored one higher than it was: row 4 is kept as 5 and comes back as 5 - 1 = 4.
    // The lower limit of 1 covers the case where no row was current.
    if (was_new) common::ui::SetCurrentGridRow(list_p, std::max(row_before_new_ - 1, 1), 1);
    ShowSelected();
    list_p->setFocus();
}

void Tevide_pers::Button8Click() {
    ListEnter();
}

// Shows an unused code as if it were an employee, fills in the defaults and only then opens the
// fields. Nothing is stored until Save. The current row is remembered so that Button6 can return
// to it.
void Tevide_pers::Button2Click() {
    row_before_new_ = common::ui::CurrentGridRow(list_p) + 1;
    new_employee_ = true;
    const std::int32_t code = NextEmployeeCode(ctx_.EmployeeList);
    ShowEmployee(code);
    // Hired on the first day of the month unless the clerk types another day;
    // insured at the company's own health house (the first of its list).
    editor_.SetHireDate(DefaultHireDate(ctx_.WorkingDate));
    SetStoredText(Edit18, EmployeeDateText(copy().employee.hire_date));
    // The default is used only when the loaded income record has no health house.
    if (copy().income.health_house_code == 0) {
        editor_.SetHealthHouse(
            common::TextToInt(company::ReadFirstLine(ctx_.CompanyFile(common::kHealthHouseFile))));
        SetStoredText(Edit16,
                      std::to_string(static_cast<std::int64_t>(copy().income.health_house_code)));
        HealthHouseName();
    }
    SetEditMode(true);
    SetStoredText(Edit10, std::to_string(code));
    Edit10->setFocus();
}

void Tevide_pers::Button9Click() {
    const std::int32_t code = ParseEmployeeCode(copy().employee.employee_code.str()).value_or(-1);
    // A new employee is not in the list yet, so there is nothing to delete; Button6 gives up the
    // entry instead.
    if (new_employee_ || !ctx_.EmployeeList.FindByCode(code)) {
        op_.ShowMessage(kCodeNotFoundMessage);
        return;
    }
    // A line in a closed month stays: refused before the questions.
    lines_.RefuseClosedMonthLines(ctx_.CompanyFolder, code);
    // The month lines belong to lines_, so their removal is handed over as a function. A false
    // result means nothing more is to be done, and the dialog stays in edit mode.
    const bool deleted = DeleteEmployee(
        ctx_.CompanyFolder, ctx_.EmployeeList, code, ctx_.WorkingDate, op_,
        [this](std::int32_t c) { lines_.ClearEmployeeLines(ctx_.CompanyFolder, c); });
    if (!deleted) return;
    SetEditMode(false);
    FillList();
    ShowSelected();
}

// Gives the list entry for an employee that is already stored, or shows a message and returns
// null. The sheets save through entry->value, so an entry with a negative value is refused as
// well.
common::NomenEntry* Tevide_pers::SavedEntry() {
    if (new_employee_) {
        op_.ShowMessage(kSaveNewFirstMessage);
        return nullptr;
    }
    const std::int32_t code = ParseEmployeeCode(copy().employee.employee_code.str()).value_or(-1);
    common::NomenEntry* entry = ctx_.EmployeeList.FindByCode(code);
    if (!entry || entry->value < 0) {
        op_.ShowMessage(kCodeNotFoundMessage);
        return nullptr;
    }
    return entry;
}

void Tevide_pers::Button3Click() {
    common::NomenEntry* entry = SavedEntry();
    if (!entry) return;
    Tfisa_fisc sheet(
        copy().employee, copy().income, ctx_.DefaultLeaveDays, ctx_.CorList, op_,
        [this](std::int32_t code, const std::string& text) {
            common::ui::Tintrod_lp add('F', code, text, "", ctx_.CorList, ctx_.CompanyFolder, op_,
                                       this);
            // The sheet creates a missing occupation with the same form and the letter 'F' used by
            // Edit20Exit; true tells it that the entry was saved.
            run_modal(add);
            return add.result_letter() == 'D';
        },
        this);
    RunEmployeeSheet(sheet, *entry);
}

void Tevide_pers::Button4Click() {
    common::NomenEntry* entry = SavedEntry();
    if (!entry) return;
    Tfisa_pers sheet(copy().employee, copy().income, ctx_.WorkingMonth, op_, this);
    RunEmployeeSheet(sheet, *entry);
}

// Shared by both sheets, which only need to offer saved(), employee() and income(). A sheet closed
// without saving changes nothing. Otherwise its records replace those in editor_, are written in
// one transaction and then read back for display.
template <class Sheet>
void Tevide_pers::RunEmployeeSheet(Sheet& sheet, common::NomenEntry& entry) {
    run_modal(sheet);
    if (!sheet.saved()) return;
    editor_.TakeRecords(sheet.employee(), sheet.income());
    try {
        // Both records or neither.
        common::FileTransaction tx(ctx_.CompanyFolder, "PERSONAL", ctx_.WorkingMonth,
                                   "DATELE MARCII " + std::to_string(entry.code()));
        editor_.SaveRecords(ctx_.CompanyFolder, entry.value);
        // Reached only when the write did not throw. On an exception tx is destroyed without a
        // commit before the handler below starts to read the lists again.
        tx.Commit();
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        ChangedElsewhere();
        return;
    }
    ShowEmployee(entry.code());
}

void Tevide_pers::ChangedElsewhere() {
    // The lists as stored now: another program may have added employees or
    // given this one a line of the month.
    const std::int32_t code = ParseEmployeeCode(copy().employee.employee_code.str()).value_or(-1);
    // The employee list is rebuilt first, because IndexMonth then ties the month's lines to its
    // entries. The code was taken beforehand to find the employee again in the new list.
    BuildEmployeeIndex(ctx_.CompanyFolder, ctx_.EmployeeList, &ctx_.CorList, op_);
    if (lines_.MonthExists(ctx_.CompanyFolder, ctx_.WorkingMonth)) {
        lines_.IndexMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList,
                          ctx_.PaymentPlaceList);
    }
    FillList();
    if (!new_employee_) {
        // The fields show what is stored; the operator makes his change again.
        if (const int row = RowOfCode(code); row > 0) common::ui::SetCurrentGridRow(list_p, row, 1);
        ShowEmployee(code);
        return;
    }
    // Another program took the new employee's code: the next free one for
    // what was typed.
    const std::int32_t code_next = NextEmployeeCode(ctx_.EmployeeList);
    const std::string next = std::to_string(code_next);
    // Only the code changes. ShowEmployee is not called here, because it would reload editor_ and
    // lose what was typed; the dialog stays in edit mode, ready for another save.
    editor_.SetCode(code_next);
    SetStoredText(Edit10, next);
    LabelCode->setText(FromStored("MARCA " + next));
}

void Tevide_pers::Button1Click() {
    accept();
}

// The sort choice is read at the moment of the click, so a change in the group applies to the next
// listing.
void Tevide_pers::ListingClick(PersonnelListing id) {
    common::PrintListing(op_, WriteMonthListing(ctx_, id, tip_sortare_liste->ItemIndex(), lines_));
}

// Handles the keys of the list, the only control this filter is installed on. Returning true ends
// the key there, so Escape goes through Button1Click and not through QDialog's own handling.
// Key_Return is the main Enter key and Key_Enter the one on the number pad. In edit mode the list
// is disabled and gets no keys.
bool Tevide_pers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == list_p) {
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                ListEnter();
                return true;
            case Qt::Key_Escape:
                Button1Click();
                return true;
            case Qt::Key_F4:
                ListingClick(PersonnelListing::kMonth);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace personnel::ui
