// salarii-cli register and statistics: the employee register and the
// statistical listings, over the same core functions as their windows.

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "company/work_context.h"
#include "fiscal/fiscal_sheets.h"
#include "reports/certificates.h"
#include "reports/deduction_check.h"
#include "reports/employee_register.h"
#include "reports/statistics.h"

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable and not one belonging to cli.
extern char** environ;

namespace cli {

// Opens the company under a shared lock, and takes an empty list of files as the sign that no
// register was written, which gives exit code 1.
int RunRegister(const std::vector<std::string>& words) {
    const Args args(words, {"table", "page-per-card"},
                    {"company", "date", "operator", "root", "table", "page-per-card"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    reports::RegisterRequest request;
    request.table = args.Has("table");
    request.page_per_card = args.Has("page-per-card");
    const reports::RegisterOutput out = reports::WriteEmployeeRegister(ctx, op, request);
    if (out.files.empty()) return 1;
    for (const auto& f : out.files) std::printf("%s\n", f.string().c_str());
    std::printf("%d salariati\n", out.employees);
    return 0;
}

// The chart is drawn by salarii-grafic beside this program (Qt Charts): it
// gets the same words and answers for them.
int RunChartProgram(const std::vector<std::string>& words) {
    std::error_code ec;
    // On Linux this link leads to the running executable, so the neighbouring program is found
    // whatever the current folder or PATH.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path program = self.parent_path() / "salarii-grafic";
    // `ec` is tested first, while it still holds the result of read_symlink; exists() then reuses
    // it for its own outcome.
    if (ec || !std::filesystem::exists(program, ec)) {
        std::fprintf(stderr, "salarii-cli statistics: lipseste programul %s\n",
                     program.string().c_str());
        return 1;
    }
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<char*> raw;
    // The pointers lead into the strings of `argv`, so they are taken once it is complete: adding
    // a word later could move the strings. posix_spawn needs the null pointer at the end.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, hence the test against 0. With no file actions
    // given, the chart program writes to the same stdout and stderr as this one.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, raw.data(), environ) != 0) {
        std::fprintf(stderr, "salarii-cli statistics: nu porneste %s\n", program.string().c_str());
        return 1;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; it is then simply repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The chart program's exit code becomes the command's own; an end by a signal counts as 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int RunStatistics(const std::vector<std::string>& words) {
    const Args args(words, {"deduction-check"},
                    {"company", "date", "operator", "root", "place", "previous-year",
                     "deduction-check", "start", "end", "chart"});
    if (args.Has("chart")) {
        // Narrower than the list accepted above: --previous-year, --deduction-check, --start and
        // --end do not go with --chart. The words are passed on unchanged, --root included, which
        // is why this branch comes before ApplyRootOption.
        args.AllowOnly({"company", "date", "operator", "root", "place", "chart"});
        // The company is the chart program's: this one lets it go first.
        return RunChartProgram(words);
    }
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    if (args.Has("deduction-check")) {
        // The window's two dates, both the working date unless given.
        reports::DeductionCheckRequest check;
        check.start = args.GetDate("start").value_or(ctx.WorkingDate);
        check.end = args.GetDate("end").value_or(ctx.WorkingDate);
        const reports::DeductionCheckOutput out = reports::WriteDeductionCheck(ctx, op, check);
        if (out.file.empty()) return 1;
        std::printf("%s\n", out.file.string().c_str());
        std::printf("%zu salariati\n", out.employees.size());
        return 0;
    }
    // The deduction check has already returned by now, so dates given here would have no effect;
    // they are refused instead of ignored.
    if (args.Has("start") || args.Has("end")) {
        throw UsageError("--start si --end sunt ale listei --deduction-check");
    }
    reports::StatisticsRequest request;
    // -1 means that no place was given.
    request.place = args.GetInt("place", -1);
    if (const auto folder = args.Get("previous-year")) request.previous_year_folder = *folder;
    const reports::ComparisonOutput comparison = reports::WriteComparison(ctx, request);
    std::printf("%s\n", comparison.file.string().c_str());
    // The comparison is already written and its path printed by this point, so an exit code of 1
    // below can follow a line that names a finished file.
    const reports::StatisticsOutput statistics = reports::WriteStatistics(ctx, op, request);
    if (statistics.files.empty()) return 1;
    for (const auto& f : statistics.files) std::printf("%s\n", f.string().c_str());
    return 0;
}

int RunFiscalSheets(const std::vector<std::string>& words) {
    const Args args(words, {"taxable-gross"},
                    {"company", "year", "to-month", "mode", "employee", "place", "copy-to",
                     "taxable-gross", "operator", "root"});
    ApplyRootOption(args);
    const int year = args.GetInt("year", 0);
    // The default 0 lets one test catch both a missing year and one that is zero or negative.
    if (year <= 0) throw UsageError("--year YYYY lipseste");
    common::CliOperator op(false);
    company::WorkContext ctx;
    // Opened as of 31 December whatever --to-month says: --year 2023 --to-month 6 works at
    // 31.12.2023 and links the months up to June further down.
    OpenCompany(ctx, op, args, company::LastDayOfMonth(12, year), common::LockKind::kShared);
    fiscal::FiscalSheetRequest request;
    request.year = year;
    request.to_month = args.GetInt("to-month", 12);
    const std::string mode = args.Get("mode").value_or("sheets");
    if (mode == "sheets")
        request.mode = fiscal::SheetMode::kSheets;
    else if (mode == "bordereau")
        request.mode = fiscal::SheetMode::kBordereau;
    else if (mode == "taxes")
        request.mode = fiscal::SheetMode::kTaxes;
    else if (mode == "export")
        request.mode = fiscal::SheetMode::kExport;
    else
        throw UsageError("--mode sheets|bordereau|taxes|export");
    request.employee = args.GetInt("employee", -1);
    request.place = args.GetInt("place", -1);
    request.taxable_gross = args.Has("taxable-gross");
    if (const auto to = args.Get("copy-to")) request.copy_folder = *to;
    // The months are linked before the year file is written, because WriteYearFile takes the links
    // as input.
    const fiscal::YearLinks links = fiscal::IndexYearMonths(ctx, request.to_month);
    const fiscal::FiscalSheetOutput out = fiscal::WriteYearFile(ctx, op, request, links);
    if (!out.written) return 1;
    std::printf("%s\n", out.file.string().c_str());
    if (!out.copy.empty()) std::printf("%s\n", out.copy.string().c_str());
    std::printf("%d salariati\n", out.employees);
    // The year file exists by now, but the code is still 1 when --copy-to was given and no copy
    // came out of it.
    return out.copy.empty() && !request.copy_folder.empty() ? 1 : 0;
}

int RunCertificate(const std::vector<std::string>& words) {
    const Args args(words, {"medical-leave", "detailed"},
                    {"company", "employee", "place", "from", "to", "previous-year", "medical-leave",
                     "detailed", "operator", "root"});
    ApplyRootOption(args);
    // --detailed is read only for the medical leave list, so on its own it would change nothing.
    if (args.Has("detailed") && !args.Has("medical-leave")) {
        throw UsageError("--detailed se foloseste impreuna cu --medical-leave");
    }
    const auto [from_month, from_year] = MonthOption(args, "from");
    const auto [to_month, to_year] = MonthOption(args, "to");
    // Year * 12 + month makes months comparable across years: 11/2022 is 24275 and 2/2023 is
    // 24278, so that period is in order. The second test limits the span: with --to in 2023, a
    // start in 2022 passes and one in 2021 is refused.
    if (from_year * 12 + from_month > to_year * 12 + to_month || from_year < to_year - 1) {
        throw UsageError("perioada cuprinde cel mult anul anterior si anul lunii --to");
    }
    common::CliOperator op(false);
    company::WorkContext ctx;
    // Its period runs over two years by design, each month read from the
    // folder of its year.
    OpenCompany(ctx, op, args, company::LastDayOfMonth(to_month, to_year),
                common::LockKind::kShared, OtherYear::kAllowed);
    reports::CertificateRequest request;
    request.employee = args.GetInt("employee", -1);
    request.place = args.GetInt("place", -1);
    request.from_month = from_month;
    request.from_year = from_year;
    request.to_month = to_month;
    request.to_year = to_year;
    if (const auto folder = args.Get("previous-year")) request.previous_year_folder = *folder;
    const reports::CertificateOutput out = reports::WriteIncomeCertificate(ctx, op, request);
    // Without a certificate the command stops here, and the medical leave list is not attempted.
    if (out.files.empty()) return 1;
    for (const auto& f : out.files) std::printf("%s\n", f.string().c_str());
    std::printf("%zu luni\n", out.months.size());
    if (args.Has("medical-leave")) {
        // The same request serves the second list, with the same employee, place and period;
        // `detailed` is set after the certificate was written. An empty medical leave list does
        // not change the exit code.
        request.detailed = args.Has("detailed");
        const reports::MedicalLeaveOutput leave = reports::WriteMedicalLeaveList(ctx, op, request);
        for (const auto& f : leave.files) std::printf("%s\n", f.string().c_str());
    }
    return 0;
}

}  // namespace cli
