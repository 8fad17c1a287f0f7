// salarii-cli compute: the month's payroll computed line by line and written back.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "app/cli/print_lines.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/record_file.h"
#include "payroll/month_compute.h"
#include "payroll/payroll_result.h"
#include "company/work_context.h"

namespace cli {

int RunCompute(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "quiet"},
                    {"company", "date", "results", "operator", "root", "yes", "quiet"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    const bool quiet = args.Has("quiet");

    const auto results_path = args.Get("results");
    if (results_path) CheckResultsTarget(*results_path);

    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    // An explicit date wins, but a month outside the company's working year
    // is worth a word: the windows would never compute it.
    if (ctx.WorkingYear != date.year) {
        std::fprintf(stderr,
                     "salarii-cli compute: atentie: data %s nu este in anul de lucru %d al "
                     "societatii (NOMEN.DAT)\n",
                     common::FormatDate(date).c_str(), ctx.WorkingYear);
    }

    std::string results;
    bool header_printed = false;
    const auto stats = payroll::ComputeMonth(ctx, op, date, [&](const payroll::ComputedLine& c) {
        if (!quiet) {
            if (!header_printed) PrintComputedHeader(stdout);
            header_printed = true;
            PrintComputedLine(stdout, c);
        }
        if (results_path) {
            const auto image = payroll::EncodePayrollResult(*c.result);
            results.append(reinterpret_cast<const char*>(image.data()), image.size());
        }
    });
    if (!stats) return 1;

    if (results_path) {
        try {
            common::WriteFileAtomic(*results_path, results);
        } catch (const common::FileError& e) {
            throw common::FileError(
                std::string("statul lunii a fost calculat si scris, rezultatele nu: ") + e.what(),
                e.file());
        }
    }
    std::printf("%zu linii calculate din %zu in %s", stats->computed, stats->lines_in_file,
                ctx.CompanyFile(payroll::PayrollFileName(date.month)).string().c_str());
    if (results_path) std::printf(", rezultate in %s", results_path->c_str());
    std::printf("\n");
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
