/*
 * Removes an employee together with the payroll lines that refer to them. Closed months are
 * checked first, and a line found there ends the deletion with an exception. After that a file
 * transaction opens, and the personnel deletion runs inside it, with the month clearing handed in
 * as a callback. The check and the clearing find lines through the same scan by employee code.
 */
#include "payroll/employee_deletion.h"

#include <system_error>
#include <vector>

#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/record_scan.h"

namespace payroll {

namespace fs = std::filesystem;

std::vector<std::size_t> EmployeeLineNumbers(const fs::path& payroll_file, std::int32_t code) {
    std::vector<std::size_t> lines;
    personnel::RecordScan scan(payroll_file, kPayrollLineSize);
    for (common::ConstBytes line = scan.Next(); !line.empty(); line = scan.Next()) {
        if (personnel::RecordEmployeeCode(line) == code) {
            // Position() is already past the line just returned by Next(), so one is subtracted to
            // get the number that RecordFile reads and writes.
            lines.push_back(scan.Position() - 1);
        }
    }
    return lines;
}

void ClearEmployeeMonthLines(const fs::path& company_folder, std::int32_t code) {
    for (int month = 1; month <= 12; ++month) {
        const fs::path path = PayrollFile(company_folder, month);
        std::error_code ec;
        // With the error code overload a missing month gives false instead of throwing.
        if (!fs::is_regular_file(path, ec)) continue;
        const std::vector<std::size_t> lines = EmployeeLineNumbers(path, code);
        if (lines.empty()) continue;
        common::RecordFile file(path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
        // Each line is rewritten in its own slot and none is removed, so the numbers gathered
        // before the loop stay valid.
        for (std::size_t n : lines) {
            PayrollLine line = DecodePayrollLine(file.Read(n));
            InitPayrollLine(line, false);
            line.employee_code = "-1";
            file.Write(n, EncodePayrollLine(line));
        }
    }
}

void RefuseClosedMonthLinesOf(const fs::path& company_folder, std::int32_t code) {
    for (const common::ClosedMonth& closed : common::ClosedMonths(company_folder)) {
        const fs::path path = PayrollFile(company_folder, closed.month);
        std::error_code ec;
        if (fs::is_regular_file(path, ec) && !EmployeeLineNumbers(path, code).empty()) {
            common::RefuseClosedMonth(company_folder, closed.month);
        }
    }
}

bool DeleteEmployee(const fs::path& company_folder, common::lnom_ob& list, std::int32_t code,
                    const common::CalendarDate& working_date, common::Operator& op) {
    // A line in a closed month stays: refused before the questions.
    RefuseClosedMonthLinesOf(company_folder, code);
    // The two slot records and the lines of every month go together, or none.
    common::FileTransaction tx(company_folder, "STERGERE", 0,
                               "STERGEREA MARCII " + std::to_string(code));
    const common::lnom_ob before = list;
    bool deleted = false;
    try {
        deleted = personnel::DeleteEmployee(
            company_folder, list, code, working_date, op,
            [&](std::int32_t c) { ClearEmployeeMonthLines(company_folder, c); });
        // A false result leaves the transaction uncommitted. Commit stands inside the try, so if
        // it throws, the list is restored too.
        if (deleted) tx.Commit();
    } catch (...) {
        list = before;  // nothing was written: the list stays as the files are
        throw;
    }
    return deleted;
}

}  // namespace payroll
