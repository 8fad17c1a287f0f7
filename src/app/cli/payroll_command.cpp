// salarii-cli payroll: the payroll run and every listing of the payroll-lists window.

#include <termios.h>
#include <unistd.h>

#include <algorithm>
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
#include "common/journal.h"
#include "common/numeric.h"
#include "company/work_context.h"
#include "payroll/pay_slip_files.h"
#include "payroll/pay_slip_mail.h"
#include "payroll/payroll_lists.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_emails.h"

namespace cli {

namespace {

// Reads "1,5,12" into codes, in the order typed and with repeats kept. One bad word refuses the
// whole list.
std::vector<std::int32_t> ParsePlaces(const std::string& text) {
    std::vector<std::int32_t> places;
    std::size_t start = 0;
    // The <= matters for "1,": after the comma `start` equals the size, and one more pass finds an
    // empty word, which is refused. With < the trailing comma, or an empty text, would go through
    // unnoticed.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string word =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Lets nothing but digits reach TextToInt, so a sign or a space is refused here.
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--places: coduri de locuri de plata separate prin virgula: " + text);
        }
        places.push_back(common::TextToInt(word));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return places;
}

// The SMTP password typed at the terminal, not echoed; nullopt without one.
std::optional<std::string> AskPassword(const std::string& user) {
    // Opened directly rather than through stdin and stdout, so the question works when those are
    // redirected and does not mix with the paths printed there.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) return std::nullopt;
    std::fprintf(tty, "Parola de posta pentru %s: ", user.c_str());
    // The prompt may still sit in the buffer, and C requires a flush between writing and reading
    // on a stream opened for both.
    std::fflush(tty);
    termios old_mode{};
    // The old mode is kept so that it can be put back. If it cannot be read, the terminal's
    // settings are left alone, both here and after the reading.
    const bool terminal = tcgetattr(fileno(tty), &old_mode) == 0;
    if (terminal) {
        termios quiet = old_mode;
        // Clears the echo alone, so the terminal still hands over a whole line at Enter and
        // backspace still works. TCSAFLUSH also drops what was typed before the prompt.
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
    std::string password;
    // `c` is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';) password += static_cast<char>(c);
    if (terminal) tcsetattr(fileno(tty), TCSAFLUSH, &old_mode);
    // The Enter that ended the password was not echoed, so the cursor is moved to a new line here.
    std::fprintf(tty, "\n");
    std::fclose(tty);
    if (password.empty()) return std::nullopt;
    return password;
}

// A filled `outbox` means the messages were written to a folder instead of sent; the verb on the
// lines and the word in the summary both follow from it. Names are converted from the stored
// encoding, while addresses and error texts are printed as they come.
void PrintMailReport(const payroll::MailReport& report) {
    const char* verb = report.outbox.empty() ? "TRIMIS" : "SCRIS";
    for (const auto& item : report.sent) {
        std::printf("%s %d %s -> %s\n", verb, item.slip.code,
                    common::StoredToUtf8(item.slip.name).c_str(), item.address.c_str());
    }
    for (const auto& item : report.no_address) {
        std::printf("FARA ADRESA %d %s\n", item.slip.code,
                    common::StoredToUtf8(item.slip.name).c_str());
    }
    for (const auto& item : report.failed) {
        std::printf("ESUAT %d %s -> %s: %s\n", item.slip.code,
                    common::StoredToUtf8(item.slip.name).c_str(), item.address.c_str(),
                    item.error.c_str());
    }
    std::printf("%zu mesaje %s, %zu fara adresa, %zu esuate\n", report.sent.size(),
                report.outbox.empty() ? "trimise" : "scrise", report.no_address.size(),
                report.failed.size());
}

// Called when --payment is given; without it the default of ListingOptions stands.
payroll::PaymentChoice ParsePayment(const std::string& text) {
    if (text == "all") return payroll::PaymentChoice::kAll;
    if (text == "cash") return payroll::PaymentChoice::kCash;
    if (text == "card") return payroll::PaymentChoice::kCard;
    throw UsageError("--payment: all, cash sau card, nu " + text);
}

}  // namespace

// The options are checked first, then the company is opened, then a closed month is refused, and
// only after that does RunPayrollLists run. Keep this order: a refusal must come before the
// results are stored.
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
    // A blank stands for "no --sort given" and leaves the payment places in the order they were
    // opened in.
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
        // The form with an error_code does not throw, so a path that cannot be examined gets the
        // same usage error as one that is not a folder.
        if (!std::filesystem::is_directory(*folder, ec)) {
            throw UsageError("--listings: nu exista folderul " + *folder);
        }
        options.folder = *folder;
    }

    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    // The run stores the month's results: refused in a closed month.
    common::RefuseClosedMonth(ctx.CompanyFolder, date.month);
    // Sorts the list inside the context, so it has to happen before RunPayrollLists works with
    // that context.
    if (sort != ' ') ctx.PaymentPlaceList.SortList(sort == 'C' ? 'C' : 'N');

    const auto result = payroll::RunPayrollLists(ctx, op, date, liquidation, options);
    if (!result) return 1;
    for (const auto& path : result->written) std::printf("%s\n", path.string().c_str());
    // Liquidations are marked as listed after the run gave a result; when it gives none, the
    // return above leaves them unmarked.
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
    const Args args(words, {"protect", "send"},
                    {"company", "date", "out", "places", "operator", "root", "layout", "protect",
                     "password", "combined", "threads", "send", "outbox"});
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
            // "typeset" passes this test without setting anything, so the request keeps the layout
            // it starts with.
            throw UsageError("--layout: typeset sau listing, nu " + *layout);
        }
    }
    if (args.Has("protect")) {
        // --protect alone means the "date" rule. --password without --protect is refused below, so
        // nobody takes the files for protected when they are not.
        const std::string word = args.Get("password").value_or("date");
        request.protect = payroll::ParsePasswordRule(word);
        if (!request.protect) throw UsageError("--password: date, cnp sau marca, nu " + word);
    } else if (args.Has("password")) {
        throw UsageError("--password merge doar cu --protect");
    }
    if (const auto combined = args.Get("combined")) request.combined = *combined;
    if (const auto threads = args.Get("threads")) {
        // The digits are checked before the cast to unsigned, where a negative number would turn
        // into a huge count.
        if (threads->empty() || threads->find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--threads: un numar, nu " + *threads);
        }
        request.threads = static_cast<unsigned>(common::TextToInt(*threads));
    }

    const bool send = args.Has("send");
    const auto outbox = args.Get("outbox");
    if (send && outbox) throw UsageError("--send sau --outbox DIR, nu amandoua");

    ApplyRootOption(args);
    // Everything the delivery needs is checked before any file is written.
    std::optional<payroll::MailRequest> mail;
    if (send || outbox) {
        std::string error;
        // An empty text stands for --send, a folder for --outbox. AskPassword is passed as a
        // function, so if a password is asked for, it is asked from inside this call. OpenCompany
        // comes later, so the company is not kept open while somebody types.
        mail = payroll::PrepareMail(outbox.value_or(""), AskPassword, &error);
        if (!mail) {
            std::fprintf(stderr, "salarii-cli payslips: %s\n", error.c_str());
            return 1;
        }
    }
    common::CliOperator op;
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    const auto run = payroll::WriteMonthPaySlips(ctx, op, date, options, request);
    if (!run) return 1;
    if (request.protect) std::printf("%s\n", payroll::PasswordRuleText(*request.protect).c_str());
    for (const auto& file : run->written) std::printf("%s\n", file.path.string().c_str());
    if (!run->combined.empty()) std::printf("%s\n", run->combined.string().c_str());
    // A refused slip does not hide the others: the written files are listed above, the refused
    // ones here with the reason, and the exit code becomes 1.
    for (const auto& [file, why] : run->refused) {
        std::printf("NESCRIS %d %s: %s\n", file.code, common::StoredToUtf8(file.name).c_str(),
                    common::StoredToUtf8(why).c_str());
    }
    std::printf("%zu fluturasi\n", run->written.size());
    bool delivered = true;
    if (mail) {
        std::string company = ctx.CompanySettings.company_name;
        // A '$' in the stored company name becomes a space before the name is converted and handed
        // to the delivery.
        std::replace(company.begin(), company.end(), '$', ' ');
        const payroll::MailReport report = payroll::DeliverPaySlips(
            *run, personnel::ReadEmailAddresses(ctx.CompanyFolder), *mail,
            common::StoredToUtf8(company),
            common::TwoDigits(date.month) + "." + std::to_string(date.year));
        PrintMailReport(report);
        delivered = report.failed.empty();
    }
    // Reads as (nothing refused and delivered) ? 0 : 1. `delivered` stays true when no mail was
    // asked for, and employees without an address do not change the code; failed messages do.
    return run->refused.empty() && delivered ? 0 : 1;
}

}  // namespace cli
