#pragma once
// The check listing of the personal deduction (XX.LST of the local data
// folder): for the employees who received meal tickets or other income in a
// month, the line computed by the salary engine twice, under this year's
// rules and under the previous year's, side by side.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"

namespace company {
struct WorkContext;
}

namespace reports {

struct DeductionCheckRequest {
    // Months start.month .. end.month of the start date's year.
    common::CalendarDate start;
    common::CalendarDate end;
    std::string date_stamp;  // "" for now
};

// One month of one employee (or a total).
struct DeductionCheckMonth {
    double taxable_income = 0;  // of the computation under this year's rules
    double other_income = 0;    // the month's other income, meal tickets included
    double deduction = 0;       // personal + extra deduction, this year's rules
    double tax = 0;
    double previous_deduction = 0;  // the previous year's rules
    double previous_tax = 0;

    // The "D.VDB" and "DIF" columns: this year's computation less the previous year's.
    double DeductionDifference() const { return deduction - previous_deduction; }
    double TaxDifference() const { return tax - previous_tax; }
};

struct DeductionCheckEmployee {
    std::int32_t code = 0;
    std::string name;                                        // as listed (code-page bytes)
    std::int32_t payment_place = 0;                          // of the last month kept
    std::vector<std::optional<DeductionCheckMonth>> months;  // one per month of the period
    DeductionCheckMonth total;
};

struct DeductionCheckOutput {
    std::filesystem::path file;  // XX.LST; empty when nothing was written
    int year = 0;
    int first_month = 0;
    int last_month = 0;
    std::vector<DeductionCheckEmployee> employees;  // in listing order
    std::vector<DeductionCheckMonth> month_totals;  // one per month of the period
    DeductionCheckMonth total;
};

inline constexpr std::string_view kDeductionCheckPeriodMessage =
    "LUNA DE SFARSIT ESTE INAINTEA LUNII DE INCEPUT";

// Writes XX.LST in the local data folder; an end month before the start month
// is told and writes nothing. A month without its payroll file
// adds nothing (no message); a month whose coefficients are missing is
// skipped with a message. The months' files are only read.
DeductionCheckOutput WriteDeductionCheck(const company::WorkContext& ctx, common::Operator& op,
                                         const DeductionCheckRequest& request);

}  // namespace reports
