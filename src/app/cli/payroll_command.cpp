// salarii-cli payroll: the payroll run and every listing of the payroll-lists window.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/numeric.h"
#include "common/ui/display_check.h"
#include "company/work_context.h"
#include "payroll/payroll_lists.h"
#include "payroll/payroll_run.h"
#include "payroll/ui/payslip_pdfs.h"

namespace cli {

namespace {

std::vector<std::int32_t> ParsePlaces(const std::string& text) {
    std::vector<std::int32_t> places;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string word =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--places: coduri de locuri de plata separate prin virgula: " + text);
        }
        places.push_back(common::TextToInt(word));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return places;
}

payroll::PaymentChoice ParsePayment(const std::string& text) {
    if (text == "all") return payroll::PaymentChoice::kAll;
    if (text == "cash") return payroll::PaymentChoice::kCash;
    if (text == "card") return payroll::PaymentChoice::kCard;
    throw UsageError("--payment: all, cash sau card, nu " + text);
}

}  // namespace

int RunPayrollCommand(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "liquidation", "close", "no-page-break"},
                    {"company", "date", "listings", "liquidation", "places", "payment", "sort",
                     "close", "no-page-break", "operator", "root", "yes"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    const bool liquidation = args.Has("liquidation");
    if (args.Has("close") && !liquidation) throw UsageError("--close merge doar cu --liquidation");

    payroll::ListingOptions options;
    if (const auto places = args.Get("places")) options.places = ParsePlaces(*places);
    if (const auto payment = args.Get("payment")) options.payment = ParsePayment(*payment);
    options.page_break = !args.Has("no-page-break");
    char sort = ' ';
    if (const auto order = args.Get("sort")) {
        if (*order == "name") {
            sort = 'N';
        } else if (*order == "code") {
            sort = 'C';
        } else {
            throw UsageError("--sort: name sau code, nu " + *order);
        }
    }
    if (const auto folder = args.Get("listings")) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*folder, ec)) {
            throw UsageError("--listings: nu exista folderul " + *folder);
        }
        options.folder = *folder;
    }

    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    if (sort != ' ') ctx.PaymentPlaceList.SortList(sort == 'C' ? 'C' : 'N');

    const auto result = payroll::RunPayrollLists(ctx, op, date, liquidation, options);
    if (!result) return 1;
    for (const auto& path : result->written) std::printf("%s\n", path.string().c_str());
    if (liquidation && args.Has("close")) {
        const std::size_t closed = payroll::CloseLiquidation(ctx);
        std::printf("%zu lichidari marcate ca listate\n", closed);
    }
    std::printf("%zu angajati in stat\n", result->kept);
    return 0;
}

// salarii-cli payslips: FLUT.LST's slips as one PDF per employee. The PDF is
// the list printer's own rendering, so this command takes the Qt layer.
int RunPaySlips(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "out", "places", "operator", "root"});
    const common::CalendarDate date = RequireDate(args);
    const auto out = args.Get("out");
    if (!out || out->empty()) throw UsageError("se cere --out DIR");
    ApplyRootOption(args);
    payroll::ListingOptions options;
    if (const auto places = args.Get("places")) options.places = ParsePlaces(*places);

    common::CliOperator op;
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    const auto slips = payroll::MonthPaySlips(ctx, op, date, options);
    if (!slips) return 1;

    std::error_code ec;
    std::filesystem::create_directories(*out, ec);
    if (!std::filesystem::is_directory(*out, ec)) {
        std::fprintf(stderr, "salarii-cli payslips: nu se poate crea folderul %s\n", out->c_str());
        return 1;
    }
    std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        if (!common::ui::DisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "salarii-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const payroll::ui::PaySlipPdfs written = payroll::ui::WritePaySlipPdfs(*slips, *out);
    for (const auto& path : written.written) std::printf("%s\n", path.string().c_str());
    if (!written.error.empty()) {
        std::fprintf(stderr, "salarii-cli payslips: %s\n", written.error.c_str());
        return 1;
    }
    std::printf("%zu fluturasi\n", written.written.size());
    return 0;
}

}  // namespace cli
