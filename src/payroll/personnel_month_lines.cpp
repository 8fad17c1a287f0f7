/*
 * Carries the personnel side's view of an employee's month to and from the payroll files, one file
 * per month in a company folder. Reading copies out eight settings of the line together with its
 * index and raw bytes. Those two values let a later check compare the file with what was read,
 * before a write puts the settings back into the line stored at that moment. A negative index
 * means the employee has no line throughout, and writing then appends one. Indexing, clearing and
 * the closed-month refusal are handed to the payroll functions that do them.
 */
#include "payroll/personnel_month_lines.h"

#include <array>
#include <system_error>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/record_file.h"
#include "common/stale_check.h"
#include "payroll/employee_deletion.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"

namespace payroll {

namespace fs = std::filesystem;

namespace {

// Must list the same fields as PutFields. A field copied out here but not put back there would be
// shown to the caller, and its changes would be lost on writing.
personnel::MonthLineFields FieldsOf(const PayrollLine& line) {
    personnel::MonthLineFields f;
    f.category = line.category;
    f.payment_place = line.payment_place;
    f.base_salary = line.base_salary;
    f.part_time_code = line.part_time_code;
    f.contract_code = line.contract_code;
    f.bonus_percent_base = line.bonus_percent_base;
    f.bonus_percent_hours = line.bonus_percent_hours;
    f.bonus_fixed = line.bonus_fixed;
    return f;
}

// Touches only these eight fields. The rest of the line, raw included, stays as decoded, so the
// callers can encode the result and compare it with raw to see whether anything changed.
void PutFields(PayrollLine& line, const personnel::MonthLineFields& f) {
    line.category = f.category;
    line.payment_place = f.payment_place;
    line.base_salary = f.base_salary;
    line.part_time_code = f.part_time_code;
    line.contract_code = f.contract_code;
    line.bonus_percent_base = f.bonus_percent_base;
    line.bonus_percent_hours = f.bonus_percent_hours;
    line.bonus_fixed = f.bonus_fixed;
}

}  // namespace

// A size of zero counts as existing, so a month file without lines still answers true; only a
// negative size means there is no file.
bool PayrollMonthLines::MonthExists(const fs::path& folder, int month) const {
    return common::FileSizeOf(PayrollFile(folder, month)) >= 0;
}

void PayrollMonthLines::IndexMonth(const fs::path& folder, const common::CalendarDate& date,
                                   common::lnom_ob& employees, common::lnom_ob& places) {
    BuildMonthIndex(folder, date, employees, places);
}

personnel::EmployeeCopy PayrollMonthLines::Read(const fs::path& folder,
                                                const common::CalendarDate& date,
                                                const common::lnom_ob& employees,
                                                std::int32_t code) {
    EmployeeMonth m = ReadEmployeeMonth(folder, date, employees, code);
    personnel::EmployeeCopy copy;
    copy.employee = std::move(m.employee);
    copy.income = std::move(m.income);
    copy.line = FieldsOf(m.line);
    copy.slot = m.slot;
    copy.line_index = m.line_index;
    // Without a line the image stays empty, which matches what StoredLine returns for a negative
    // index.
    if (m.line_index >= 0) copy.line_image.assign(m.line.raw.begin(), m.line.raw.end());
    return copy;
}

// Throws if the employee's line is no longer as it was read, and returns quietly otherwise. With
// an index, the stored record is compared with the bytes in read. With a negative index the
// employee must still have no line; a month file that does not exist satisfies that too.
void PayrollMonthLines::CheckLine(const fs::path& folder, int month, std::int32_t line_index,
                                  std::int32_t code, const std::vector<std::uint8_t>& read,
                                  std::string_view subject) const {
    const fs::path path = PayrollFile(folder, month);
    if (line_index >= 0) {
        // The cast is sound only because the index was tested first: -1 would turn into a huge
        // record number.
        common::CheckStoredRecord(path, kPayrollLineSize, static_cast<std::size_t>(line_index),
                                  read, subject);
    } else if (common::FileSizeOf(path) >= 0 && !EmployeeLineNumbers(path, code).empty()) {
        // Another program gave him a line: a second one would be appended.
        common::ThrowDataChangedElsewhere(subject, path);
    }
}

std::vector<std::uint8_t> PayrollMonthLines::StoredLine(const fs::path& folder, int month,
                                                        std::int32_t line_index) const {
    if (line_index < 0) return {};
    return common::StoredRecord(PayrollFile(folder, month), kPayrollLineSize,
                                static_cast<std::size_t>(line_index));
}

// Returns the index of the line written, which the caller needs after an append because it passed
// in a negative one. An existing line keeps its place and its index.
std::int32_t PayrollMonthLines::WriteLine(const fs::path& folder, int month,
                                          std::int32_t line_index,
                                          const personnel::EmployeeRecord& employee,
                                          const personnel::MonthLineFields& fields,
                                          std::string_view occupation) {
    const fs::path path = PayrollFile(folder, month);
    // A code that cannot be parsed becomes -1, so the comparison and the error messages below
    // still have a number to work with.
    const std::int32_t code =
        personnel::ParseEmployeeCode(employee.employee_code.str()).value_or(-1);
    // The line as it is to be written, made from the line stored now.
    const auto compose = [&](const common::RecordFile& file) {
        PayrollLine line;
        if (line_index >= 0) {
            const auto n = static_cast<std::size_t>(line_index);
            // Indexes count from 0: in a file of 40 lines, 39 is the last valid one and 40 is
            // refused. This happens when the file has become shorter since the index was obtained.
            if (n >= file.Count()) personnel::ThrowMissingRecord(path, n, code, kRebuildIndex);
            line = DecodePayrollLine(file.Read(n));
            // The index alone does not prove whose line this is, as the file may have been
            // rearranged since. Without this test another employee's line would be overwritten.
            if (personnel::ParseEmployeeCode(line.employee_code.str()) != code) {
                personnel::ThrowRecordOfAnotherEmployee(path, n, code, kRebuildIndex);
            }
        } else {
            InitPayrollLine(line, false);
        }
        // Identification comes from the register record and the settings from fields. Whatever
        // else the stored line holds, such as hours and advance, passes through unchanged.
        line.employee_code = employee.employee_code.str();
        line.surname = employee.surname.str();
        line.first_name = employee.first_name.str();
        line.personal_code = employee.personal_code.str();
        line.occupation_code = occupation;
        PutFields(line, fields);
        return line;
    };
    if (line_index >= 0) {
        // A line that stays as it is: the file is not even opened for writing.
        const common::RecordFile reader(path, kPayrollLineSize, common::RecordFile::Mode::kRead);
        const PayrollLine line = compose(reader);
        if (EncodePayrollLine(line) == line.raw) return line_index;
    }
    common::RecordFile file(path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
    file.HoldExclusiveLock();
    // Composed a second time, now from the line read under the lock. Reusing the line from the
    // first pass would undo changes another program saved between that read and the lock.
    const auto image = EncodePayrollLine(compose(file));
    if (line_index >= 0) {
        file.Write(static_cast<std::size_t>(line_index), image);
        return line_index;
    }
    // Matters only for an append: a new line placed after an incomplete record would not start on
    // a multiple of the line size, and reading by index would then miss it.
    if (file.HasPartialTail()) {
        throw common::FileError(common::PartialRecordMessage(path, file.TailBytes()), path);
    }
    return static_cast<std::int32_t>(file.Append(image));
}

// Puts the same settings into the employee's lines of the months before the given one, going
// backwards. For month 4 it visits 3, 2 and 1; for month 1 it does nothing and returns 0. The
// result counts lines, not months.
int PayrollMonthLines::WriteEarlierMonths(const fs::path& folder, int month, std::int32_t code,
                                          const personnel::MonthLineFields& fields) {
    int rewritten = 0;
    for (int k = month - 1; k >= 1; --k) {
        const fs::path path = PayrollFile(folder, k);
        std::error_code ec;
        // A gap does not end the loop: with month 2 missing, month 1 is still handled. The error
        // code overload keeps a failed lookup from throwing, and such a month is skipped as well.
        if (!fs::is_regular_file(path, ec)) continue;
        // Only the lines that change are written, and a month none of whose
        // lines changes is not opened for writing.
        std::vector<std::pair<std::size_t, std::array<std::uint8_t, kPayrollLineSize>>> changed;
        {
            const common::RecordFile reader(path, kPayrollLineSize,
                                            common::RecordFile::Mode::kRead);
            // An employee can have several lines in one month, and all of them take the settings.
            for (std::size_t n : EmployeeLineNumbers(path, code)) {
                PayrollLine line = DecodePayrollLine(reader.Read(n));
                PutFields(line, fields);
                const auto image = EncodePayrollLine(line);
                if (image != line.raw) changed.emplace_back(n, image);
            }
        }
        if (changed.empty()) continue;
        common::RecordFile file(path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
        for (const auto& [n, image] : changed) file.Write(n, image);
        // Two changed lines in one month and one in another add up to 3; months without changes
        // add nothing.
        rewritten += static_cast<int>(changed.size());
    }
    return rewritten;
}

void PayrollMonthLines::ClearEmployeeLines(const fs::path& folder, std::int32_t code) {
    ClearEmployeeMonthLines(folder, code);
}

void PayrollMonthLines::RefuseClosedMonthLines(const fs::path& folder, std::int32_t code) const {
    RefuseClosedMonthLinesOf(folder, code);
}

}  // namespace payroll
