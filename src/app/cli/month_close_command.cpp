// salarii-cli close-month and reopen-month: a month that was paid and
// declared closed against every change, and opened again by an administrator
// with the reason (both journaled).

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "company/operators.h"
#include "company/work_context.h"

namespace cli {

namespace {

// March 2024 gives "03/2024".
std::string MonthText(const common::CalendarDate& date) {
    return common::TwoDigits(date.month) + "/" + std::to_string(date.year);
}

}  // namespace

int RunCloseMonth(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "operator", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op;
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    if (!common::CloseMonth(ctx.CompanyFolder, date.month, date.year)) {
        // Closing a month twice is not an error: the exit code stays 0 and the message tells who
        // closed it and when. If the record of the closing is not found, that part is left out.
        const auto closed = common::FindClosedMonth(ctx.CompanyFolder, date.month);
        std::printf("LUNA %s ESTE DEJA INCHISA%s\n", MonthText(date).c_str(),
                    closed ? (" DE " + closed->by + " LA " + closed->at).c_str() : "");
        return 0;
    }
    std::printf("LUNA %s INCHISA\n", MonthText(date).c_str());
    return 0;
}

int RunReopenMonth(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "reason", "operator", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    std::string reason = args.Require("reason");
    // Trims spaces at both ends. For a reason made of spaces alone the first erase gets npos and
    // empties the text; the second search then gives npos, npos + 1 wraps to 0, and erasing from 0
    // in an empty string is valid. The test below then refuses it.
    reason.erase(0, reason.find_first_not_of(' '));
    reason.erase(reason.find_last_not_of(' ') + 1);
    if (reason.empty()) throw UsageError("--reason: motivul redeschiderii lipseste");
    common::CliOperator op;
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    // Needs the context filled by OpenCompany, and must stay ahead of ReopenMonth, which changes
    // the company's state.
    if (!company::MonthReopeningAllowed(ctx)) {
        throw common::ApplicationEnd(std::string(company::kReopenRefusedMessage), 1);
    }
    // Unlike closing a closed month, reopening one that is not closed ends with code 1.
    if (!common::ReopenMonth(ctx.CompanyFolder, date.month, date.year,
                             common::Utf8ToStored(reason))) {
        throw common::ApplicationEnd(
            "LUNA " + MonthText(date) + " NU ESTE INCHISA. NU S-A MODIFICAT NIMIC.", 1);
    }
    std::printf("LUNA %s REDESCHISA\n", MonthText(date).c_str());
    return 0;
}

}  // namespace cli
