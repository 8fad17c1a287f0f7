/*
 * Main board of the payroll program: shows the working date, month, company and operator, and
 * opens the function windows. Buttons and menu items are built from the table of
 * shell::BoardControls(), and each carries its index there to RunControl, which picks the handler;
 * function windows go through OpenModule, which hides the board while one runs. The handlers share
 * ctx_, and the Show methods copy it to the widgets, so they must follow a change to it.
 * FormCreate is a separate step after construction that picks the first company and loads its
 * data. ApplicationEnd, thrown as an exception, ends the program from inside a handler.
 */
#include "shell/ui/torbit_sal.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/ui/module_registry.h"
#include "company/ui/taleg_s.h"
#include "company/ui/tncasier.h"
#include "shell/company_context.h"
#include "shell/dispatcher.h"

namespace shell::ui {

namespace {

using common::ui::FromStored;

QLabel* BoldLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Which board group each function button sits in, in reading order.
struct BoardGroup {
    const char* title;
    std::initializer_list<int> buttons;
};
// The position in this array matters: BuildBoard puts groups 0 and 2 in the left column and 1 and
// 3 in the right. Each number needs a BoardControls() entry without a menu, because that entry is
// what creates the button. Buttons 1, 2 and 3 are left out here and go in the bottom row.
const BoardGroup kBoardGroups[] = {
    {"PERSONAL SI SOCIETATE", {4, 5, 6}},
    {"LUCRUL IN LUNA", {13, 16, 12, 11, 10, 15, 18, 17}},
    {"STATE DE PLATA", {14, 19, 9}},
    {"FISCALITATE", {7, 8}},
};

// Year of the system clock, not of the working date. tm_year counts from 1900, so 124 gives 2024.
int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace

Torbit_sal::Torbit_sal(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), op_(op) {
    setObjectName("Torbit_sal");
    login = company::ui::MakeLoginWindow(op_, this);
    // Both callers set CompanyFolder to the program folder first, so a chooser that returns no
    // folder leaves the board there. The end check stands before the assignment, so an end of the
    // application raised there leaves the folder untouched.
    choose_company = [this](company::WorkContext& ctx, std::string_view kind) {
        auto folder = company::ui::ChooseCompany(ctx.CompanyRegister, ctx.ProgramFolder, kind,
                                                 CurrentYear(), op_, this);
        company::ui::ThrowIfApplicationEnded();
        if (folder) ctx.CompanyFolder = *folder;
    };
    Build();
}

Torbit_sal::~Torbit_sal() = default;

// The key is the caption exactly as the table holds it, trailing spaces included; an unknown
// caption gives null.
QAction* Torbit_sal::MenuItem(std::string_view caption) const {
    auto it = menu_items_.find(caption);
    return it == menu_items_.end() ? nullptr : it->second;
}

// ---- layout ----

void Torbit_sal::Build() {
    setWindowTitle(common::ui::kApplicationTitle);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(10);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildBoard(), 1);
    // Enter, Up and Down go from the working fields to Button4, so that a
    // second Enter opens it.
    for (QLineEdit* f : {sdata, Edit1}) {
        // This has to come after both builders: BuildHeader creates conventions_ and the two
        // fields, BuildBoard creates Button[4].
        for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
            conventions_->SetKeyTarget(f, key, Button[4]);
        }
    }
    setCentralWidget(central);
    BuildMenu();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setContentsMargins(12, 0, 12, 2);
    // A label of its own: a passing menu would wipe a status message.
    month_status_ = new QLabel(this);
    month_status_->setObjectName("MonthStatus");
    statusBar()->addWidget(month_status_, 1);
    // The width is at least 940 pixels and grows if the layout asks for more; the height is simply
    // what the layout asks for.
    resize(std::max(940, sizeHint().width()), sizeHint().height());
}

QWidget* Torbit_sal::BuildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName("Header");
    header->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 12, 8);

    Label1 = new QLabel("DATA DE LUCRU", header);
    sdata = new QLineEdit(header);
    sdata->setObjectName("sdata");
    sdata->setFixedWidth(110);
    sdata->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel("LUNA DE LUCRU", header);
    Edit1 = new QLineEdit(header);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(48);
    Edit1->setAlignment(Qt::AlignCenter);
    Label1->setBuddy(sdata);
    Label4->setBuddy(Edit1);
    row->addWidget(Label1);
    row->addWidget(sdata);
    row->addSpacing(18);
    row->addWidget(Label4);
    row->addWidget(Edit1);
    // This stretch and the equal one after the name share the spare width, which keeps the company
    // name midway between the fields and the operator's block.
    row->addStretch(1);
    CompanyName = BoldLabel(header);
    CompanyName->setObjectName("CompanyName");
    QFont big = CompanyName->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    CompanyName->setFont(big);
    CompanyName->setAlignment(Qt::AlignCenter);
    row->addWidget(CompanyName);
    row->addStretch(1);

    auto* who = new QVBoxLayout;
    Label3 = BoldLabel(header);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = BoldLabel(header);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    who->addWidget(Label2);
    who->addWidget(Label3);
    row->addLayout(who);

    // Ties each field to its exit handler, which passes the typed text to the context and then
    // rewrites both fields from it.
    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(sdata, [this] { sdataExit(); });
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    return header;
}

