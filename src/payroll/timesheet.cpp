/*
 * Holds one employee's month in memory, recalculates it after an edit and stores it again. Open
 * prepares the month and its norm, Load brings in an employee, the setters change month_ and run
 * Recalculate, and one of the two Save forms ends the edit. The loaded_ flag guards that order: it
 * is set at the end of a successful Load and cleared by a save, so each save needs a fresh Load.
 * The bytes in line.raw are the line as it was read, and the file-writing Save compares them with
 * what is stored now.
 */
#include "payroll/timesheet.h"

#include <cmath>

#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "common/stale_check.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/input_checks.h"
#include "payroll/month_context.h"
#include "payroll/payroll_line_fields.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"

namespace payroll {

namespace {

// Categories that may be given a death allowance up to the average wage.
bool TakesDeathAllowance(std::int32_t category) {
    switch (category) {
        case 0:
        case 1:
        case 2:
        case 7:
        case 8:
        case 9:
        case 10:
            return true;
        default:
            return false;
    }
}

// "03/2011", for the lock holder and the interruption marker.
std::string MonthText(const common::CalendarDate& date) {
    return common::TwoDigits(date.month) + "/" + std::to_string(date.year);
}

}  // namespace

int DeductionItem(double deduction_type) {
    // The fraction is cut before matching, so 30.7 counts as 30 and gives item 2.
    switch (static_cast<int>(std::trunc(deduction_type))) {
        case 0:
            return 1;
        case 30:
            return 2;
        case 31:
            return 3;
        case 32:
            return 4;
        default:
            return 0;
    }
}

Timesheet::Timesheet(company::WorkContext& ctx, common::Operator& op,
                     const common::CalendarDate& date, bool liquidation)
    : ctx_(ctx), op_(op), date_(date), liquidation_(liquidation) {}

bool Timesheet::Open() {
    // Cleared before anything can fail, so an employee loaded earlier cannot be saved after a
    // failed Open.
    loaded_ = false;
    month_ = ReadEmployeeMonth(ctx_.CompanyFolder, date_, ctx_.EmployeeList, -1);
    if (!OpenMonth(ctx_, op_, 'A', date_)) return false;
    // The first record can speak for the whole month because SetNormHours gives every line the
    // same norm.
    const common::RecordFile file(ctx_.CompanyFile(PayrollFileName(date_.month)), kPayrollLineSize,
                                  common::RecordFile::Mode::kRead);
    // An empty month shows the norm new lines get.
    norm_hours_ =
        file.Count() > 0 ? DecodePayrollLine(file.Read(0)).norm_hours : DefaultNormHours();
    return true;
}

bool Timesheet::SetNormHours(std::int32_t hours) {
    if (hours <= 0) {
        op_.ShowMessage(kNormHoursMessage);
        return false;
    }
    {
        // Every line of the month, all or none.
        common::FileTransaction tx(ctx_.CompanyFolder, "ORE_ETALON", date_.month,
                                   "ORELE ETALON " + MonthText(date_));
        // The values in memory change only after this block has committed. If the write throws,
        // norm_hours_ and the loaded line still match the file.
        SetMonthNormHours(ctx_.CompanyFolder, date_.month, hours);
        tx.Commit();
    }
    norm_hours_ = hours;
    // The line in memory would otherwise take the old norm back on save; as
    // stored it has the new norm now, which is no change by another program.
    month_.line.norm_hours = hours;
    // The decoded field and the raw bytes must change together: Save encodes the first and
    // compares the second with the file.
    common::WriteField(kPayrollLineFields, common::Bytes(month_.line.raw), &PayrollLine::norm_hours,
                       hours);
    if (loaded_) Recalculate();
    return true;
}

bool Timesheet::Load(std::int32_t code) {
    return Load(ReadEmployeeMonth(ctx_.CompanyFolder, date_, ctx_.EmployeeList, code));
}

bool Timesheet::Load(EmployeeMonth m) {
    // If the question below is declined, month_ still holds the earlier records, but with this
    // flag cleared they cannot be saved.
    loaded_ = false;
    if (m.income.payroll_state == kStateLiquidationListed) {
        if (!op_.Confirm(kListedLiquidationQuestion)) return false;
        // Cancelling takes three changes together: the listed state, the month's paid total and
        // the leaving date. Left in place, the state would bring the same question at the next
        // load.
        m.income.payroll_state = kStateNone;
        m.income.monthly_history.paid_total(date_.month) = 0;
        m.employee.leave_date = {0, 0, personnel::kNoLeaveYear};
        // Without a slot there is no record to write to, so the cancellation stays in memory, and
        // ReadyToSave will later refuse this employee too.
        if (m.slot >= 0) {
            common::FileTransaction tx(
                ctx_.CompanyFolder, "PONTAJ", date_.month,
                "LICHIDAREA MARCII " + m.employee.employee_code.str() + " ANULATA");
            personnel::SaveEmployeeSlot(ctx_.CompanyFolder, m.slot, m.employee, m.income);
            tx.Commit();
        }
    }
    month_ = std::move(m);
    month_.line.calc_type = kCalcNormal;
    loaded_ = true;
    Recalculate();
    return true;
}

void Timesheet::Recalculate() {
    // One result_ serves every employee loaded in turn, so it is cleared before each calculation.
    // SetRestToPay and ShownRealised read their bonus amount from it.
    ClearResult(result_);
    const EngineInputs inputs{ctx_.TaxTable, ctx_.CompanySettings, ctx_.RuleCutoffDate};
    ComputePayrollLine(inputs, date_, month_.employee, month_.income, result_, month_.line);
}

// The hours come from two records: worked hours from the line, vacation and medical-leave hours
// from the month's column of the income history.
MonthHours Timesheet::Hours() const {
    const auto& h = month_.income.monthly_history;
    return HoursOfMonth(month_.line, h.vacation_hours(date_.month), h.sick_hours(date_.month));
}

void Timesheet::SetCalcType(int type) {
    month_.line.calc_type = (type >= 0 && type <= 3) ? type : kCalcNormal;
    Recalculate();
}

bool Timesheet::SetHoursWorked(std::int32_t hours) {
    // Stored before the check because Hours reads the loaded line, not the parameter. A refused
    // value is then replaced by 0, not by the earlier hours.
    month_.line.hours_worked = hours;
    bool kept = true;
    if (Hours().over_norm()) {
        op_.ShowMessage(kOverNormMessage);
        month_.line.hours_worked = 0;
        kept = false;
    }
    Recalculate();
    return kept;
}

bool Timesheet::SetTechUnemploymentHours(double hours) {
    // A value of 7.9 is stored as 7. Unlike SetHoursWorked, hours over the norm stay in the line
    // and the caller only learns of it from the result.
    month_.line.tech_unemployment_hours = std::trunc(hours);
    const bool within = !Hours().over_norm();
    if (!within) op_.ShowMessage(kOverNormMessage);
    Recalculate();
    return within;
}

double Timesheet::SetSalaryPercent(double percent) {
    // An entry of 0.5 becomes 1 when percentages are switched off or the question is declined. The
    // question is not asked when they are switched off.
    if (percent != 0 && percent != 1) {
        if (ctx_.AllowSalaryPercent == 0) {
            op_.ShowMessage(kNoPercentMessage);
            percent = 1;
        } else if (!op_.Confirm(kPercentQuestion)) {
            percent = 1;
        }
    }
    month_.line.salary_percent = percent;
    Recalculate();
    return percent;
}

void Timesheet::SetDeathAllowance(double amount) {
    month_.income.monthly_history.death_aid(date_.month) = amount;
    // An amount of 0, which removes the allowance, brings no warning. At most one message is
    // shown, the category being tested before the amount.
    if (amount > 0) {
        if (!TakesDeathAllowance(month_.line.category)) {
            op_.ShowMessage(kNoDeathAllowanceMessage);
        } else if (amount < ctx_.TaxTable.average_wage) {
            op_.ShowMessage(kBelowAverageWageMessage);
        }
    }
    Recalculate();
}

void Timesheet::SetDeductionType(double type) {
    month_.line.deduction_type = std::trunc(type);
    Recalculate();
}

// The member pointer names the field, so the plain setters below share this one
// store-and-recalculate path.
void Timesheet::SetLineField(double PayrollLine::*field, double value) {
    month_.line.*field = value;
    Recalculate();
}

void Timesheet::SetBaseSalary(double amount) {
    SetLineField(&PayrollLine::base_salary, amount);
}
void Timesheet::SetVacationPay(double amount) {
    SetLineField(&PayrollLine::vacation_pay, amount);
}
void Timesheet::SetSickPay(double amount) {
    SetLineField(&PayrollLine::sick_pay, amount);
}
void Timesheet::SetSickPayFund(double amount) {
    SetLineField(&PayrollLine::sick_pay_fund, amount);
}
void Timesheet::SetPremiums(double amount) {
    SetLineField(&PayrollLine::premiums, amount);
}
void Timesheet::SetAdjustments(double amount) {
    SetLineField(&PayrollLine::adjustments, amount);
}
void Timesheet::SetPremiumsPaid(double amount) {
    SetLineField(&PayrollLine::premiums_paid, amount);
}
void Timesheet::SetVacationPaid(double amount) {
    SetLineField(&PayrollLine::vacation_paid, amount);
}
void Timesheet::SetSickPaid(double amount) {
    SetLineField(&PayrollLine::sick_paid, amount);
}
void Timesheet::SetAdvance(double amount) {
    SetLineField(&PayrollLine::advance, amount);
}

void Timesheet::SetHistory(int row, double value) {
    month_.income.monthly_history.at(row, date_.month) = value;
    Recalculate();
}

void Timesheet::SetOtherIncome(double amount) {
    SetHistory(personnel::kOtherIncome, amount);
}
void Timesheet::SetVacationHours(double hours) {
    SetHistory(personnel::kVacationHours, std::trunc(hours));
}
void Timesheet::SetSickHours(double hours) {
    SetHistory(personnel::kSickHours, std::trunc(hours));
}
void Timesheet::SetSickHoursFund(double hours) {
    SetHistory(personnel::kSickHoursFund, hours);
}

void Timesheet::SetBonusHours(std::size_t index, double hours) {
    // The index is unsigned, so this one test also covers a negative value converted by the
    // caller.
    if (index >= PayrollLine::kBonusCount) return;
    month_.line.bonus_hours[index] = hours;
    Recalculate();
}

void Timesheet::TakeShownBonusHours(const std::vector<double>& hours) {
    // The shorter of the two lengths wins: extra entries are ignored, and bonuses without an entry
    // keep their hours. No recalculation follows, so the computed amounts stay as they were.
    for (std::size_t i = 0; i < hours.size() && i < PayrollLine::kBonusCount; ++i) {
        month_.line.bonus_hours[i] = hours[i];
    }
}

double Timesheet::ShownRest() const {
    return month_.line.rest_to_pay + month_.line.tech_unemployment_pay;
}

void Timesheet::SetRestToPay(double entered) {
    // Typed back as shown: the rest stays what it is.
    if (common::RoundDecimals(2, entered) == common::RoundDecimals(2, ShownRest())) return;
    // The bonuses are those of the last calculation, so they must be read before Recalculate
    // clears result_.
    month_.line.rest_to_pay = entered - result_.non_gross_bonuses;
    Recalculate();
}

double Timesheet::ShownRealised() const {
    return month_.line.gross + result_.non_gross_bonuses;
}

std::string Timesheet::LeaveDateText() const {
    const personnel::EmployeeDate& d = month_.employee.leave_date;
    // Two values mean that no leaving date is set: the marker year and a zero year.
    if (d.year == personnel::kNoLeaveYear || d.year == 0) return {};
    common::CalendarDate date;
    common::SetDate(date, d.day, d.month, d.year);
    return common::FormatDate(date);
}

bool Timesheet::SetLeaveDate(std::string_view text) {
    std::string trimmed(text);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
    // Blanks at both ends are already gone, so a field of spaces counts as unchanged for an
    // employee with no leaving date.
    if (trimmed == LeaveDateText()) return false;  // passed through: nothing changes
    common::CalendarDate date;
    if (!common::ParseDate(date, trimmed)) {
        op_.ShowMessage("DATA PLECARII GRESITA: " + trimmed);
        return false;
    }
    // With 03/2011 as the working month, 15.07.2010 becomes 15.03.2011, while 15.07.2011 keeps its
    // July because the year matches.
    if (date.year != date_.year) {
        common::SetDate(date, date.day, date_.month, date_.year);
    }
    // The date, the leaver state and the decision date are set together, from the date as adjusted
    // above, so the two records agree.
    month_.employee.leave_date = {date.day, date.month, date.year};
    month_.income.payroll_state = kStateLeaving;
    month_.income.termination_decision_date = common::FormatDate(date);
    Recalculate();
    return true;
}

bool Timesheet::ReadyToSave() {
    if (!loaded_) return false;
    // Save casts line_index to an unsigned record number, so a negative one must stop here.
    if (month_.line_index < 0 || month_.slot < 0) {
        op_.ShowMessage(kNoLineMessage);
        return false;
    }
    month_.line.calc_type = kCalcNormal;
    return true;
}

bool Timesheet::Save() {
    reloaded_ = false;
    if (!ReadyToSave()) return false;
    const auto image = EncodePayrollLine(month_.line);  // Real6RangeError: nothing written
    std::vector<common::RecordSave> saves = personnel::EmployeeSlotSaves(
        ctx_.CompanyFolder, month_.slot, month_.employee, month_.income);
    // The line joins the two employee records in one list, so the three are checked and written
    // together. Its raw bytes are the expected old content and image is the new one.
    saves.push_back({PayrollFile(ctx_.CompanyFolder, date_.month),
                     kPayrollLineSize,
                     static_cast<std::size_t>(month_.line_index),
                     {month_.line.raw.begin(), month_.line.raw.end()},
                     {image.begin(), image.end()},
                     personnel::EmployeeSubject(month_.employee)});
    // Taken before the save because the reload in the handler replaces month_. It also goes into
    // the operation's description.
    const std::int32_t code =
        personnel::ParseEmployeeCode(month_.employee.employee_code.str()).value_or(-1);
    try {
        common::SaveRecordsIfUnchanged(
            ctx_.CompanyFolder, "PONTAJUL MARCII " + std::to_string(code) + " " + MonthText(date_),
            saves);
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        // What is stored now, as a fresh load shows it.
        Load(code);
        reloaded_ = true;
        return false;
    }
    // After the write, raw again equals the stored line.
    month_.line.raw = image;
    loaded_ = false;
    return true;
}

bool Timesheet::Save(EmployeeMonth& saved) {
    if (!ReadyToSave()) return false;
    // Here raw is overwritten with the new image, so the caller no longer finds the bytes as
    // loaded in it. If encoding throws, the employee stays loaded and saved is untouched.
    month_.line.raw = EncodePayrollLine(month_.line);  // Real6RangeError: nothing handed over
    loaded_ = false;
    saved = month_;
    return true;
}

}  // namespace payroll
