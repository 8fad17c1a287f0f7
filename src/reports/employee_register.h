#pragma once
// The general register of the employees' labour contracts: one card per
// employee linked to a line of the working month, or one table row each
// (EVIDE.LST, with EVIDE.XLS for a spreadsheet).

#include <filesystem>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"

namespace company {
struct WorkContext;
}

namespace reports {

// Texts of the contract type and of the daily hours, by the line's codes.
std::string ContractDurationText(char contract_code, bool short_form);
std::string DailyHoursText(char part_time_code);

struct RegisterRequest {
    bool table = false;          // the table instead of the cards
    bool page_per_card = false;  // a new page after every card
    std::string date_stamp;      // "" for now
};

struct RegisterOutput {
    std::vector<std::filesystem::path> files;  // written, the listing first
    int employees = 0;
    double base_salary_total = 0;  // of the rows or cards written
};

// Opens the month of ctx.WorkingDate and writes the listing into the company
// folder. nullopt-like: files empty, with the operator told, when the month
// has no payroll file. FileError from the file layer ends it.
RegisterOutput WriteEmployeeRegister(company::WorkContext& ctx, common::Operator& op,
                                     const RegisterRequest& request);

}  // namespace reports
