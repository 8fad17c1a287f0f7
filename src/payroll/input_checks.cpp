/*
 * Stops a month's run before any pay is computed when the coefficients file or an employee's three
 * records hold impossible values. Bad input is reported by an exception that ends with the same
 * closing sentence, so a caller that gets control back may go on. The coefficients are checked
 * line by line against a count and a range chosen by line number; the records are first matched by
 * employee code, then tested by their field-table fault functions. The last two functions add up a
 * line's hours and word the warning for a total above the norm, which does not stop anything.
 */
#include "payroll/input_checks.h"

#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/tax_table.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"
#include "personnel/employee_record_fields.h"

namespace payroll {

namespace fs = std::filesystem;
using I = personnel::EmployeeIncomeRecord;

namespace {

// Ends the error messages built here, telling the operator that the payroll was not computed. That
// holds as long as the checks run before anything is written, as ComputeMonth does.
constexpr const char* kNotComputed = "STATUL NU S-A CALCULAT.";

std::string Number(double value) {
    return common::field_detail::NumberText(value);
}

// Does not return, so the code after a call can rely on the tested condition: the count of values
// below is taken on a line known to exist.
[[noreturn]] void Damaged(const fs::path& file, const std::string& where, const std::string& what) {
    throw common::FileError(
        "DATE DETERIORATE IN " + file.string() + ", " + where + ": " + what + ". " + kNotComputed,
        file);
}

}  // namespace

void CheckTaxTableInputs(const fs::path& file) {
    // A missing file and an empty one both pass without a message; the loader deals with them.
    if (common::FileSizeOf(file) <= 0) return;
    const std::vector<std::string> lines = common::ReadLines(file);
    const company::TaxTableFile parsed = company::ParseTaxTableLines(lines);
    const company::TaxTable& values = parsed.values;
    for (int line = 0; line < company::kTaxAllLines; ++line) {
        // The lines after the eleven are checked where the file has them.
        if (line >= company::kTaxTableLines &&
            !parsed.extra_present[static_cast<std::size_t>(line - company::kTaxTableLines)]) {
            continue;
        }
        // The loop counts from 0 and messages count from 1, so index 1 is reported as LINIA 2.
        const std::string where = "LINIA " + std::to_string(line + 1);
        const int wanted = line >= 9 ? 1 : company::kTaxLineValueCounts[line];
        if (line >= static_cast<int>(lines.size())) Damaged(file, where, "LIPSESTE");
        const int present = company::TaxLineValuesPresent(lines, line);
        // Too few numbers is an error, while extra ones on the line are ignored: the value loop
        // reads just the first `wanted`.
        if (present < wanted) {
            Damaged(file, where,
                    "ARE " + std::to_string(present) + " NUMERE DIN " + std::to_string(wanted));
        }
        // The first bad value ends the check, so the operator sees one fault per run.
        for (int i = 0; i < wanted; ++i) {
            const double value = company::GetTaxValue(values, line, i);
            // Lines 2 and 3 are amounts, 10, 11 and 18 switches, the others of the
            // eleven and the CAM rates; 13 to 17 amounts, per cents and bands.
            const bool flag = line == 9 || line == 10 || line == company::kTaxLineDeductionRounding;
            const bool amount = line == 1 || line == 2 || (line > company::kTaxLineCam && !flag);
            const double high = amount ? kMaxTaxTableAmount : 1;
            // Written as the condition to pass, so a NaN, which fails every comparison, lands in
            // the error below. For a rate, high is 1: 0.105 passes and 10.5 is refused. A switch
            // must also be exactly 0 or 1, so 0.5 is refused there though it lies in the range.
            if (value >= 0 && value <= high && (!flag || value == 0 || value == 1)) continue;
            Damaged(file, where + ", VALOAREA " + std::to_string(i + 1),
                    Number(value) + (flag     ? " NU ESTE 0 SAU 1"
                                     : amount ? " NU ESTE O SUMA INTRE 0 SI " + Number(high)
                                              : " NU ESTE O COTA INTRE 0 SI 1"));
        }
    }
}

// Picks the month's own file when it has content, otherwise the template. An empty month file
// therefore counts as absent and the template is checked in its place.
void CheckMonthTaxTable(const fs::path& company_folder, int month) {
    const fs::path month_tax = common::FileIn(company_folder, company::MonthTaxFileName(month));
    CheckTaxTableInputs(common::FileSizeOf(month_tax) > 0
                            ? month_tax
                            : common::FileIn(company_folder, company::kTaxTemplateFileName));
}

void CheckEmployeeInputs(const EmployeeInputs& in) {
    // Parallel records: the same employee at the same record number.
    const std::string income_code =
        common::ReadField(personnel::kIncomeRecordFields, in.income, &I::employee_code).str();
    // Tests the income record alone. The message states that the employee file holds in.code at
    // this record number, so the caller must have compared that code already, as CheckLinks does.
    if (personnel::ParseEmployeeCode(income_code) != in.code) {
        Damaged(in.income_file, "INREGISTRAREA " + std::to_string(in.slot),
                "MARCA " + common::field_detail::ShownText(income_code) + " IN LOC DE " +
                    std::to_string(in.code) + " (" + in.employee_file.string() + " ARE MARCA " +
                    std::to_string(in.code) + " LA ACEEASI INREGISTRARE)");
    }
    const std::string who = " (MARCA " + std::to_string(in.code) + ")";
    const auto check = [&](const fs::path& file, std::size_t record, common::ConstBytes image,
                           common::RecordFault fault) {
        if (auto f = fault(image)) common::ThrowDamagedRecord(file, record, *f, kNotComputed, who);
    };
    // The order decides which fault is reported when several records are damaged: the payroll line
    // first, then the employee record, then the income record.
    check(in.month_file, in.line_index, in.line, PayrollLineFault);
    check(in.employee_file, in.slot, in.employee, personnel::EmployeeRecordFault);
    check(in.income_file, in.slot, in.income, personnel::EmployeeIncomeRecordFault);
}

MonthHours HoursOfMonth(const PayrollLine& line, double vacation_hours, double sick_hours) {
    return {static_cast<double>(line.hours_worked), vacation_hours, sick_hours,
            PartTimeNorm(line.norm_hours, line.part_time_code)};
}

// The comparison is strict: 160 worked + 8 vacation + 0 sick against a norm of 168 gives an empty
// string, while 168 + 8 + 0 = 176 gives the warning.
std::string OverNormSaveWarning(const MonthHours& h) {
    if (!h.over_norm()) return {};
    const auto whole = [](double x) { return common::FormatFixed(x, 0, 0); };
    return "Atentie, ati depasit nr. ore etalon: ore lucrate " + whole(h.worked) + " + ore CO " +
           whole(h.vacation) + " + ore CM " + whole(h.sick) + " = " + whole(h.total()) +
           ", norma " + std::to_string(h.norm) + " (pontajul se salveaza)";
}

}  // namespace payroll