// Works in two passes: first every table entry without a menu becomes a button stored under its
// number, then the buttons are placed by number. The table order therefore has no effect on the
// layout.
QWidget* Torbit_sal::BuildBoard() {
    const auto controls = shell::BoardControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const shell::BoardControl& c = controls[i];
        if (!c.menu.empty()) continue;
        // Skips the six letters of "Button": "Button14" leaves "14" and so 14. A control name
        // without digits after them would make std::stoi throw.
        const int n = std::stoi(std::string(c.control.substr(6)));  // "ButtonN"
        auto* b = new QPushButton(QString::fromUtf8(c.caption.data(), c.caption.size()), this);
        b->setObjectName(QString::fromUtf8(c.control.data(), c.control.size()));
        b->setMinimumHeight(36);
        b->setAutoDefault(false);
        b->installEventFilter(this);  // Enter presses it
        // The lambda keeps the table index, not the button number, since RunControl looks the
        // entry up again by position.
        connect(b, &QPushButton::clicked, this, [this, i] { RunControl(static_cast<int>(i)); });
        Button[static_cast<std::size_t>(n)] = b;
    }

    auto* board = new QWidget(this);
    auto* columns = new QHBoxLayout(board);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(14);
    auto group_box = [&](const BoardGroup& g, int per_row) {
        auto* box = new QGroupBox(g.title, board);
        auto* inner = new QGridLayout(box);
        inner->setSpacing(8);
        int k = 0;
        for (int n : g.buttons) {
            // Fills the grid row by row: with two per row, the fourth button has k = 3 and lands
            // in row 1, column 1. Adding it to the layout also makes the group box its parent in
            // place of the window.
            inner->addWidget(Button[static_cast<std::size_t>(n)], k / per_row, k % per_row);
            ++k;
        }
        return box;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(group_box(kBoardGroups[0], 1));
    left->addWidget(group_box(kBoardGroups[2], 1));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(group_box(kBoardGroups[1], 2));
    right->addWidget(group_box(kBoardGroups[3], 2));
    right->addStretch(1);
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);

    auto* outer = new QWidget(this);
    auto* rows = new QVBoxLayout(outer);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(board, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    for (int n : {1, 2, 3}) Button[static_cast<std::size_t>(n)]->setMinimumWidth(170);
    bottom->addWidget(Button[1]);
    bottom->addWidget(Button[2]);
    bottom->addStretch(1);
    bottom->addWidget(Button[3]);
    rows->addSpacing(6);
    rows->addLayout(bottom);
    board = outer;
    return board;
}

void Torbit_sal::BuildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    const auto controls = shell::BoardControls();
    for (std::string_view menu_name : shell::BoardMenus()) {
        QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(menu_name.data(), menu_name.size()));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const shell::BoardControl& c = controls[i];
            // The whole table is scanned for each menu, so items keep the table's order within a
            // menu while the menus follow BoardMenus().
            if (c.menu != menu_name) continue;
            QAction* action =
                menu->addAction(QString::fromUtf8(c.caption.data(), c.caption.size()));
            action->setObjectName(QString::fromUtf8(c.control.data(), c.control.size()));
            connect(action, &QAction::triggered, this,
                    [this, i] { RunControl(static_cast<int>(i)); });
            menu_items_.emplace(std::string(c.caption), action);
        }
    }
}

// The single entry point for buttons and menu items. Only kOpenModule uses the group and kind of
// the entry; the other actions have handlers of their own. The index is not checked, so it must be
// a valid position in BoardControls().
void Torbit_sal::RunControl(int index) {
    const shell::BoardControl& c = shell::BoardControls()[static_cast<std::size_t>(index)];
    switch (c.action) {
        case shell::BoardAction::kOpenModule:
            OpenModule(c.group, c.kind);
            break;
        case shell::BoardAction::kOpenCompanyData:
            Button5Click();
            break;
        case shell::BoardAction::kNewCompany:
            NewCompanyClick();
            break;
        case shell::BoardAction::kOperator:
            Button1Click();
            break;
        case shell::BoardAction::kChooseCompany:
            Button2Click();
            break;
        case shell::BoardAction::kEnd:
            Button3Click();
            break;
    }
}

