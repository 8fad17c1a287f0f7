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
    common::RecordFile employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                 personnel::kEmployeeRecordSize, common::RecordFile::Mode::kRead);
    common::RecordFile incomes(personnel::IncomeFile(ctx.CompanyFolder),
                               personnel::kEmployeeIncomeRecordSize,
                               common::RecordFile::Mode::kRead);

    MonthComputeStats stats;
    stats.lines_in_file = month.Count();
    const EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};

    std::vector<std::uint8_t> line_image(kPayrollLineSize);
    std::vector<std::uint8_t> employee_image(personnel::kEmployeeRecordSize);
    std::vector<std::uint8_t> income_image(personnel::kEmployeeIncomeRecordSize);
    for (const Link& link : links) {
        if (static_cast<std::size_t>(link.line_index) >= stats.lines_in_file) continue;
        month.Read(static_cast<std::size_t>(link.line_index), line_image);
        employees.Read(static_cast<std::size_t>(link.slot), employee_image);
        incomes.Read(static_cast<std::size_t>(link.slot), income_image);

        PayrollLine line = DecodePayrollLine(line_image);
        const personnel::EmployeeRecord employee = personnel::DecodeEmployeeRecord(employee_image);
        const personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(income_image);

        PayrollResult result;
        ClearResult(result);
        result.result_key = std::to_string(link.code);
        const EngineOutcome outcome =
            ComputePayrollLine(inputs, date, employee, income, result, line);

        const auto encoded = EncodePayrollLine(line);
        month.Write(static_cast<std::size_t>(link.line_index), encoded);
        line.raw = encoded;

        ++stats.computed;
        if (outcome.zero_norm) ++stats.zero_norm;
        if (!outcome.converged) ++stats.not_converged;
        if (sink) sink({link.line_index, link.slot, link.code, &line, &result, outcome});
    }
    return stats;
}

}  // namespace payroll
