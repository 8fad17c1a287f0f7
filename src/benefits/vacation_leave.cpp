/*
 * Calculates an employee's vacation leave for a month, in days for the overview and in money for
 * editing. OpenVacationEntry turns the stored records into a VacationEntry, and the setters change
 * it while keeping hours, pay and leave base in step. SaveVacation puts the entry back into the
 * history and the payroll line, recomputes the line and writes both in one transaction. The
 * history keeps pay and bonus apart while the payroll line holds their sum, and reading a month
 * back depends on that difference.
 */
#include "benefits/vacation_leave.h"

#include <cmath>
#include <system_error>

#include "benefits/leave_common.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "payroll/payroll_line_fields.h"
#include "personnel/employee_files.h"
#include "personnel/record_scan.h"

namespace benefits {

namespace fs = std::filesystem;
using common::RoundDecimals;

// Starts at 1 and adds the percentages whose company flag is '*': flagged bonuses of 10 and 5 give
// 1.15. The count is clamped so a bad setting can't run past the line's bonus array.
double BonusFactor(const payroll::PayrollLine& line, const company::CompanySettings& company) {
    const int count = std::clamp(company.bonus_count[company::kBonusGroupPercentBase], 0,
                                 static_cast<int>(payroll::PayrollLine::kBonusCount));
    double factor = 1;
    for (int i = 0; i < count; ++i) {
        if (company.bonus_flag[company::kBonusGroupPercentBase][i] == '*') {
            factor += line.bonus_percent_base[i] / 100;
        }
    }
    return factor;
}

// The share of the month's norm taken as leave, times factor and base, rounded to a whole amount:
// 40 hours of 160 with factor 1.1 and base 4000 give 1100. The norm must not be 0.
double VacationPay(double hours, double factor, double leave_base, std::int32_t norm) {
    return RoundDecimals(0, hours / norm * factor * leave_base);
}

// Inverse of VacationPay: 1100 for 40 hours of 160 with factor 1.1 gives back 4000. Without hours
// or with a factor near zero the division has no meaning, so the base salary is used.
double LeaveBaseFromPay(double pay, double hours, double factor, std::int32_t norm,
                        double base_salary) {
    if (hours <= 0 || std::fabs(factor) < 0.01) return base_salary;
    return RoundDecimals(0, pay / (hours / norm) / factor);
}

// Same inverse but kept to two decimals, for an entry being opened: a pay of 1000 for 48 hours of
// 160 with factor 1 gives 3333.33, where LeaveBaseFromPay gives 3333.
double SavedLeaveBase(double pay, double hours, double factor, std::int32_t norm,
                      double base_salary) {
    if (hours <= 0 || std::fabs(factor) < 0.01) return base_salary;
    return RoundDecimals(2, pay / factor * norm / hours);
}

MonthlyNormCodes ReadMonthlyNormCodes(const fs::path& company_folder, int month) {
    MonthlyNormCodes codes;
    for (int m = 1; m <= month && m <= 12; ++m) {
        const fs::path path = payroll::PayrollFile(company_folder, m);
        std::error_code ec;
        // A month without a payroll file is skipped and keeps its blank for every employee.
        if (!fs::is_regular_file(path, ec)) continue;
        personnel::RecordScan scan(path, payroll::kPayrollLineSize);
        for (common::ConstBytes r = scan.Next(); !r.empty(); r = scan.Next()) {
            const auto code = personnel::RecordEmployeeCode(r);
            if (!code || *code <= 0) continue;
            auto [it, fresh] = codes.try_emplace(*code);
            // A blank marks a month with no code read, which LeaveDivisor answers with the current
            // code. Month m is kept at index m - 1.
            if (fresh) it->second.fill(' ');
            it->second[m - 1] = common::ReadField(payroll::kPayrollLineFields, r,
                                                  &payroll::PayrollLine::part_time_code);
        }
    }
    return codes;
}

// Hours are divided by 1, so they stay hours. For days, the code of that very month decides the
// daily hours, and the current code steps in when the month is blank, out of range or the employee
// isn't in the map.
double LeaveDivisor(const MonthlyNormCodes& codes, std::int32_t employee_code, int month,
                    char current_code, bool in_days) {
    if (!in_days) return 1;
    char code = current_code;
    if (const auto it = codes.find(employee_code);
        it != codes.end() && month >= 1 && month <= 12 && it->second[month - 1] != ' ') {
        code = it->second[month - 1];
    }
    return DailyHours(code);
}

LeaveDays ComputeLeaveDays(const personnel::EmployeeIncomeRecord& income, int month,
                           int default_leave_days, const MonthlyNormCodes& codes,
                           std::int32_t employee_code, char current_code, bool in_days) {
    const auto entitlement =
        personnel::SplitLeaveAndSeniority(income.leave_and_seniority, default_leave_days);
    const auto& h = income.monthly_history;
    LeaveDays d;
    d.entitled = entitlement.yearly_days + entitlement.remaining_days;
    for (int m = 1; m < month; ++m) {
        // Each month is converted with its own divisor, since the part-time code may have changed
        // during the year.
        d.taken_before +=
            h.vacation_hours(m) / LeaveDivisor(codes, employee_code, m, current_code, in_days);
    }
    d.this_month =
        h.vacation_hours(month) / LeaveDivisor(codes, employee_code, month, current_code, in_days);
    // In days, 21 yearly and 3 remaining days give 24 entitled; with 40 hours taken before and 16
    // this month, both at 8 a day, 24 - 5 - 2 leaves 17.
    d.left = d.entitled - d.taken_before - d.this_month;
    return d;
}

double MonthVacationPay(const personnel::MonthlyHistory& h, const payroll::PayrollLine& line,
                        int month) {
    const double stored = h.vacation_pay(month);
    const double bonus = h.vacation_bonus(month);
    // The stored pay may already include the bonus, which shows when it equals the line's vacation
    // pay. With a bonus of 200 and 1200 in both places the result is 1000; with 1000 in the
    // history and 1200 in the line, 1000 is returned as it stands.
    if (std::fabs(bonus) > 0.01 && std::fabs(stored - line.vacation_pay) < 0.01) {
        return stored - bonus;
    }
    return stored;
}

int LastVacationBonusMonth(const personnel::MonthlyHistory& history, int month) {
    int last = 0;
    // The given month itself is left out; 0 is returned when no earlier month has a bonus.
    for (int m = 1; m < month && m <= 12; ++m) {
        if (std::fabs(history.vacation_bonus(m)) > 0.01) last = m;
    }
    return last;
}

std::optional<VacationEntry> OpenVacationEntry(payroll::EmployeeMonth records, int month,
                                               const company::CompanySettings& company,
                                               common::Operator& op) {
    const auto norm = EmployeeNorm(records.line, op);
    // The norm is a divisor in all the pay formulas, so no entry is made without one.
    if (!norm) return std::nullopt;
    VacationEntry e;
    e.month = month;
    e.norm = *norm;
    e.factor = BonusFactor(records.line, company);
    const auto& h = records.income.monthly_history;
    e.hours = static_cast<std::int32_t>(std::lround(h.vacation_hours(month)));
    e.pay = MonthVacationPay(h, records.line, month);
    e.bonus = h.vacation_bonus(month);
    e.paid = records.line.vacation_paid;
    e.leave_base =
        SavedLeaveBase(e.pay, h.vacation_hours(month), e.factor, e.norm, records.line.base_salary);
    // Moved last, because h refers into records and is read up to this point.
    e.records = std::move(records);
    return e;
}

void SetLeaveBase(VacationEntry& e, double leave_base) {
    e.leave_base = leave_base;
    e.pay = VacationPay(e.hours, e.factor, e.leave_base, e.norm);
}

bool SetLeaveHours(VacationEntry& e, std::int32_t hours, common::Operator& op) {
    // Refused before anything changes, so the entry keeps its previous hours and pay.
    if (hours < 0) {
        op.ShowMessage(kNegativeHoursMessage);
        return false;
    }
    e.hours = hours;
    e.pay = VacationPay(e.hours, e.factor, e.leave_base, e.norm);
    // Going over the norm together with sick hours only gives a message; the new hours and pay
    // stay and the result is still true.
    if (HoursOverNorm(e.records.line, e.hours,
                      e.records.income.monthly_history.sick_hours(e.month))) {
        op.ShowMessage(kOverbookedMessage);
    }
    return true;
}

void SetVacationPay(VacationEntry& e, double pay) {
    e.pay = pay;
    // The typed pay isn't recalculated from the rounded base, so it stays exactly as entered.
    e.leave_base = LeaveBaseFromPay(e.pay, e.hours, e.factor, e.norm, e.records.line.base_salary);
}

void SetVacationBonus(VacationEntry& e, double bonus) {
    e.bonus = bonus;
}

namespace {

// The line as it will be saved, computed (the overpayment check and the saved
// gross see the same line).
payroll::PayrollLine LineWithVacation(const VacationEntry& e) {
    // Works on a copy, so checking an amount leaves the entry's own line unchanged.
    payroll::PayrollLine line = e.records.line;
    // Pay 1000 and bonus 200 are stored as 1200, the sum MonthVacationPay looks for when the month
    // is opened again.
    line.vacation_pay = e.pay + e.bonus;
    line.vacation_paid = e.paid;
    MarkLineAsPaid(line);
    return line;
}

}  // namespace

void SetVacationPaid(VacationEntry& e, double paid, const payroll::EngineInputs& in,
                     const common::CalendarDate& month_date, common::Operator& op) {
    e.paid = paid;
    payroll::PayrollLine line = LineWithVacation(e);
    payroll::PayrollResult result;
    payroll::ComputePayrollLine(in, month_date, e.records.employee, e.records.income, result, line);
    // Warns also when the amount equals the gross, such as 3000 paid from 3000. The message
    // doesn't undo the entry, and a zero amount is never questioned.
    if (e.paid > 0.01 && line.gross <= e.paid) op.ShowMessage(kOverpaidMessage);
}

void ApplyVacation(VacationEntry& e, const payroll::EngineInputs& in,
                   const common::CalendarDate& month_date) {
    auto& h = e.records.income.monthly_history;
    // The history is updated before the line is computed, because the computation receives the
    // income record. The values are set and not added, so applying the same entry twice doesn't
    // double them.
    h.vacation_hours(e.month) = e.hours;
    h.vacation_pay(e.month) = e.pay;
    h.vacation_bonus(e.month) = e.bonus;
    e.records.line = LineWithVacation(e);
    payroll::PayrollResult result;
    payroll::ComputePayrollLine(in, month_date, e.records.employee, e.records.income, result,
                                e.records.line);
}

void SaveVacation(VacationEntry& e, const fs::path& company_folder, const payroll::EngineInputs& in,
                  const common::CalendarDate& month_date) {
    ApplyVacation(e, in, month_date);
    common::FileTransaction tx = LeaveTransaction(company_folder, "CONCEDII_ODIHNA",
                                                  "CONCEDIUL DE ODIHNA AL", e.records, e.month);
    WriteEmployeeMonth(company_folder, e.month, e.records);
    // Reached only after WriteEmployeeMonth has returned, so the commit covers the finished write.
    tx.Commit();
}

}  // namespace benefits