// ---- showing the context ----

std::string Torbit_sal::CompanyFolderText() const {
    // Prefers the DOS form of the folder; when there is none, the host path is shown as it is.
    if (auto dos = company::HostFolderToDos(ctx_.CompanyFolder)) return *dos;
    return ctx_.CompanyFolder.string();
}

void Torbit_sal::ShowWorkingFields() {
    sdata->setText(QString::fromStdString(shell::WorkingDateText(ctx_)));
    Edit1->setText(QString::fromStdString(shell::WorkingMonthText(ctx_)));
    QString month;
    // Guards the lookup in MonthNames, which counts from 0: month 3 reads entry 2. A month outside
    // 1 to 12 leaves the name blank and shows only the year.
    if (ctx_.WorkingMonth >= 1 && ctx_.WorkingMonth <= 12) {
        month =
            FromStored(common::MonthNames[static_cast<std::size_t>(ctx_.WorkingMonth - 1)].str());
    }
    month_status_->setText(QString("Luna de lucru: %1 %2").arg(month).arg(ctx_.WorkingDate.year));
}

// Reads the name from ctx_.CompanySettings, so the settings must be loaded before this is called.
void Torbit_sal::ShowCompanyAndOperator() {
    Label3->setText(FromStored(shell::OperatorCaption(ctx_)));
    const QString folder = FromStored(CompanyFolderText());
    Label2->setText(folder);
    CompanyName->setText(FromStored(company::CompanyNameForHeader(ctx_.CompanySettings)).trimmed());
    common::ui::SetWindowCaption(this, folder);
}

// ---- start ----

void Torbit_sal::FormCreate() {
    // The constructor does not call this, so start_date, login and choose_company can still be
    // replaced before the start.
    ctx_.ProgramFolder = common::CommonFolder();
    ctx_.CompanyFolder = ctx_.ProgramFolder;
    if (start_date) {
        shell::SetWorkingDateFromText(ctx_, op_, common::FormatDate(*start_date));
    } else {
        shell::SetWorkingDateToday(ctx_);
    }
    ShowWorkingFields();

    company::StartChoice choice = company::DecideStartCompany(ctx_.ProgramFolder);
    // The register must be in the context before the switch, because the chooser reads it from
    // there.
    ctx_.CompanyRegister = choice.reg;
    ctx_.CurrentOperator = company::NoOperator();
    switch (choice.kind) {
        case company::StartChoice::Kind::kSeveral:
            if (choose_company) choose_company(ctx_, company::kSalaryKind);
            break;
        case company::StartChoice::Kind::kOne:
            ctx_.CompanyFolder = choice.folder;
            break;
        case company::StartChoice::Kind::kStay:
            break;
    }

    // Runs for all three choices; with kStay, or when no company was picked, CompanyFolder is
    // still the program folder.
    shell::LoadCompanyContext(ctx_, op_, login);
    ShowWorkingFields();
    ShowCompanyAndOperator();
}

void Torbit_sal::FormShow() {
    Edit1->setFocus();
    Edit1->selectAll();
}

void Torbit_sal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Each time the board comes back (after every function window), not when
    // the window system merely restores it.
    if (!event->spontaneous()) FormShow();
}

// ---- the working fields ----

void Torbit_sal::sdataClick() {
    sdata->selectAll();
}

void Torbit_sal::sdataExit() {
    // A refused date leaves everything as it was; the field shows it again.
    if (!shell::SetWorkingDateFromText(ctx_, op_, common::ui::StoredText(sdata))) {
        // Only a refused date pulls the focus back; a refused month in Edit1Exit is put back
        // without holding the clerk in the field.
        sdata->setFocus();
    }
    ShowWorkingFields();
}

void Torbit_sal::Edit1Click() {
    Edit1->selectAll();
}

void Torbit_sal::Edit1Exit() {
    // A refused month leaves everything as it was; the field shows it again.
    shell::SetWorkingMonthFromText(ctx_, op_, common::ui::StoredText(Edit1));
    ShowWorkingFields();
}

