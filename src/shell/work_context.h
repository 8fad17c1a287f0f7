#pragma once
// The working state of the run: one company, one working date and month, the
// logged-in operator, the keyed settings, the company settings, the month's
// coefficients and the four nomenclature lists. Every window reads the same
// values; the loaders below fill them. The company folder is held here and
// every company file is resolved through it (the process never changes its
// current directory).

#include <filesystem>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/paths.h"
#include "common/settings.h"
#include "shell/company_register.h"
#include "shell/company_settings.h"
#include "shell/operators.h"
#include "shell/tax_table.h"

namespace common {
class Operator;
}

namespace shell {

struct WorkContext {
    // The installation's common folder at start (ANALIZA.CFG, INSTAL.CFG).
    std::filesystem::path ProgramFolder;
    // The current company's folder; ProgramFolder while no company is chosen.
    std::filesystem::path CompanyFolder;

    common::CalendarDate WorkingDate;  // after any function: last day of WorkingMonth
    int WorkingMonth = 1;              // 1..12
    int WorkingYear = 0;               // the company's working year (NOMEN.DAT line 2)

    // Keyed settings of GEST_SAL.CFG ("{#201 ", "{#101 ", "{#102 ").
    common::CalendarDate RuleCutoffDate = common::DefaultRuleCutoffDate();
    int AllowSalaryPercent = common::kAllowSalaryPercentDefault;
    int DefaultLeaveDays = common::kDefaultLeaveDaysDefault;

    // Login: code -1 and level 0 while nobody is logged in.
    OperatorRecord CurrentOperator = NoOperator();
    bool OperatorsFilePresent = false;     // CASIER.DAT exists and is not empty
    bool RestrictOperatorEditing = false;  // GEST.CFG "{#990 " non-zero

    // ANALIZA.CFG of ProgramFolder, read at start.
    shell::CompanyRegister CompanyRegister;

    shell::CompanySettings CompanySettings;
    shell::TaxTable TaxTable;  // of the month last opened with OpenMonth

    common::lnom_ob EmployeeList;      // one entry per employee slot, name order
    common::lnom_ob CorList;           // COR occupations
    common::lnom_ob PaymentPlaceList;  // LP.DAT
    common::lnom_ob HealthHouseList;   // CASE.DAT

    // A company file by its upper-case 8.3 name, whatever its case on disk.
    std::filesystem::path CompanyFile(std::string_view name) const {
        return common::FileIn(CompanyFolder, name);
    }
};

// The single instance of the run (the windows and main use it; core functions
// take the context they work on as a parameter).
WorkContext& Context();

// The company's working year: line 2 of its NOMEN.DAT read as an integer, 0
// when the file or the line is missing.
int ReadWorkingYear(const std::filesystem::path& company_folder);

// "STAT" + month as two digits + ".DAT" (payroll::PayrollFileName).
std::string MonthPayrollFileName(int month);

// The steps of a company becoming current (ctx.CompanyFolder already set): the
// login (skipped when `login` is empty: the batch side has no login window),
// the lists, the employee index, the keyed settings and the working year of
// NOMEN.DAT line 2, which then becomes WorkingDate's year.
void LoadCompanyContext(WorkContext& ctx, common::Operator& op, const LoginWindow& login);

// Reads the company settings, then builds `list` from EVIDE.DAT and VENIT.DAT.
// False, with a message and the list empty, when either file is missing.
bool LoadEmployeeList(WorkContext& ctx, common::Operator& op, common::lnom_ob& list);

// Whether the month of `date` has its payroll file; else "Reformati statul din
// contextul anterior".
bool CheckMonthPayroll(const WorkContext& ctx, common::Operator& op,
                       const common::CalendarDate& date);

// After two confirmations, empties VENIT.DAT, EVIDE.DAT and the working month's
// payroll file. Returns whether the files were created.
bool CreateEmptyCompanyFiles(WorkContext& ctx, common::Operator& op);

// Prepares the month of `date`: marks and month links cleared, the month's
// coefficients into ctx.TaxTable, every employee linked to its line of
// STATmm.DAT. mode: 'S' payroll listings, 'A' or 'B' the other windows. False,
// with "Reformati statul din contextul anterior", when STATmm.DAT is missing.
bool OpenMonth(WorkContext& ctx, common::Operator& op, char mode, const common::CalendarDate& date);

// The last day of `month` in `year` (February by the leap rule of the dates).
common::CalendarDate LastDayOfMonth(int month, int year);

inline constexpr std::string_view kNoMonthPayrollMessage =
    "Reformati statul din contextul anterior";

}  // namespace shell
