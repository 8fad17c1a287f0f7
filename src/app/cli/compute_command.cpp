// salarii-cli compute: the month's payroll computed line by line and written back.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "app/cli/month_run.h"
#include "app/cli/print_lines.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "payroll/month_compute.h"

namespace cli {

// Runs the steps in a fixed order: root, date, check of the targets, opening, closed-month test,
// computation, report.
int RunCompute(const std::vector<std::string>& words) {
    // "yes" and "quiet" stand in both sets: the first says they take no value, the second that
    // they are accepted at all.
    const Args args(words, {"yes", "quiet"},
                    {"company", "date", "results", "operator", "root", "yes", "quiet"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    const bool quiet = args.Has("quiet");

    std::optional<std::filesystem::path> results_path;
    if (const auto given = args.Get("results")) results_path = std::filesystem::path(*given);

    common::CliOperator op(args.Has("yes"));
    // Before the company is opened, which writes its missing default files:
    // a run that cannot go creates nothing.
    const std::filesystem::path folder = CompanyFolderOption(args);
    // The folder test comes first, so a folder that fails it skips the target check and is left
    // for OpenCompany to report.
    if (common::FileSizeOf(folder) >= 0 &&
        !payroll::CheckMonthComputeTargets(folder, common::CommonFolder(), date, results_path,
                                           op)) {
        return 1;
    }
    company::WorkContext ctx;
    // The defaults apply: an exclusive lock, since the month is written back, and refusal of a
    // date outside the working year.
    OpenCompany(ctx, op, args, date);
    // Has to stand before ComputeAndWriteMonth, the step that writes the month.
    common::RefuseClosedMonth(ctx.CompanyFolder, date.month);

    const auto stats = ComputeAndWriteMonth(ctx, op, date, results_path, quiet);
    if (!stats) return 1;

    // The two counts can differ, for example 48 computed of 50 in the file; PrintLeftOutLines then
    // reports on the difference.
    std::printf("%zu linii calculate din %zu in %s", stats->computed, stats->lines_in_file,
                ctx.CompanyFile(payroll::PayrollFileName(date.month)).string().c_str());
    if (results_path) std::printf(", rezultate in %s", results_path->c_str());
    std::printf("\n");
    PrintLeftOutLines(stdout, *stats);
    if (stats->zero_norm) {
        std::printf("%zu linii cu norma 0: calculate cu salariul de baza 0\n", stats->zero_norm);
    }
    if (stats->not_converged) {
        std::printf("%zu linii cu calcul invers neconvergent dupa %d treceri\n",
                    stats->not_converged, payroll::kMaxPasses);
    }
    return 0;
}

}  // namespace cli
