#pragma once
// What vacation and medical leave share: the hours of a working day, the
// norm of an employee's month, and writing an employee's month back (the
// payroll line at its number, the income record at its slot).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_transaction.h"
#include "common/operator.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"

namespace benefits {

// Hours of a working day for a work-norm code: '1' 2, '2' 4, '3' 6, '4' 3,
// '5' 5, '6' 7, '7' 1, any other code 8.
int DailyHours(char part_time_code);

inline constexpr std::string_view kZeroNormMessage =
    "NORMA LUNII ESTE 0 ORE: COMPLETATI ORELE ETALON ALE LUNII (PONTAJ) SI REVENITI";

// The month's norm of the line's employee (norm_hours for its work-norm
// code); nullopt, with kZeroNormMessage, when it is not above 0, where no
// hourly amount can be worked out (a month without norm hours, code '7'
// under 8 norm hours).
std::optional<std::int32_t> EmployeeNorm(const payroll::PayrollLine& line, common::Operator& op);
inline constexpr std::string_view kNegativeHoursMessage = "NUMARUL DE ORE NU POATE FI NEGATIV";
inline constexpr std::string_view kOverbookedMessage = "Atentie, ati depasit nr. ore etalon";

// Whether the month's hours (worked, vacation and sick) pass the norm of the
// work-norm code; only lines with a salary coefficient are checked.
bool HoursOverNorm(const payroll::PayrollLine& line, double vacation_hours, double sick_hours);

// A salary coefficient within 0.01 of 0 means no timesheet yet: vacation
// leave makes the employee part of the month's payroll (1 = 100 %).
void MarkLineAsPaid(payroll::PayrollLine& line);

// Writes the line at its record number in STATmm.DAT of the month and the
// income record at the slot in EVIDE.DAT, each in place under the file's lock.
// Both are encoded first (a value the file cannot hold writes nothing).
// FileError, nothing written, when the employee has no line or slot, or when
// the records at those numbers hold another employee (the index is stale).
// `write_first`, when given, runs after those checks and before the two
// writes, with both locks held: what it writes (and checks) goes with them.
void WriteEmployeeMonth(const std::filesystem::path& company_folder, int month,
                        const payroll::EmployeeMonth& records,
                        const std::function<void()>& write_first = {});

// The transaction of saving one employee's leave of the month (the line, the
// income record and what goes with them): all of it or nothing. `what` names
// it: "CONCEDIUL DE ODIHNA AL" gives "CONCEDIUL DE ODIHNA AL MARCII 12 IN LUNA 03".
common::FileTransaction LeaveTransaction(const std::filesystem::path& company_folder,
                                         std::string operation, std::string_view what,
                                         const payroll::EmployeeMonth& records, int month);

}  // namespace benefits
