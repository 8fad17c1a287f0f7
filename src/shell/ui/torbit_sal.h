#pragma once
// The main window: the board of every function, the working date and month,
// the operator and the company. Every function window opens from here through
// OpenModule, modally, while the board is hidden.

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "company/operators.h"
#include "company/work_context.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace common::ui {
class FieldConventions;
}

namespace shell::ui {

class Torbit_sal : public QMainWindow {
    Q_OBJECT

  public:
    Torbit_sal(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);
    ~Torbit_sal() override;

    // ---- controls (the board's own names) ----
    QLabel* Label1 = nullptr;  // "DATA DE LUCRU"
    QLineEdit* sdata = nullptr;
    QLabel* Label4 = nullptr;  // "LUNA DE LUCRU"
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;       // " CASIER " + operator
    QLabel* Label2 = nullptr;       // the company folder
    QLabel* CompanyName = nullptr;  // the company's name, from its settings
    // Button[1] .. Button[19]; Button[0] is not used.
    std::array<QPushButton*, 20> Button{};
    QMenuBar* MainMenu1 = nullptr;
    // The menu items by caption ("NOMENCLATOR CASIERI", ...).
    QAction* MenuItem(std::string_view caption) const;

    // ---- the start and the handlers ----

    // Program folder, today's date, the company register, the company (the
    // selection window when several are registered) and its context. Throws
    // common::ApplicationEnd when the login or the selection ends the program.
    void FormCreate();
    void FormShow();

    void sdataClick();
    void sdataExit();
    void Edit1Click();
    void Edit1Exit();

    void Button1Click();     // OPERATOR
    void Button2Click();     // APELATOR FIRME
    void Button3Click();     // TERMINARE
    void Button5Click();     // INTRODUCERE/MODIFICARE DATE SOCIETATE
    void NewCompanyClick();  // menu DESCHIDERE SOCIETATE NOUA

    // The dispatcher: checks, hides the board, runs the pair's window (when one
    // is registered and allowed), shows the board again with the working date
    // at the working month's last day.
    void OpenModule(int group, int kind);

    // ---- what the board calls out to (replaced in tests) ----

    // The company selection: chooses ctx.CompanyFolder from ctx.CompanyRegister
    // (kind "SALARII" at start, "" for "APELATOR FIRME"); may end the program.
    std::function<void(company::WorkContext&, std::string_view kind)> choose_company;
    // The login window of the operators.
    company::LoginWindow login;
    // The working date to start on instead of the clock's (salarii --date);
    // the company's NOMEN.DAT still gives the year, as it does to the clock's.
    std::optional<common::CalendarDate> start_date;

    // The working fields and labels shown again from the context.
    void ShowWorkingFields();
    void ShowCompanyAndOperator();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    QWidget* BuildHeader();
    QWidget* BuildBoard();
    void BuildMenu();
    void RunControl(int index);
    std::string CompanyFolderText() const;

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    QLabel* month_status_ = nullptr;
    std::map<std::string, QAction*, std::less<>> menu_items_;
};

// The module windows of the shell itself: the company data (7,2), the
// coefficients (7,3) and the operators nomenclature (3,2).
void RegisterShellModuleWindows();

}  // namespace shell::ui
