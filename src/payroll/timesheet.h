#pragma once
// Timesheet entry without its window: one employee's month at a time (line,
// employee record, income record), recalculated after every field, written
// back at its record numbers on save; the month's norm hours for all lines;
// the leaving date of the liquidation variant.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/input_checks.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_result.h"

namespace company {
struct WorkContext;
}

namespace payroll {

inline constexpr std::string_view kOverNormMessage = "Atentie, ati depasit nr. ore etalon";
inline constexpr std::string_view kListedLiquidationQuestion =
    "ACEST OM APARE CU STATUL DE LICHIDATE LISTAT? SE MODIFICA?";
inline constexpr std::string_view kPercentQuestion =
    "LA ACEST OM SUNTETI SIGUR CA IN MODIFICATI PROCENTUL?";
inline constexpr std::string_view kNoPercentMessage = "NU LUCRATI CU PROCENTE LA SALARIU";
inline constexpr std::string_view kBelowAverageWageMessage =
    "Atentie, acordati mai putin decat sal.mediu";
inline constexpr std::string_view kNoDeathAllowanceMessage =
    "Nu puteti acorda ajutor de deces la acest angajat";
inline constexpr std::string_view kNormHoursMessage =
    "NUMARUL DE ORE ETALON TREBUIE SA FIE MAI MARE DECAT 0";
inline constexpr std::string_view kNoLineMessage =
    "ANGAJATUL NU ARE LINIE IN STATUL LUNII: NU SE POATE SALVA";

// The deduction types of the radio group "TIP DEDUCERE IMPOZIT", by item.
inline constexpr int kDeductionItems[5] = {15, 0, 30, 31, 32};
// The item of a deduction type (0 -> 1, 30 -> 2, 31 -> 3, 32 -> 4, other -> 0).
int DeductionItem(double deduction_type);

class Timesheet {
  public:
    Timesheet(company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
              bool liquidation);

    // Opens the month (OpenMonth 'A'); the norm is the first line's, or the
    // default norm of new lines when the month has none. False without the
    // month's payroll file.
    bool Open();
    std::int32_t norm_hours() const { return norm_hours_; }
    // Every line of the month and the loaded one get the norm; a norm of 0 or
    // less is refused (message, false).
    bool SetNormHours(std::int32_t hours);

    // Loads an employee of the month. An employee of a listed liquidation
    // ('1') is loaded only after the confirmation, which cancels the
    // liquidation in both employee files at once. False when not loaded.
    bool Load(std::int32_t code);
    // The same with the employee's records already read (an import that holds
    // the month's files): nothing is read, and nothing is written unless the
    // liquidation is cancelled.
    bool Load(EmployeeMonth records);
    bool loaded() const { return loaded_; }
    void Drop() { loaded_ = false; }
    EmployeeMonth& month() { return month_; }
    const EmployeeMonth& month() const { return month_; }
    const PayrollResult& result() const { return result_; }
    bool liquidation() const { return liquidation_; }

    // The line computed again from the records in memory.
    void Recalculate();
    // Worked, vacation and medical-leave hours of the loaded line and its norm.
    MonthHours Hours() const;

    // One setter per field of the timesheet: the only writers of the loaded
    // records. Each applies its field's rule and computes the line again.
    void SetCalcType(int type);  // 0..3, others 0
    // The hours with the norm check: over the part-time norm (with the
    // month's vacation and medical-leave hours) the message, hours 0, false.
    bool SetHoursWorked(std::int32_t hours);
    // Whole hours, stored; the same check warns (false).
    bool SetTechUnemploymentHours(double hours);
    // 0 and 1 always; another value needs AllowSalaryPercent and the
    // confirmation, else 1 is put back. Returns the value kept.
    double SetSalaryPercent(double percent);
    void SetDeathAllowance(double amount);  // warns, keeps the amount
    void SetDeductionType(double type);     // its whole part
    void SetBaseSalary(double amount);
    void SetVacationPay(double amount);
    void SetSickPay(double amount);
    void SetSickPayFund(double amount);
    void SetPremiums(double amount);
    void SetAdjustments(double amount);
    void SetPremiumsPaid(double amount);
    void SetVacationPaid(double amount);
    void SetSickPaid(double amount);
    void SetAdvance(double amount);
    // The month's column of the income record's history.
    void SetOtherIncome(double amount);
    void SetVacationHours(double hours);  // whole hours
    void SetSickHours(double hours);      // whole hours
    void SetSickHoursFund(double hours);
    // "SP.ORE": the hours of worked-hours bonus `index` (0..9; others ignored).
    void SetBonusHours(std::size_t index, double hours);
    // The SP.ORE hours as the grid shows them, taken at SALVARE as they stand:
    // the line keeps what was last computed.
    void TakeShownBonusHours(const std::vector<double>& hours);
    // "REST PLATA": shows rest + technical-unemployment pay; an entry stores
    // entered - non-gross bonuses, except an entry equal to what is shown.
    double ShownRest() const;
    void SetRestToPay(double entered);
    // "REALIZAT": gross + non-gross bonuses (nothing stored from it).
    double ShownRealised() const;
    // "DATA PLECARII": "" while the employee has not left, else dd.mm.yyyy.
    std::string LeaveDateText() const;
    // A text equal to LeaveDateText() changes nothing; a date (its month and
    // year the working ones when its year is another) makes the employee a
    // leaver ('D'); an unreadable date is refused with a message. True when
    // the date was taken.
    bool SetLeaveDate(std::string_view text);

    // Writes the line at its record number (calculation type 0, as last
    // calculated) and both employee records at the employee's slot, under
    // the company lock and all three or none, after checking that they are
    // still stored as they were loaded. Refused (message, false) when the
    // employee has no line or no slot. A record stored already as it is to
    // be written is not written. When another program changed the records
    // since they were loaded, nothing is written: false, the message names
    // the employee and the file, and the employee is loaded again as stored
    // (reloaded() true until the next save).
    bool Save();
    bool reloaded() const { return reloaded_; }
    // Save() without the writing and its check: the records as Save() would
    // write them (the line's image in line.raw) are handed to `saved`, for an
    // import that holds the month's files and writes all of its employees at once.
    bool Save(EmployeeMonth& saved);

  private:
    // The checks and the calculation type of both saves.
    bool ReadyToSave();
    // A field without a rule of its own: stored, the line computed again.
    void SetLineField(double PayrollLine::*field, double value);
    void SetHistory(int row, double value);  // the working month's column

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::CalendarDate date_;
    bool liquidation_;
    std::int32_t norm_hours_ = 0;
    bool loaded_ = false;
    bool reloaded_ = false;
    EmployeeMonth month_;
    PayrollResult result_;
};

}  // namespace payroll
