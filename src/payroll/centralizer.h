#pragma once
// The centralizer set of the payroll run: CEN.LST (totals by payment place and
// by category group), RECAP.LST (the totals block with the employer's
// contributions), NOTA.LST with NSALmm.NOT (the accounting note) and
// REPCONT.LST (salary costs by payment place); and its silent mode, which
// leaves the month's totals for the declaration.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_result.h"
#include "payroll/run_files.h"

namespace company {
struct WorkContext;
}

namespace payroll {

// The month totals the declaration takes over (one value per centralizer line).
struct DeclarationTotals {
    std::array<double, 21> pension_base{};
    std::array<double, 21> pension_employer{};
    double individual_pension = 0;
    double other_individual_pension = 0;  // categories 2, 3 and 19
    double sick_leave_pension_base = 0;
    double employer_pension = 0;
    double death_aid = 0;
    double death_aid_count = 0;  // counted by the declaration
    double accident_fund = 0;
    double accident_sick_pay = 0;
    double health_og150 = 0;
    double art6_contribution = 0;
    double leave_fund_contribution = 0;
    double employer_health = 0;
    double employee_health = 0;
    double total_income_tax = 0;
    double employee_unemployment = 0;
    double unemployment_fund_base = 0;
    double employer_unemployment = 0;
    double guarantee_base = 0;
    double guarantee_fund = 0;
};

// The totals block of a set of employees: the employee amounts summed, the
// employer amounts by the month's coefficients.
struct EmployerTotals {
    PayrollResult all;
    std::map<char, PayrollResult> groups;  // by category group, '0'..'9', 'X'
    double normal_base = 0, normal_cas = 0;
    double special_base = 0, special_cas = 0;
    double owner_base = 0, owner_cas = 0;
    double conventions_base = 0, conventions_cas = 0;
    double individual_pension = 0, other_individual_pension = 0;
    double sick_base = 0, sick_cas = 0;
    double employer_pension = 0;
    double death_aid = 0;
    double cas_to_pay = 0;
    double accident_base = 0, accident_fund = 0, accident_sick_pay = 0;
    double health_og150 = 0, art6 = 0, risk_to_pay = 0;
    double leave_fund_base = 0, leave_fund = 0, leave_fund_funcm = 0;
    double employer_health_base = 0, employer_health = 0, employee_health = 0;
    double income_tax = 0;
    double employee_unemployment = 0;
    double unemployment_base = 0, employer_unemployment = 0;
    double guarantee_base = 0, guarantee_fund = 0;
    double work_book_base = 0, labour_inspection = 0;
    double persons = 0, disabled = 0, disabled_contribution = 0;
    double deductions = 0;  // the deductions of the company's types
    // From 2018: the work insurance contribution (the employees' sum) and the
    // rates the period's labels name.
    bool rules_2018 = false;
    double work_insurance_base = 0, work_insurance = 0, non_taxable = 0;
    double employee_health_base = 0;
    double cas_rate = 0, special_rate = 0, health_rate = 0, tax_rate = 0, cam_rate = 0;
    double to_pay = 0;  // CAS, CASS, the tax and CAM owed for the month
};

// Totals of the kept employees among `indexes` (into month.employees).
EmployerTotals ComputeEmployerTotals(const company::WorkContext& ctx, const PayrollMonth& month,
                                     const std::vector<std::size_t>& indexes);
DeclarationTotals ToDeclarationTotals(const EmployerTotals& t);

// CEN.LST, RECAP.LST, NOTA.LST and NSALmm.NOT (company folder), REPCONT.LST.
// A note or a cost distribution that cannot be made is told to the operator
// and left out (`missing` gets its listing path, so the caller can take an
// older file of that name away).
struct CentralizerSet {
    std::vector<OutputFile> files;
    std::vector<std::filesystem::path> missing;
    DeclarationTotals totals;
};
CentralizerSet BuildCentralizerSet(const ListingContext& lc, common::Operator& op);

// The silent mode: every place, the month computed without writing anything
// but CEN.LST (in `listings_folder`, the company folder when empty); the
// totals for the declaration. nullopt, with a message, when STATmm.DAT or
// CENmm.DAT is missing.
// The month's payroll file and results file CENmm.DAT are there (else the
// centralizer's messages through `op` and false) and the results are whole
// records within their limits (else FileError naming the file and record).
bool CheckCentralizerInputs(const company::WorkContext& ctx, common::Operator& op,
                            const common::CalendarDate& date);
std::optional<DeclarationTotals> CentralizeSilently(
    company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
    const std::filesystem::path& listings_folder = {});
// The same over a month already run silently (RunPayroll without storing),
// for a caller that needs its lines too (the declaration): one run for both.
DeclarationTotals CentralizeMonthSilently(const company::WorkContext& ctx,
                                          const PayrollMonth& month,
                                          const std::filesystem::path& listings_folder = {});

// "NSAL" + two-digit month + ".NOT"; the 124-byte record of one entry.
std::string NoteFileName(int month);
inline constexpr std::size_t kNoteRecordSize = 124;
struct NoteEntry {
    double debit = 0;   // account number, 0 none
    double credit = 0;  // account number, 0 none
    double amount = 0;
    std::string explanation;
};
std::array<std::uint8_t, kNoteRecordSize> EncodeNoteRecord(const NoteEntry& entry,
                                                           const common::CalendarDate& date);

}  // namespace payroll
