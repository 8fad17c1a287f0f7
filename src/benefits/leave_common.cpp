/*
 * Checks an employee's month against the norm for the work-norm code and writes a changed month
 * back to two files. The payroll line and the income record travel together in one EmployeeMonth,
 * each with its position. The two in-place writes are not one step by themselves, so a save opens
 * a LeaveTransaction first, calls WriteEmployeeMonth and then commits.
 */
#include "benefits/leave_common.h"

#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "payroll/input_checks.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;

// A day is treated as a month with a norm of 8 hours, so day and month share one rule for each
// code.
int DailyHours(char part_time_code) {
    return payroll::PartTimeNorm(8, part_time_code);
}

std::optional<std::int32_t> EmployeeNorm(const payroll::PayrollLine& line, common::Operator& op) {
    const std::int32_t norm = payroll::PartTimeNorm(line.norm_hours, line.part_time_code);
    if (norm <= 0) {
        op.ShowMessage(kZeroNormMessage);
        return std::nullopt;
    }
    return norm;
}

bool HoursOverNorm(const payroll::PayrollLine& line, double vacation_hours, double sick_hours) {
    if (line.salary_percent == 0) return false;
    return payroll::HoursOfMonth(line, vacation_hours, sick_hours).over_norm();
}

// A coefficient already set is kept: 0.5 stays 0.5, while 0.004 becomes 1.
void MarkLineAsPaid(payroll::PayrollLine& line) {
    if (std::fabs(line.salary_percent) < 0.01) line.salary_percent = 1;
}

namespace {

[[noreturn]] void NotThisEmployee(const fs::path& path, std::int32_t n, std::string_view code) {
    personnel::ThrowRecordOfAnotherEmployee(path, static_cast<std::size_t>(n), code,
                                            "REDESCHIDETI FEREASTRA.");
}

}  // namespace

void WriteEmployeeMonth(const fs::path& company_folder, int month,
                        const payroll::EmployeeMonth& records,
                        const std::function<void()>& write_first) {
    const fs::path stat = payroll::PayrollFile(company_folder, month);
    const fs::path evide = personnel::IncomeFile(company_folder);
    if (records.line_index < 0 || records.slot < 0) {
        throw common::FileError("MARCA " + records.line.employee_code.str() +
                                    " NU ARE STAT IN LUNA " + std::to_string(month),
                                stat);
    }
    const auto line_image = payroll::EncodePayrollLine(records.line);
    const auto income_image = personnel::EncodeEmployeeIncomeRecord(records.income);
    const std::string code = records.line.employee_code.str();

    common::RecordFile lines(stat, payroll::kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
    common::RecordFile incomes(evide, personnel::kEmployeeIncomeRecordSize,
                               common::RecordFile::Mode::kReadWrite);
    // Both locks are taken before the reads and held through the writes, so neither record can
    // change between check and write. Keep the order, lines first: two saves locking in opposite
    // orders could each wait for the other.
    lines.HoldExclusiveLock();
    incomes.HoldExclusiveLock();
    const auto line_no = static_cast<std::size_t>(records.line_index);
    const auto slot = static_cast<std::size_t>(records.slot);
    // Both checks before the first write.
    const auto wanted = personnel::ParseEmployeeCode(code);
    if (line_no >= lines.Count() || personnel::RecordEmployeeCode(lines.Read(line_no)) != wanted) {
        NotThisEmployee(stat, records.line_index, code);
    }
    if (slot >= incomes.Count() || personnel::RecordEmployeeCode(incomes.Read(slot)) != wanted) {
        NotThisEmployee(evide, records.slot, code);
    }
    // If this throws, neither of the two records has been written.
    if (write_first) write_first();
    lines.Write(line_no, line_image);
    incomes.Write(slot, income_image);
}

common::FileTransaction LeaveTransaction(const fs::path& company_folder, std::string operation,
                                         std::string_view what,
                                         const payroll::EmployeeMonth& records, int month) {
    return common::FileTransaction(company_folder, std::move(operation), month,
                                   std::string(what) + " MARCII " +
                                       records.line.employee_code.str() + " IN LUNA " +
                                       common::TwoDigits(month));
}

}  // namespace benefits
