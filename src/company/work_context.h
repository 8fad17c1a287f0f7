#pragma once
// The working state of the run: one company, one working date and month, the
// logged-in operator, the keyed settings, the company settings, the month's
// coefficients and the four nomenclature lists. Every window reads the same
// values; the folders that own the data fill them (personnel::LoadEmployeeList,
// payroll::OpenMonth, shell::LoadCompanyContext). The company folder is held here and
// every company file is resolved through it (the process never changes its
// current directory).

#include <filesystem>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/paths.h"
#include "common/settings.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/operators.h"
#include "company/tax_table.h"

namespace common {
class Operator;
}

namespace company {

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
    company::CompanyRegister CompanyRegister;

    company::CompanySettings CompanySettings;
    company::TaxTable TaxTable;  // of the month last opened with OpenMonth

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

// The last day of `month` in `year` (February by the leap rule of the dates).
common::CalendarDate LastDayOfMonth(int month, int year);

}  // namespace company