bool Torbit_sal::eventFilter(QObject* watched, QEvent* event) {
    // Enter presses a button of the board.
    if (auto* button = qobject_cast<QPushButton*>(watched);
        button && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Enter and the keypad's Enter also count, while Ctrl or Alt with Enter go on to the
        // default handling. Returning true after the click stops the key from being handled a
        // second time.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- buttons ----

void Torbit_sal::Button1Click() {
    shell::Login(ctx_, login);
    // Where an operators file exists, code -1 after the login ends the program; without that file
    // the board carries on.
    if (ctx_.OperatorsFilePresent && ctx_.CurrentOperator.Code() == -1) {
        throw common::ApplicationEnd();
    }
    ShowCompanyAndOperator();
    sdata->setFocus();
}

void Torbit_sal::Button2Click() {
    ctx_.CompanyFolder = ctx_.ProgramFolder;
    // Companies made from here are payroll companies too (\SAL + year, the
    // payroll's common files): this installation has no other program.
    if (choose_company) choose_company(ctx_, company::kSalaryKind);
    // The lists were filled for the previous company, so they are emptied before the new one is
    // loaded.
    ctx_.EmployeeList.ClearList();
    ctx_.PaymentPlaceList.ClearList();
    ctx_.HealthHouseList.ClearList();
    shell::LoadCompanyContext(ctx_, op_, login);
    ShowWorkingFields();
    ShowCompanyAndOperator();
}

void Torbit_sal::Button3Click() {
    // OpenModule passes this exception on without bringing the board back.
    throw common::ApplicationEnd();
}

void Torbit_sal::Button5Click() {
    OpenModule(7, 2);
    // Read again after the window closes, so that the header shows the name as it is now stored.
    // This also runs when OpenModule returned early and opened nothing.
    company::ReadCompanySettings(ctx_.CompanyFolder, ctx_.CompanySettings, op_);
    ShowCompanyAndOperator();
}

void Torbit_sal::NewCompanyClick() {
    // The company window opens whatever the answers were.
    common::SetLockHolderProgram("salarii, DESCHIDERE SOCIETATE NOUA");
    try {
        shell::CreateEmptyCompanyFiles(ctx_, op_);
    } catch (...) {
        // The lock holder's name must go back to the plain program name on failure too, or other
        // programs would go on being told that a new company is being created.
        common::SetLockHolderProgram("salarii");
        throw;
    }
    common::SetLockHolderProgram("salarii");
    OpenModule(7, 2);
    company::ReadCompanySettings(ctx_.CompanyFolder, ctx_.CompanySettings, op_);
    ShowCompanyAndOperator();
}

namespace {

// The caption of the board's button or menu item that opens the pair.
std::string BoardCaption(int group, int kind, std::string_view fallback) {
    for (const shell::BoardControl& c : shell::BoardControls()) {
        if (c.group != group || c.kind != kind) continue;
        // Other actions may carry the same pair without opening its window, so their captions are
        // passed over.
        if (c.action != shell::BoardAction::kOpenModule &&
            c.action != shell::BoardAction::kOpenCompanyData) {
            continue;
        }
        std::string_view caption = c.caption;
        while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
        return std::string(caption);
    }
    return std::string(fallback);
}

}  // namespace

void Torbit_sal::OpenModule(int group, int kind) {
    const shell::ModuleGate gate = shell::CheckModule(ctx_, op_, group, kind);
    // A gate that passes here but is not kOpen still hides the board, resets the date and shows
    // the board again, only without a window.
    if (!shell::RunsAfterSteps(gate)) return;

    // Remembered so that a board that was not on screen before the call is not shown by restore.
    const bool was_visible = isVisible();
    hide();
    auto restore = [&] {
        common::SetLockHolderProgram("salarii");
        // The fields first: showing the board focuses the month with its text selected.
        shell::ResetWorkingDateToMonthEnd(ctx_);
        ShowWorkingFields();
        if (was_visible) show();
    };
    try {
        const company::ModuleEntry* entry = shell::FindModule(group, kind);
        const company::ui::ModuleFactory* factory = company::ui::FindModuleWindow(group, kind);
        if (gate == shell::ModuleGate::kOpen && entry && factory) {
            // Another program waiting for the company is told which window holds it,
            // and the journal which window changed it: the board's caption the clerk chose.
            common::SetLockHolderProgram("salarii, " + BoardCaption(group, kind, entry->title));
            std::unique_ptr<QDialog> window = (*factory)({*entry, ctx_, op_, this});
            // A factory may return null, and then nothing is run. The window is destroyed at the
            // end of this block, before restore shows the board.
            if (window) company::ui::RunModal(*window);
        }
    } catch (const common::ApplicationEnd&) {
        // The application is ending, so the board stays hidden and the working date is not reset;
        // any other exception restores the board first and then goes on to the caller.
        throw;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

}  // namespace shell::ui
