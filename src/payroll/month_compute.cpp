#include "payroll/month_compute.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/record_file.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"
#include "shell/work_context.h"

namespace payroll {

namespace {

struct Link {
    std::int32_t line_index;
    std::int32_t slot;
    std::int32_t code;
};

std::vector<Link> LinkedLines(const common::lnom_ob& employees) {
    std::vector<Link> links;
    links.reserve(employees.size());
    for (const auto& entry : employees) {
        if (!entry.payload || entry.payload->line_index < 0 || entry.value < 0) continue;
        links.push_back({entry.payload->line_index, entry.value, entry.code()});
    }
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.line_index < b.line_index; });
    return links;
}

}  // namespace

std::optional<MonthComputeStats> ComputeMonth(shell::WorkContext& ctx, common::Operator& op,
                                              const common::CalendarDate& date,
                                              const ComputedLineSink& sink) {
    if (!shell::OpenMonth(ctx, op, 'S', date)) return std::nullopt;

    const std::vector<Link> links = LinkedLines(ctx.EmployeeList);
    common::RecordFile month(ctx.CompanyFile(shell::MonthPayrollFileName(date.month)),
                             kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
    const common::MappedRecords employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                          personnel::kEmployeeRecordSize);
    const common::MappedRecords incomes(personnel::IncomeFile(ctx.CompanyFolder),
                                        personnel::kEmployeeIncomeRecordSize);

    MonthComputeStats stats;
    const EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};

    // One read of the month and a mapping of the employee files: every
    // employee is needed, so this is the cheapest way through them.
    std::vector<std::uint8_t> lines = month.ReadAll();
    stats.lines_in_file = lines.size() / kPayrollLineSize;
    const std::size_t slots = std::min(employees.Count(), incomes.Count());

    // Computed lines are written back in runs of consecutive record numbers:
    // one write per run, and lines not computed are never rewritten.
    std::size_t run_first = 0;
    std::size_t run_end = 0;
    auto flush = [&] {
        if (run_end > run_first) {
            month.WriteRange(run_first,
                             common::ConstBytes(lines.data() + run_first * kPayrollLineSize,
                                                (run_end - run_first) * kPayrollLineSize));
        }
        run_first = run_end = 0;
    };

    for (const Link& link : links) {
        const auto index = static_cast<std::size_t>(link.line_index);
        const auto slot = static_cast<std::size_t>(link.slot);
        if (index >= stats.lines_in_file || slot >= slots) continue;
        std::uint8_t* line_image = lines.data() + index * kPayrollLineSize;

        PayrollLine line = DecodePayrollLine(common::ConstBytes(line_image, kPayrollLineSize));
        const personnel::EmployeeRecord employee =
            personnel::DecodeEmployeeRecord(employees.Record(slot));
        const personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(incomes.Record(slot));

        PayrollResult result;
        ClearResult(result);
        result.result_key = std::to_string(link.code);
        const EngineOutcome outcome =
            ComputePayrollLine(inputs, date, employee, income, result, line);

        // Encoded before anything is written: a value the format cannot hold
        // stops here with the file as it was for this line.
        const auto encoded = EncodePayrollLine(line);
        if (run_end != index) {
            flush();
            run_first = index;
        }
        std::copy(encoded.begin(), encoded.end(), line_image);
        run_end = index + 1;
        line.raw = encoded;

        ++stats.computed;
        if (outcome.zero_norm) ++stats.zero_norm;
        if (!outcome.converged) ++stats.not_converged;
        if (sink) sink({link.line_index, link.slot, link.code, &line, &result, outcome});
    }
    flush();
    return stats;
}

}  // namespace payroll
