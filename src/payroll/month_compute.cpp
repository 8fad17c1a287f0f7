/*
 * Recomputes the payroll lines of one month in memory and then replaces the month file, and the
 * results file if one is asked for, in a single commit. ComputeMonth first checks the targets and
 * the coefficients, opens the month, turns the employee index into a list of links, and takes the
 * lock before reading. CheckLinks then verifies every link against the three files, and only after
 * that does the engine run. Because the files are replaced at the very end, an exception at any
 * earlier step leaves the month's lines as they were.
 */
#include "payroll/month_compute.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "company/data_files.h"
#include "company/tax_table.h"
#include "company/work_context.h"
#include "payroll/input_checks.h"
#include "payroll/month_context.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace payroll {

namespace {

constexpr std::string_view kComputeOperation = "CALCUL";

// Joins the files for one employee: line_index is the record number in the month file, slot the
// one shared by the employee and income files, and code the employee both must still hold.
struct Link {
    std::int32_t line_index;
    std::int32_t slot;
    std::int32_t code;
};

// The linked lines in file order, each once.
std::vector<Link> LinkedLines(const common::lnom_ob& employees) {
    std::vector<Link> links;
    links.reserve(employees.size());
    for (const auto& entry : employees) {
        // An employee with no line in this month has no payload or a negative index, and is
        // skipped without a message.
        if (!entry.payload || entry.payload->line_index < 0 || entry.value < 0) continue;
        links.push_back({entry.payload->line_index, entry.value, entry.code()});
    }
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.line_index < b.line_index; });
    // std::unique drops only neighbours, so it depends on the sort above: line numbers 4, 2, 4
    // become 2, 4, 4 and then 2, 4. A line left in twice would be computed a second time from its
    // own output and counted twice. Which of two links to the same line survives is not defined,
    // as the sort is not stable.
    links.erase(
        std::unique(links.begin(), links.end(),
                    [](const Link& a, const Link& b) { return a.line_index == b.line_index; }),
        links.end());
    return links;
}

// Every link still holds its employee (the files may have been changed by
// another program since the index was built) and its records are not damaged:
// checked before anything is computed, so the run stops with the month as it was.
void CheckLinks(const std::vector<Link>& links, const std::vector<std::uint8_t>& lines,
                const std::filesystem::path& month_path, const common::MappedRecords& employees,
                const common::MappedRecords& incomes) {
    const std::size_t line_count = lines.size() / kPayrollLineSize;
    for (const Link& link : links) {
        const auto index = static_cast<std::size_t>(link.line_index);
        const auto slot = static_cast<std::size_t>(link.slot);
        // The bound is tested before the view is built, since the view would otherwise reach past
        // the buffer. With 3 lines in the file, index 3 is already stale.
        if (index >= line_count) ThrowStaleMonthLink(month_path, index, link.code, true);
        const common::ConstBytes line(lines.data() + index * kPayrollLineSize, kPayrollLineSize);
        if (personnel::RecordEmployeeCode(line) != link.code) {
            ThrowStaleMonthLink(month_path, index, link.code, false);
        }
        for (const common::MappedRecords* file : {&employees, &incomes}) {
            if (slot >= file->Count()) ThrowStaleMonthLink(file->path(), slot, link.code, true);
        }
        // The income record's code is compared inside CheckEmployeeInputs, whose message relies on
        // this test having passed.
        if (personnel::RecordEmployeeCode(employees.Record(slot)) != link.code) {
            ThrowStaleMonthLink(employees.path(), slot, link.code, false);
        }
        CheckEmployeeInputs({link.code, month_path, index, line, employees.path(), incomes.path(),
                             slot, employees.Record(slot), incomes.Record(slot)});
    }
}

}  // namespace

bool CheckMonthComputeTargets(const std::filesystem::path& company_folder,
                              const std::filesystem::path& common_folder,
                              const common::CalendarDate& date,
                              const std::optional<std::filesystem::path>& results_file,
                              common::Operator& op) {
    const std::filesystem::path month_path =
        common::FileIn(company_folder, PayrollFileName(date.month));
    std::vector<std::filesystem::path> targets = {month_path};
    if (results_file) {
        // Comes before the test for the month file, so a forbidden results file raises an error
        // even when there is no payroll to compute.
        company::RefuseCompanyDataTarget(company_folder, common_folder, *results_file);
        targets.push_back(*results_file);
    }
    // A negative size means that the file is absent. This is an ordinary situation, so the
    // operator gets a message and the caller false, not an exception. An empty file goes on.
    if (common::FileSizeOf(month_path) < 0) {
        op.ShowMessage(NoMonthPayrollMessage(month_path));
        return false;
    }
    common::CheckOutputTargets(targets);
    CheckMonthTaxTable(company_folder, date.month);
    return true;
}

