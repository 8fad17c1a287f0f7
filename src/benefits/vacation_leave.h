#pragma once
// Vacation leave of the working month: the pay of the leave hours from the
// leave base and the '*' bonuses, the leave base typed back from a pay, the
// days left of the year's entitlement, and saving the month's figures into the
// employee's history and payroll line.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "company/company_settings.h"
#include "payroll/engine.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace benefits {

// 1 plus a hundredth of each percentage bonus of the line (of the company's
// first bonus_count ones) whose company bonus is marked '*'.
double BonusFactor(const payroll::PayrollLine& line, const company::CompanySettings& company);

// round(hours / norm x factor x leave base) to whole units; norm above 0.
double VacationPay(double hours, double factor, double leave_base, std::int32_t norm);
// The leave base a typed pay gives: round(pay / (hours / norm) / factor);
// the base salary when the hours are not above 0 or the factor is within 0.01
// of 0. Norm above 0.
double LeaveBaseFromPay(double pay, double hours, double factor, std::int32_t norm,
                        double base_salary);
// The base a saved leave reopens with: pay / factor x norm / hours to 2
// decimals, the base salary without leave hours (or with a factor within 0.01
// of 0). Norm above 0.
double SavedLeaveBase(double pay, double hours, double factor, std::int32_t norm,
                      double base_salary);

// Work-norm code of each employee's line in months 1..m of the year
// (' ' in a month without a line): read from STAT01.DAT up to the month's file;
// a missing file adds nothing.
using MonthlyNormCodes = std::unordered_map<std::int32_t, std::array<char, 12>>;
MonthlyNormCodes ReadMonthlyNormCodes(const std::filesystem::path& company_folder, int month);

// The hours of a leave day in month m for the employee (the code his line had
// then, else `current_code`); 1 when counting in hours.
double LeaveDivisor(const MonthlyNormCodes& codes, std::int32_t employee_code, int month,
                    char current_code, bool in_days);

// The grid's figures of an employee: entitlement ("De EF."), taken in months
// 1..m-1 ("EFEC."), this month ("CO") and left ("RAMAS").
struct LeaveDays {
    double entitled = 0;
    double taken_before = 0;
    double this_month = 0;
    double left = 0;
};
LeaveDays ComputeLeaveDays(const personnel::EmployeeIncomeRecord& income, int month,
                           int default_leave_days, const MonthlyNormCodes& codes,
                           std::int32_t employee_code, char current_code, bool in_days);

// The month's vacation pay without the bonus. The window keeps it in history
// row 4, but the payroll run stores there the line's vacation pay, which is
// pay + bonus: a row 4 equal to the line's vacation pay, with a bonus, holds
// the bonus too and gives it back.
double MonthVacationPay(const personnel::MonthlyHistory& history, const payroll::PayrollLine& line,
                        int month);

// The last month of 1..m-1 with a vacation bonus above 0.01 in magnitude, 0
// when none ("PRIMA DE VACANTA ACORDATA IN LUNA").
int LastVacationBonusMonth(const personnel::MonthlyHistory& history, int month);

inline constexpr std::string_view kOverpaidMessage = "Atentie! Platiti prea mult.";

// One employee's leave of the month being edited: his records and the five
// figures of the edit group.
struct VacationEntry {
    payroll::EmployeeMonth records;
    int month = 1;
    double factor = 1;
    std::int32_t norm = 0;
    double leave_base = 0;
    std::int32_t hours = 0;
    double pay = 0;
    double bonus = 0;
    double paid = 0;
};

// The entry of an employee's month as saved. nullopt, with kZeroNormMessage,
// when the employee's norm is not above 0.
std::optional<VacationEntry> OpenVacationEntry(payroll::EmployeeMonth records, int month,
                                               const company::CompanySettings& company,
                                               common::Operator& op);

// The edit group's fields as they are left. Each recomputes what depends on it.
void SetLeaveBase(VacationEntry& e, double leave_base);
// False, with kNegativeHoursMessage and nothing changed, for negative hours;
// warns when the month's hours pass the norm (the hours stay).
bool SetLeaveHours(VacationEntry& e, std::int32_t hours, common::Operator& op);
void SetVacationPay(VacationEntry& e, double pay);
void SetVacationBonus(VacationEntry& e, double bonus);
// Computes the line with the entry's vacation pay and warns when its gross is
// not above a paid amount.
void SetVacationPaid(VacationEntry& e, double paid, const payroll::EngineInputs& in,
                     const common::CalendarDate& month_date, common::Operator& op);

// The entry's figures in the records: history rows 2, 4 and 8 of the month,
// the line's vacation pay (pay + bonus) and paid amount, a salary coefficient
// of 0 lifted to 1, and the line computed with them.
void ApplyVacation(VacationEntry& e, const payroll::EngineInputs& in,
                   const common::CalendarDate& month_date);
// ApplyVacation, then the line and the income record written back.
void SaveVacation(VacationEntry& e, const std::filesystem::path& company_folder,
                  const payroll::EngineInputs& in, const common::CalendarDate& month_date);

}  // namespace benefits
