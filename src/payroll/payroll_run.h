#pragma once
// The payroll run: every line of the month kept in the payroll recomputed, the
// month's figures stored into the employee files (the income record's history
// rows, the employee record's deduction entry) and the totals of every payment
// place into CENmm.DAT. The listings (payroll_listings.h, centralizer.h) are
// written from the month as the run leaves it in memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "payroll/run_files.h"
#include "personnel/employee_record.h"

namespace company {
struct WorkContext;
}

namespace payroll {

// "CEN" + the month as two digits + ".DAT".
std::string ResultsFileName(int month);
// "RULAREA STATULUI LUNII mm/yyyy": what the marker of an unfinished run says.
std::string RunDescription(const common::CalendarDate& date);

// payroll_state of the income record.
inline constexpr char kStateNone = '0';
inline constexpr char kStateLiquidationListed = '1';
inline constexpr char kStateLiquidationPaid = '2';
inline constexpr char kStateLeaving = 'D';

// One employee linked to a line of the month, as the run leaves it, with what
// the listings print of the two employee records.
struct RunEmployee {
    std::int32_t code = 0;
    std::int32_t slot = -1;
    std::int32_t line_index = -1;
    std::string name;             // surname, one blank, first name, cut to 20
    std::string personal_code;    // of the employee record
    bool card_paid = false;       // the employee has a salary card
    std::string occupation_name;  // of the employee record
    std::string card_account;     // salary card, both parts
    // The year before the month, as the employee files keep it: gross,
    // income tax and net pay of months 1 .. month - 1.
    double earlier_gross = 0;
    double earlier_tax = 0;
    double earlier_net = 0;
    personnel::EmployeeDate hire_date;
    personnel::EmployeeDate leave_date;
    double salary_multiplier = 1;
    // The month's history values the listings print.
    double vacation_hours = 0;
    double sick_hours = 0;
    double sick_pay = 0;
    double sick_pay_rate = 0;
    double paid_total = 0;
    PayrollLine line;
    // Computed and stored by the run (salary percentage not 0, and in
    // liquidation mode a leaver); the others are left out of every listing.
    bool kept = false;
    // The run's result (advance and rests after a paid liquidation, death
    // allowance, disability); zeros for an employee not kept.
    PayrollResult result;
    std::int32_t sequence = 0;  // number in the payment place, from 1
};

struct RunPlace {
    std::int32_t code = 0;
    std::string name;
    std::vector<std::size_t> employees;  // indexes into PayrollMonth::employees, list order
    PayrollResult totals;                // result_key the code, person_count the kept
};

struct PayrollMonth {
    // A run that leaves its whole files to the caller: the files' operation
    // (its marker stands since before the first record was written) and
    // CENmm.DAT to commit with the listings.
    std::shared_ptr<RunFiles> run_files;
    std::vector<OutputFile> pending;

    common::CalendarDate date;
    bool liquidation = false;
    std::int32_t norm_hours = 0;  // of the month's first line
    std::vector<RunEmployee> employees;
    std::vector<RunPlace> places;  // places with a linked line, in PaymentPlaceList order
};

// The month of `date` opened (OpenMonth 'S') and every linked line computed
// as the run computes it, in payment-place order and employee-list order.
// With `store` the run's values are written: each changed line, employee
// record and income record in place at its record number (under exclusive
// locks held for the whole run), and in normal mode CENmm.DAT (one record per
// payment place with a linked line). Without `store` nothing is written (the
// centralizer's silent mode). nullopt, with the operator told why, when the
// month cannot be opened or CENmm.DAT cannot be written.
//
// A leaver listed in a liquidation is paid once: in liquidation mode the rest
// to pay is computed without the month's liquidation sum and becomes that sum;
// an employee dropped from the payroll (percentage 0) has the month's run
// values cleared from the employee files.
// With `defer_commit`, CENmm.DAT is left in `pending` for the caller to commit
// through `run_files` with its listings instead of being written here.
std::optional<PayrollMonth> RunPayroll(company::WorkContext& ctx, common::Operator& op,
                                       const common::CalendarDate& date, bool liquidation,
                                       bool store, bool defer_commit = false);

// Closing the liquidation: every income record of the company holding 'D'
// gets '1' (liquidation listed), written in place. Returns how many.
std::size_t CloseLiquidation(const company::WorkContext& ctx);

}  // namespace payroll
