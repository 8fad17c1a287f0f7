// salarii-cli export, card-table and card-file: the month's salary data, the
// card transfer table and the bank's card file, over the same core functions
// as the payroll-lists window.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/settings.h"
#include "company/work_context.h"
#include "payroll/exports.h"
#include "payroll/month_context.h"
#include "payroll/run_files.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The month opened as the payroll-lists window opens it; false (the operator
// was told why) when it has no payroll file, or when its last payroll run was
// interrupted: nothing goes out of it before the run is repeated.
bool OpenMonthOf(company::WorkContext& ctx, common::CliOperator& op, const Args& args,
                 const common::CalendarDate& date) {
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    if (payroll::RefuseAfterInterruptedRun(ctx.CompanyFolder, date.month, op)) return false;
    return payroll::OpenMonth(ctx, op, 'S', date);
}

// --out DIR: an existing folder other than the company's own, or the company folder.
fs::path OutputFolder(const Args& args, const company::WorkContext& ctx) {
    const auto out = args.Get("out");
    if (!out) return ctx.CompanyFolder;
    const fs::path folder = fs::absolute(*out);
    if (!fs::is_directory(folder)) {
        throw common::FileError("NU EXISTA DIRECTORUL " + folder.string(), folder);
    }
    return folder;
}

}  // namespace

int RunExport(const std::vector<std::string>& words) {
    const Args args(words, {"yes"}, {"company", "date", "operator", "root", "yes"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    const auto lines = payroll::ComputeExportLines(ctx, date);
    const std::size_t n = payroll::WriteSalaryExport(ctx.CompanyFolder, lines);
    std::printf("%zu angajati in %s si %s\n", n,
                ctx.CompanyFile(payroll::kSalaryExportFile).string().c_str(),
                ctx.CompanyFile(payroll::kSalaryExportListing).string().c_str());
    return 0;
}

int RunCardTable(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "page-break"},
                    {"company", "date", "page-break", "operator", "root", "yes"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    // TABEL VIRAMENTE PE CARD: the table alone, "Salt de pagina la fiecare loc plata"
    // with --page-break.
    const payroll::CardTotals totals = payroll::WriteCardTable(
        ctx.CompanyFolder, payroll::CardTableHeadingOf(ctx, date, args.Has("page-break")),
        payroll::ComputeExportLines(ctx, date), op);
    std::printf("%zu angajati pe card, total %.0f: %s\n", totals.employees, totals.amount,
                ctx.CompanyFile(payroll::kCardTableListing).string().c_str());
    return 0;
}

int RunCardFile(const std::vector<std::string>& words) {
    const Args args(words, {"yes"},
                    {"company", "date", "transfer-date", "out", "operator", "root", "yes"});
    ApplyRootOption(args);
    args.Require("transfer-date");
    const common::CalendarDate transfer = *args.GetDate("transfer-date");
    // Parsed last, so that the month lengths are those of the payroll's year.
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;

    payroll::BankFileRequest request;
    request.folder = OutputFolder(args, ctx);
    // A table the bank supplied keeps its layout: first the one being replaced,
    // else the company's own.
    request.layout_source = common::FileIn(request.folder, payroll::kBankCardTable);
    if (common::FileSizeOf(request.layout_source) < 0) {
        request.layout_source = ctx.CompanyFile(payroll::kBankCardTable);
    }
    request.client_code = common::ReadBankClientCode(ctx.CompanyFolder);
    request.transfer_date = transfer;
    const auto totals =
        payroll::WriteBankCardFile(request, payroll::CardTableHeadingOf(ctx, date, false),
                                   payroll::ComputeExportLines(ctx, date), op);
    if (!totals) return 1;
    std::printf("%zu angajati pe card, total %.0f, data virament %s: %s, %s, %s\n",
                totals->employees, totals->amount, common::FormatDate(transfer).c_str(),
                common::FileIn(request.folder, payroll::kCardTableListing).string().c_str(),
                common::FileIn(request.folder, payroll::kBankCardTable).string().c_str(),
                common::FileIn(request.folder, payroll::kBankCardCopy).string().c_str());
    return 0;
}

}  // namespace cli
