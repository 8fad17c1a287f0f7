// salarii-cli personnel and operators: the personnel register's listings and
// the operators listing, over the same core functions as their windows.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "company/operators.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "payroll/personnel_month_lines.h"
#include "personnel/personnel_listings.h"

namespace cli {

namespace {

using personnel::PersonnelListing;

// The words of --list, in the window's menu order.
const std::vector<std::pair<std::string, PersonnelListing>>& ListingWords() {
    // Both "all" and the error text of --list walk this table from top to bottom, so moving a row
    // changes the order in which listings are written and in which the words are shown.
    static const std::vector<std::pair<std::string, PersonnelListing>> words = {
        {"total", PersonnelListing::kTotal},
        {"month", PersonnelListing::kMonth},
        {"occupation", PersonnelListing::kByOccupation},
        {"place", PersonnelListing::kByPlace},
        {"category", PersonnelListing::kByCategory},
        {"duration", PersonnelListing::kByContract},
        {"norm", PersonnelListing::kByNorm},
        {"dependants", PersonnelListing::kDependants},
        {"hired", PersonnelListing::kHired},
        {"left", PersonnelListing::kLeft},
        {"active", PersonnelListing::kActive},
        {"contracts", PersonnelListing::kContracts},
        {"by-hire-date", PersonnelListing::kByHireDate},
        {"by-leave-date", PersonnelListing::kByLeaveDate},
        {"by-termination-date", PersonnelListing::kByTerminationDate},
    };
    return words;
}

// Turns the text of --list into listings, in the order typed. A word given twice is kept twice, so
// its listing is written twice. "all" counts as the whole text alone: in "total,all" it is looked
// up like the other words, is not found and is refused.
std::vector<PersonnelListing> ChosenListings(const std::string& text) {
    std::vector<PersonnelListing> out;
    if (text == "all") {
        for (const auto& [word, id] : ListingWords()) out.push_back(id);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // When no comma is left, the count is npos, which substr takes as "up to the end". For
        // "hired,left" the first pass takes 5 characters from 0 and the second starts at 6.
        const std::string word =
            text.substr(start, comma == std::string::npos ? comma : comma - start);
        bool known = false;
        for (const auto& [name, id] : ListingWords()) {
            if (name == word) {
                out.push_back(id);
                known = true;
            }
        }
        // An empty word ends here too, as after the comma of "hired,", because the table has no
        // empty name.
        if (!known) {
            std::string names;
            for (const auto& [name, id] : ListingWords()) names += " " + name;
            throw UsageError("--list: lista necunoscuta \"" + word + "\" (all sau:" + names + ")");
        }
        // Tested after the word was looked up, so the last word, which has no comma behind it, is
        // still taken.
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// TIP SORTARE of the window.
int SortChoice(const Args& args) {
    // Without --sort the answer is the same as for "list", 0. An unknown word is refused instead
    // of falling back to that default.
    const std::string sort = args.Get("sort").value_or("list");
    if (sort == "list") return 0;
    if (sort == "occupation") return 1;
    if (sort == "short-occupation") return 2;
    throw UsageError("--sort list|occupation|short-occupation");
}

}  // namespace

// The date, the words of --list and the sort are checked before OpenCompany, so a mistyped option
// ends the command before the company is opened. The company is opened under a shared lock.
int RunPersonnel(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "list", "sort", "operator", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    const std::vector<PersonnelListing> listings = ChosenListings(args.Require("list"));
    const int sort = SortChoice(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    // The month linked as the personnel window links it when it opens.
    payroll::PayrollMonthLines lines;
    // A month without payroll does not stop the command: the message is shown and the listings are
    // still written, with `lines` left unindexed.
    if (lines.MonthExists(ctx.CompanyFolder, ctx.WorkingMonth)) {
        lines.IndexMonth(ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList,
                         ctx.PaymentPlaceList);
    } else {
        op.ShowMessage(payroll::kNoMonthPayrollMessage);
    }
    for (const PersonnelListing id : listings) {
        std::printf("%s\n", personnel::WriteMonthListing(ctx, id, sort, lines).string().c_str());
    }
    return 0;
}

int RunOperators(const std::vector<std::string>& words) {
    const Args args(words, {"list"}, {"company", "date", "list", "operator", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    if (!args.Has("list")) throw UsageError("--list lipseste");
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date, common::LockKind::kShared, OtherYear::kAllowed);
    // The window opens only under this rule (and says nothing); here it is said.
    if (!company::OperatorsNomenclatureAllowed(ctx)) {
        op.ShowMessage("OPERATORUL NU ARE ACCES LA NOMENCLATORUL DE CASIERI");
        return 1;
    }
    // Reached after the access rule passed, so a refused operator gets no file. Reload has to come
    // before WriteListing, which lists what the object holds.
    company::OperatorsNomenclature operators(company::OperatorsFile(ctx.CompanyFolder));
    operators.Reload();
    const auto listing = company::OperatorsListingFile();
    operators.WriteListing(listing);
    std::printf("%s\n", listing.string().c_str());
    return 0;
}

}  // namespace cli
