#pragma once
// The month's deductions: one amount per deduction type of the company in
// each payroll line, edited type by type, cleared, copied from the previous
// month, and listed for one type or all of them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/benefit_rows.h"
#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/report_file.h"
#include "company/company_settings.h"
#include "payroll/payroll_line.h"

namespace benefits {

inline constexpr std::string_view kReplaceDeductionsQuestion =
    "EXISTA RETINERI IN LUNA CURENTA. SE INLOCUIESC CU CELE DIN LUNA ANTERIOARA? ";

// The company's deduction types usable in a line: 0..30 (never more than the
// settings hold), numbered 1..count.
int DeductionTypeCount(const company::CompanySettings& settings);
// The name of type 1..count, "" outside.
std::string DeductionTypeName(const company::CompanySettings& settings, int type);

struct DeductionRow : RowIdentity {
    std::string surname;
    std::string first_name;
    std::string personal_code;
    std::array<double, payroll::PayrollLine::kDeductionCount> amounts{};
};

// Every employee of the list with a line in the month (list order).
std::vector<DeductionRow> LoadDeductionRows(const std::filesystem::path& company_folder, int month,
                                            const common::lnom_ob& employees);

// deductions[type - 1] of the row's line = value (2 decimals kept), written at
// once. False, nothing written, for a type outside 1..type_count or a line
// that no longer holds the employee.
bool StoreDeduction(const std::filesystem::path& company_folder, int month, DeductionRow& row,
                    int type, int type_count, double value);

// Asks kCancelQuestion; on OK every line of the month's file, in file order,
// gets its 30 deductions set to 0 (the whole file or none of it); then
// kCancelledMessage.
bool ClearDeductions(const std::filesystem::path& company_folder, int month, common::Operator& op);

// Copies every employee's deductions from the previous month (January: the
// December file of the previous year's folder). When the month already holds
// deductions, kReplaceDeductionsQuestion is asked first.
bool CopyPreviousDeductions(const std::filesystem::path& company_folder,
                            const common::CalendarDate& date, const common::lnom_ob& employees,
                            common::Operator& op,
                            const std::filesystem::path& previous_year_folder = {});

struct DeductionListTotals {
    std::vector<double> totals;  // one per listed type
    std::size_t rows = 0;
    int width = 0;
};

// The list of one type (1..count) or, with type 0, of every type, written to
// `listing` (the scratch listing XX of the windows).
DeductionListTotals WriteDeductionList(const std::filesystem::path& listing,
                                       const common::CalendarDate& date,
                                       const std::vector<DeductionRow>& rows,
                                       const company::CompanySettings& settings, int type);

}  // namespace benefits
