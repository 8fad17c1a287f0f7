#pragma once
// A month's payroll in a few totals, for the charts: gross, the employees'
// contributions, the income tax, the net pay and the persons paid.

#include <filesystem>
#include <optional>

#include "payroll/payroll_result.h"

namespace payroll {

struct MonthTotals {
    double gross = 0;
    double employee_contributions = 0;  // pension, unemployment, health
    double income_tax = 0;
    double net = 0;  // gross and the bonuses outside it, less contributions and tax
    double persons = 0;
};

void AddToTotals(MonthTotals& totals, const PayrollResult& r);

// The totals the month's run stored in CENmm.DAT (every payment place).
// nullopt when the file is missing, empty or damaged.
std::optional<MonthTotals> StoredMonthTotals(const std::filesystem::path& company_folder,
                                             int month);

}  // namespace payroll