std::optional<MonthComputeStats> ComputeMonth(
    company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
    const ComputedLineSink& sink, const std::optional<std::filesystem::path>& results_file) {
    const std::filesystem::path month_path = ctx.CompanyFile(payroll::PayrollFileName(date.month));
    std::vector<std::filesystem::path> targets = {month_path};
    if (results_file) targets.push_back(*results_file);
    // Before OpenMonth, which would create IMPmm.DAT for a month that cannot run.
    if (!CheckMonthComputeTargets(ctx.CompanyFolder, ctx.ProgramFolder, date, results_file, op)) {
        return std::nullopt;
    }
    if (!payroll::OpenMonth(ctx, op, 'S', date)) return std::nullopt;

    // Taken after OpenMonth has succeeded, as are the tax table and settings below, so that they
    // belong to the month being computed.
    const std::vector<Link> links = LinkedLines(ctx.EmployeeList);
    common::RecordFile month(month_path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
    // The whole pass is one operation: no other program writes a line between
    // our read and our write-back (it waits, then gives up with a message).
    month.HoldExclusiveLock();
    const common::MappedRecords employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                          personnel::kEmployeeRecordSize);
    const common::MappedRecords incomes(personnel::IncomeFile(ctx.CompanyFolder),
                                        personnel::kEmployeeIncomeRecordSize);

    MonthComputeStats stats;
    const EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};

    // One read of the month and a mapping of the employee files: every
    // employee is needed, so this is the cheapest way through them.
    std::vector<std::uint8_t> lines = month.ReadAll();
    const std::vector<std::uint8_t> tail = month.ReadTail();
    stats.lines_in_file = lines.size() / kPayrollLineSize;
    // Covers lines that will be left out too: a damaged record stops the run even if its salary
    // percent is 0.
    CheckLinks(links, lines, month.path(), employees, incomes);

    // Every line is computed and encoded before anything is written; lines
    // not computed (and a piece of a line at the end) go back as they were.
    std::string results;
    for (const Link& link : links) {
        const auto index = static_cast<std::size_t>(link.line_index);
        const auto slot = static_cast<std::size_t>(link.slot);
        // Points into `lines`, so the vector must not grow inside this loop; the tail is appended
        // after it.
        std::uint8_t* line_image = lines.data() + index * kPayrollLineSize;

        PayrollLine line = DecodePayrollLine(common::ConstBytes(line_image, kPayrollLineSize));
        // A line left out adds nothing to the results, so record n of the results file need not
        // belong to line n of the month.
        if (line.salary_percent == 0) {
            stats.left_out.push_back(
                {link.line_index, link.code, line.surname.str() + " " + line.first_name.str()});
            continue;
        }
        const personnel::EmployeeRecord employee =
            personnel::DecodeEmployeeRecord(employees.Record(slot));
        const personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(incomes.Record(slot));

        PayrollResult result;
        ClearResult(result);
        // Set after ClearResult so that the key is not lost with the old contents.
        result.result_key = std::to_string(link.code);
        const EngineOutcome outcome =
            ComputePayrollLine(inputs, date, employee, income, result, line);

        const auto encoded = EncodePayrollLine(line);  // Real6RangeError: nothing written
        std::copy(encoded.begin(), encoded.end(), line_image);
        // Makes the raw bytes seen by the sink agree with those that will be written.
        line.raw = encoded;
        if (results_file) {
            const auto image = EncodePayrollResult(result);
            results.append(reinterpret_cast<const char*>(image.data()), image.size());
        }

        ++stats.computed;
        // These two counters mark lines already included in `computed`; one line may raise both.
        if (outcome.zero_norm) ++stats.zero_norm;
        if (!outcome.converged) ++stats.not_converged;
        // The line and result pointers refer to locals of this pass, so a sink that keeps them
        // must copy the contents. It also runs before the commit: lines already passed to it are
        // not written if a later one fails.
        if (sink) sink({link.line_index, link.slot, link.code, &line, &result, outcome});
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    // Repeats the earlier check now that the total size is known: three computed lines add 3 x 716
    // = 2148 bytes of results to the month's own size.
    common::CheckOutputTargets(targets, lines.size() + results.size());
    common::MultiFileWrite write(
        ctx.CompanyFolder, std::string(kComputeOperation), date.month,
        "CALCULUL LUNII " + common::TwoDigits(date.month) + "/" + std::to_string(date.year));
    write.Stage(month_path).Append(lines.data(), lines.size());
    if (results_file) write.Stage(*results_file, results);
    // Both files are staged before this one commit, so they change as a pair. The month's lock is
    // still held, because `month` lives until the function returns.
    write.Commit();
    return stats;
}

}  // namespace payroll
