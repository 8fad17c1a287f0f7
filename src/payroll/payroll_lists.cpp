/*
 * Turns one payroll run into the window's files: the run is staged with its commit deferred, the
 * listings are built in memory from the same PayrollMonth, and a single Commit then covers them
 * together with the run's own output. A month that cannot be opened ends the operation before
 * anything is listed. The pay-slip path runs the month with storing off and hands back text
 * instead of files.
 */
#include "payroll/payroll_lists.h"

#include <system_error>

#include "company/work_context.h"
#include "payroll/payroll_run.h"
#include "payroll/run_files.h"

namespace payroll {

std::optional<PayrollListsResult> RunPayrollLists(company::WorkContext& ctx, common::Operator& op,
                                                  const common::CalendarDate& date,
                                                  bool liquidation, const ListingOptions& options) {
    std::optional<PayrollMonth> month;
    {
        const common::WaitWindow wait(op, "STAI CA ACUS AM TERMINAT", 0);
        // Stored but not committed: the run leaves its open change in run_files and its results
        // file in pending, for the commit below.
        month = RunPayroll(ctx, op, date, liquidation, true, true);
    }
    if (!month) return std::nullopt;

    PayrollListsResult result;
    for (const RunEmployee& e : month->employees) result.kept += e.kept ? 1 : 0;

    const ListingContext lc(ctx, *month, options);
    // What the run left pending leads the list, and so leads result.written too; in liquidation it
    // is empty.
    std::vector<OutputFile> files = std::move(month->pending);
    std::vector<std::filesystem::path> missing;
    if (!liquidation) {
        CentralizerSet set = BuildCentralizerSet(lc, op);
        result.totals = set.totals;
        for (OutputFile& f : set.files) files.push_back(std::move(f));
        missing = std::move(set.missing);
    }
    {
        const common::WaitWindow wait(op, "Asteptati generare stat", 0);
        for (OutputFile& f : PayrollListFiles(lc)) files.push_back(std::move(f));
        files.push_back(PaySlipsFile(lc));
        if (!liquidation) {
            files.push_back(ErrorListFile(lc));
            files.push_back(DeductionsFile(lc));
        }
    }
    month->run_files->Commit(files);
    for (const OutputFile& f : files) result.written.push_back(f.path);
    // Done after the commit, so that the older files are still there if it throws; a file that
    // cannot be removed is passed over through ec.
    for (const std::filesystem::path& path : missing) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return result;
}

std::optional<std::vector<EmployeePaySlip>> MonthPaySlips(company::WorkContext& ctx,
                                                          common::Operator& op,
                                                          const common::CalendarDate& date,
                                                          const ListingOptions& options) {
    std::optional<PayrollMonth> month;
    {
        const common::WaitWindow wait(op, "STAI CA ACUS AM TERMINAT", 0);
        month = RunPayroll(ctx, op, date, false, false);
    }
    if (!month) return std::nullopt;
    return EmployeePaySlips(ListingContext(ctx, *month, options));
}

}  // namespace payroll
