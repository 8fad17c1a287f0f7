// salarii-cli payroll: the payroll run and every listing of the payroll-lists window.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/encoding.h"
#include "common/numeric.h"
#include "company/work_context.h"
#include "payroll/payroll_lists.h"
#include "payroll/payroll_run.h"
#include "payroll/pay_slip_files.h"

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

// salarii-cli payslips: the month's pay slips as PDF files, the same run as
// the window's "FLUTURASI".
int RunPaySlips(const std::vector<std::string>& words) {
    const Args args(words, {"protect"},
                    {"company", "date", "out", "places", "operator", "root", "layout", "protect",
                     "password", "combined", "threads"});
    const common::CalendarDate date = RequireDate(args);
    const auto out = args.Get("out");
    if (!out || out->empty()) throw UsageError("se cere --out DIR");
    payroll::ListingOptions options;
    if (const auto places = args.Get("places")) options.places = ParsePlaces(*places);
    payroll::PaySlipRequest request;
    request.folder = *out;
    if (const auto layout = args.Get("layout")) {
        if (*layout == "listing") {
            request.layout = payroll::SlipLayout::kListing;
        } else if (*layout != "typeset") {
            throw UsageError("--layout: typeset sau listing, nu " + *layout);
        }
    }
    if (args.Has("protect")) {
        const std::string word = args.Get("password").value_or("date");
        request.protect = payroll::ParsePasswordRule(word);
        if (!request.protect) throw UsageError("--password: date, cnp sau marca, nu " + word);
    } else if (args.Has("password")) {
        throw UsageError("--password merge doar cu --protect");
    }
    if (const auto combined = args.Get("combined")) request.combined = *combined;
    if (const auto threads = args.Get("threads")) {
        if (threads->empty() || threads->find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--threads: un numar, nu " + *threads);
        }
        request.threads = static_cast<unsigned>(common::TextToInt(*threads));
    }

    ApplyRootOption(args);
    common::CliOperator op;
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    const auto run = payroll::WriteMonthPaySlips(ctx, op, date, options, request);
    if (!run) return 1;
    if (request.protect) std::printf("%s\n", payroll::PasswordRuleText(*request.protect).c_str());
    for (const auto& file : run->written) std::printf("%s\n", file.path.string().c_str());
    if (!run->combined.empty()) std::printf("%s\n", run->combined.string().c_str());
    for (const auto& [file, why] : run->refused) {
        std::printf("NESCRIS %d %s: %s\n", file.code, common::StoredToUtf8(file.name).c_str(),
                    common::StoredToUtf8(why).c_str());
    }
    std::printf("%zu fluturasi\n", run->written.size());
    return run->refused.empty() ? 0 : 1;
}

}  // namespace cli
