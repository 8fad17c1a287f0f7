// salarii-cli advances, deductions, tickets, sheets, vacation and
// medical-leave: the month's advances, deductions, meal tickets, attendance
// sheets and the leave listings over the same core functions as their windows.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "benefits/advances.h"
#include "benefits/deductions.h"
#include "benefits/leave_listings.h"
#include "benefits/meal_tickets.h"
#include "benefits/timesheet_sheets.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "company/work_context.h"
#include "payroll/calendar.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// Runs the benefit commands: each one parses its words, opens the company's month, works through
// the benefits functions and prints to standard output. The result is 0, or 1 when the month
// cannot be opened or a step does not succeed; a wrong option is thrown as UsageError. The
// commands for advances, deductions and tickets refuse a closed month before changing it, then
// group their changes in one FileTransaction. Its Commit comes after the last change, so an early
// return or an exception leaves the group uncommitted. The sheet, vacation and medical leave
// commands only write listings.
const std::set<std::string> kCommon = {"company", "date", "operator", "root", "yes"};

// Joins a command's own option names with the common ones. The set is taken by value, so it can be
// extended and returned while kCommon stays as it is.
std::set<std::string> With(std::set<std::string> extra) {
    extra.insert(kCommon.begin(), kCommon.end());
    return extra;
}

// --root, --date, the company and its month linked as the windows open them;
// false (the operator was told why) when the month has no payroll file.
bool OpenMonthOf(company::WorkContext& ctx, common::CliOperator& op, const Args& args,
                 common::CalendarDate& date) {
    // The root is applied before the company is opened, so that the opening already works with the
    // folder the user chose. The date goes back through the reference, and the commands use it to
    // pick the month's files.
    ApplyRootOption(args);
    date = RequireDate(args);
    OpenCompany(ctx, op, args, date);
    return payroll::OpenMonth(ctx, op, 'A', date);
}

// The characters are checked before the conversion, so that text such as "abc" is refused instead
// of being turned into some number. "12.5" passes; "12,5" and an empty value raise UsageError,
// because only digits, the dot and the minus sign are accepted.
double NumberOption(const Args& args, const std::string& name) {
    const std::string text = args.Require(name);
    if (text.empty() || text.find_first_not_of("0123456789.-") != std::string::npos) {
        throw UsageError("--" + name + ": un numar, nu \"" + text + "\"");
    }
    return common::TextToNumber(text);
}

// Without --place the result is the value that stands for all payment places, so callers can pass
// it on without a separate case.
std::int32_t PlaceOption(const Args& args) {
    return args.Has("place") ? static_cast<std::int32_t>(NumberOption(args, "place"))
                             : benefits::kAllPaymentPlaces;
}

// Empty parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty part. The
// callers depend on this to refuse a missing code or a missing field instead of skipping it.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        // The part is stored before this test, so the text after the last separator is included,
        // even when it is empty.
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

void Printed(const fs::path& file) {
    std::printf("%s\n", file.string().c_str());
}

// --employees CODES: the employees marked in the window's MARCARE ANGAJATI.
std::optional<std::set<std::int32_t>> MarkedOption(const Args& args) {
    // No value means that no marking was asked for, which is different from an empty set. An empty
    // set cannot come out of this function, since an empty text yields one empty word and is
    // refused below.
    const auto text = args.Get("employees");
    if (!text) return std::nullopt;
    std::set<std::int32_t> marked;
    for (const std::string& word : Split(*text, ',')) {
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--employees: marci separate prin virgula, nu \"" + *text + "\"");
        }
        // A code given twice is kept once, because the result is a set.
        marked.insert(common::TextToInt(word));
    }
    return marked;
}

// The one transaction of a command's changes: "AVANSURILE LUNII 03/2011".
common::FileTransaction CommandTransaction(const fs::path& folder, std::string operation,
                                           std::string_view what,
                                           const common::CalendarDate& date) {
    return common::FileTransaction(folder, std::move(operation), date.month,
                                   std::string(what) + " LUNII " + common::TwoDigits(date.month) +
                                       "/" + std::to_string(date.year));
}

}  // namespace

// The changes run in a fixed order, whatever the order of the words: copy the previous month,
// cancel, then compute by percent or amount. The table is printed in every successful run, so the
// command without change options simply shows the month.
int RunAdvances(const std::vector<std::string>& words) {
    const Args args(
        words, {"yes", "copy", "cancel", "lists", "all-cash"},
        With({"percent", "amount", "copy", "cancel", "place", "lists", "kind", "all-cash"}));
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    const std::int32_t place = PlaceOption(args);
    const fs::path& folder = ctx.CompanyFolder;
    // Presence is kept apart from the value, because 0 is also a number the user can give. Both
    // numbers are converted before the transaction opens, so a malformed one stops the command
    // with nothing changed.
    const bool by_percent = args.Has("percent");
    const double percent = by_percent ? NumberOption(args, "percent") : 0;
    const bool by_amount = args.Has("amount");
    const double amount = by_amount ? NumberOption(args, "amount") : 0;
    // A closed month is refused before any question; its lists are still written.
    if (args.Has("copy") || args.Has("cancel") || by_percent || by_amount) {
        common::RefuseClosedMonth(folder, date.month);
    }
    {
        // Everything the command changes, or nothing.
        common::FileTransaction tx = CommandTransaction(folder, "AVANSURI", "AVANSURILE", date);
        if (args.Has("copy") &&
            !benefits::CopyPreviousAdvances(folder, date, ctx.EmployeeList, op)) {
            return 1;
        }
        if (args.Has("cancel") &&
            !benefits::CancelAdvances(folder, date.month, ctx.EmployeeList, place, op)) {
            return 1;
        }
        if (by_percent || by_amount) {
            // The rows are read only at this point, after the copy and the cancellation have run,
            // so the computation does not start from older advances.
            std::vector<benefits::AdvanceRow> rows =
                benefits::LoadAdvanceRows(folder, date.month, ctx.EmployeeList, place);
            // When both options are given the percent is used. The computation works on the rows,
            // which SaveAdvances then stores; if either of them fails, the return skips the commit
            // and also drops a copy or cancellation made just before.
            const bool computed =
                by_percent
                    ? benefits::ComputeAdvancesByPercent(folder, date.month, rows, percent, op)
                    : benefits::ComputeAdvancesByAmount(folder, date.month, rows, amount, op);
            if (!computed || !benefits::SaveAdvances(folder, date.month, rows, op)) return 1;
        }
        tx.Commit();
    }
    double total = 0;
    // The rows are loaded again after the commit, so the table and its total come from the stored
    // advances and not from the working rows above. With --place they cover that payment place
    // only.
    for (const benefits::AdvanceRow& r :
         benefits::LoadAdvanceRows(folder, date.month, ctx.EmployeeList, place)) {
        std::printf("%6d %-41s %4d %12.2f %12.2f\n", r.code, r.name.c_str(), r.payment_place,
                    r.base_salary, r.advance);
        total += r.advance;
    }
    std::printf("TOTAL AVANSURI %.2f\n", total);
    if (args.Has("lists")) {
        benefits::AdvanceListOptions options;
        // "all" needs no branch of its own: it leaves options.kind at its initial value, and the
        // last branch only rejects unknown words.
        const std::string kind = args.Get("kind").value_or("all");
        if (kind == "cash") {
            options.kind = benefits::AdvanceListKind::kCash;
        } else if (kind == "card") {
            options.kind = benefits::AdvanceListKind::kCard;
        } else if (kind != "all") {
            throw UsageError("--kind: all, cash sau card, nu \"" + kind + "\"");
        }
        options.all_cash = args.Has("all-cash");
        const auto id = benefits::CompanyIdentity(ctx.CompanySettings);
        // The payment place is not passed to these writers, so --place narrows the table above but
        // is not handed on to the lists.
        benefits::WriteAdvanceLists(folder, date, ctx.EmployeeList, ctx.PaymentPlaceList, id,
                                    options);
        benefits::WriteAdvanceCardTransfers(folder, date, ctx.EmployeeList, id, options);
        for (std::string_view name : {benefits::kAdvanceListName, benefits::kAdvanceSummaryName,
                                      benefits::kAdvanceTransfersName}) {
            Printed(common::FileIn(folder, name));
        }
    }
    return 0;
}

// The steps run as clear, copy, then set, so an explicit setting wins over a copied amount. For
// example, --copy --set 12:2:50 brings over the previous month and then stores 50 as type 2 of
// employee 12.
int RunDeductions(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "copy", "clear"}, With({"set", "copy", "clear", "list"}));
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    const fs::path& folder = ctx.CompanyFolder;
    const int types = benefits::DeductionTypeCount(ctx.CompanySettings);

    // --set CODE:TYPE:VALUE[,CODE:TYPE:VALUE...], every item checked before anything is written.
    struct Setting {
        std::int32_t code;
        // Counted from 1, as the range check below requires.
        int type;
        double value;
    };
    if (args.Has("clear") || args.Has("copy") || args.Has("set")) {
        common::RefuseClosedMonth(folder, date.month);
    }
    std::vector<Setting> settings;
    if (const auto set = args.Get("set")) {
        // These rows serve only to check the codes. They are read before the transaction, and the
        // rows to be changed are loaded again inside it.
        const std::vector<benefits::DeductionRow> lines =
            benefits::LoadDeductionRows(folder, date.month, ctx.EmployeeList);
        for (const std::string& item : Split(*set, ',')) {
            const std::vector<std::string> parts = Split(item, ':');
            // "12:2:50" splits into three parts and is accepted; "12:2" gives two and is refused.
            // Since Split keeps empty parts, a trailing comma in the list produces an empty item
            // that is refused here too.
            if (parts.size() != 3)
                throw UsageError("--set: MARCA:TIP:VALOARE, nu \"" + item + "\"");
            const std::int32_t code = common::TextToInt(parts[0]);
            const int type = common::TextToInt(parts[1]);
            if (type < 1 || type > types) {
                throw UsageError("--set: tipul " + parts[1] + " nu este intre 1 si " +
                                 std::to_string(types));
            }
            // A code without a line in the month has to be refused here, because the storing loop
            // below would find no row for it and pass over it silently.
            if (std::none_of(lines.begin(), lines.end(),
                             [&](const benefits::DeductionRow& r) { return r.code == code; })) {
                throw UsageError("--set: marca " + parts[0] + " nu are stat in luna");
            }
            settings.push_back({code, type, common::TextToNumber(parts[2])});
        }
    }
    // Declared outside the transaction block because the table and the optional list use the same
    // rows after the commit.
    std::vector<benefits::DeductionRow> rows;
    {
        common::FileTransaction tx = CommandTransaction(folder, "RETINERI", "RETINERILE", date);
        if (args.Has("clear") && !benefits::ClearDeductions(folder, date.month, op)) return 1;
        if (args.Has("copy") &&
            !benefits::CopyPreviousDeductions(folder, date, ctx.EmployeeList, op)) {
            return 1;
        }
        // Loaded after the clear and the copy, so the rows reflect both before the single settings
        // are stored over them.
        rows = benefits::LoadDeductionRows(folder, date.month, ctx.EmployeeList);
        for (const Setting& s : settings) {
            // The search goes on after a match, so if an employee has several rows, the value is
            // stored in each of them.
            for (benefits::DeductionRow& r : rows) {
                if (r.code != s.code) continue;
                // A failed store is treated as a record that belongs to another employee. The
                // error names the file, the line and the code, and it leaves before the commit, so
                // settings stored earlier in this loop are not committed either.
                if (!benefits::StoreDeduction(folder, date.month, r, s.type, types, s.value)) {
                    personnel::ThrowRecordOfAnotherEmployee(
                        payroll::PayrollFile(folder, date.month),
                        static_cast<std::size_t>(r.line_index), s.code, payroll::kRebuildIndex);
                }
            }
        }
        tx.Commit();
    }
    for (const benefits::DeductionRow& r : rows) {
        std::printf("%6d %-41s", r.code, r.name.c_str());
        for (int t = 0; t < types; ++t)
            std::printf(" %10.2f", r.amounts[static_cast<std::size_t>(t)]);
        std::printf("\n");
    }
    if (const auto list = args.Get("list")) {
        const int type = *list == "all" ? 0 : common::TextToInt(*list);
        // Inside the program 0 stands for all types, so a typed "0" must not pass as that choice:
        // the value is valid only when the word was "all". With 5 types, 1 to 5 are accepted and 6
        // is refused.
        if (type < 0 || type > types || (type == 0 && *list != "all")) {
            throw UsageError("--list: all sau un tip intre 1 si " + std::to_string(types));
        }
        const fs::path listing = benefits::ScratchListing();
        const auto totals =
            benefits::WriteDeductionList(listing, date, rows, ctx.CompanySettings, type);
        for (double t : totals.totals) std::printf("TOTAL %.2f\n", t);
        Printed(listing);
    }
    return 0;
}

// The steps build on each other in this order: unit value, ticket counts, series, entry in the
// payroll, cancellation. When both --enter and --cancel are given, the cancellation therefore
// comes last.
int RunTickets(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "compute", "by-days", "enter", "cancel", "lists", "all"},
                    With({"value", "compute", "by-days", "series", "enter", "cancel", "lists",
                          "list", "place", "all"}));
    // --list: one list as the window writes it, XX and XX.XLS of the local data folder.
    const auto one_list = args.Get("list");
    // The pay list is already the choice for "pay", so the last branch below only has to reject
    // unknown words. This is settled before the company is opened, so a mistyped name changes
    // nothing.
    benefits::TicketList chosen = benefits::TicketList::kPayList;
    if (one_list) {
        if (*one_list == "table") {
            chosen = benefits::TicketList::kNominalTable;
        } else if (*one_list == "other-values") {
            chosen = benefits::TicketList::kOtherValues;
        } else if (*one_list != "pay") {
            throw UsageError("--list pay|table|other-values");
        }
    }
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    const fs::path& folder = ctx.CompanyFolder;
    const std::int32_t place = PlaceOption(args);
    const bool with_value = args.Has("value");
    const double value = with_value ? NumberOption(args, "value") : 0;
    const bool with_series = args.Has("series");
    const auto series =
        with_series ? static_cast<std::int64_t>(NumberOption(args, "series")) : std::int64_t{0};
    // --lists, --list and --all are not in this test, since they do not ask for a change of the
    // month.
    if (with_value || with_series || args.Has("compute") || args.Has("enter") ||
        args.Has("cancel")) {
        common::RefuseClosedMonth(folder, date.month);
    }
    std::vector<benefits::TicketRow> rows;
    double unit = 0;
    {
        // Everything the command changes (ALTEmm.DAT made when missing too), or nothing.
        common::FileTransaction tx = CommandTransaction(folder, "TICHETE", "TICHETELE", date);
        rows =
            benefits::LoadTicketRows(folder, date.month, ctx.EmployeeList, place, !args.Has("all"));
        const double ceiling = benefits::MealTicketCeiling(folder, date.month, date.year);
        // This is the value of one ticket for all the steps and lists that follow, derived from
        // the loaded rows and the ceiling of the month unless --value replaces it.
        unit = benefits::CurrentUnitValue(rows, ceiling);
        if (with_value) {
            if (!benefits::SetUnitValue(folder, date.month, rows, value, op, benefits::kTicketKind,
                                        ceiling)) {
                return 1;
            }
            // The local value has to follow the stored one; otherwise the computation, the payroll
            // entry and the printed amounts would still use the old value.
            unit = value;
        }
        if (args.Has("compute") &&
            !benefits::ComputeTickets(folder, date.month, rows, args.Has("by-days"), unit, op)) {
            return 1;
        }
        // The series come after the computation, so the numbers are given out on the new ticket
        // counts and not on the previous ones.
        if (with_series) benefits::ApplySeries(folder, date.month, rows, series);
        if (args.Has("enter") &&
            !benefits::EnterTicketsInPayroll(folder, date.month, rows, unit, op)) {
            return 1;
        }
        if (args.Has("cancel") && !benefits::CancelTicketsInPayroll(folder, date.month, rows, op)) {
            return 1;
        }
        tx.Commit();
    }
    for (const benefits::TicketRow& r : rows) {
        // The amount is not read from the row but worked out here from the count and the common
        // unit value: 20 tickets at 8.72 print as 174.40.
        std::printf("%6d %-25s %4d %6d %8.0f %10.2f %-10s %-10s\n", r.code, r.name.c_str(),
                    r.payment_place, r.hours_worked, r.count, r.count * unit,
                    r.series_first.c_str(), r.series_last.c_str());
    }
    std::printf("VALOAREA TICHETE %.0f\n", benefits::TicketTotal(rows, unit));
    if (args.Has("lists")) {
        const auto id = benefits::CompanyIdentity(ctx.CompanySettings);
        const fs::path folder_out = benefits::ScratchListing().parent_path();
        // The three lists side by side here, each with its spreadsheet copy.
        const std::vector<std::pair<benefits::TicketList, std::string>> lists = {
            {benefits::TicketList::kPayList, "TICHSTAT"},
            {benefits::TicketList::kNominalTable, "TICHTAB"},
            {benefits::TicketList::kOtherValues, "ALTEVAL"}};
        for (const auto& [which, name] : lists) {
            // Each list has a name of its own, because the default scratch name would make the
            // three overwrite one another.
            const fs::path listing = benefits::ScratchListing(name + ".LST");
            benefits::WriteTicketList(which, listing, benefits::ScratchListing(name + ".XLS"), date,
                                      rows, ctx.PaymentPlaceList, id, unit);
            Printed(listing);
        }
    }
    if (one_list) {
        const fs::path listing = benefits::ScratchListing();
        benefits::WriteTicketList(chosen, listing, benefits::ScratchListing("XX.XLS"), date, rows,
                                  ctx.PaymentPlaceList,
                                  benefits::CompanyIdentity(ctx.CompanySettings), unit);
        Printed(listing);
    }
    return 0;
}

int RunSheets(const std::vector<std::string>& words) {
    const Args args(
        words, {"yes", "export", "without-timesheet", "not-completed", "no-page-break"},
        With({"place", "export", "without-timesheet", "not-completed", "no-page-break"}));
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    // The holidays file is optional. When it cannot be read the operator gets a message, and the
    // calendar is still built, from the empty value, so the sheets come out without a holiday
    // list.
    const auto holidays =
        payroll::ReadLegalHolidays(payroll::LegalHolidaysFile(common::CommonFolder()));
    if (!holidays) op.ShowMessage(payroll::kNoHolidaysFileMessage);
    const payroll::MonthCalendar calendar =
        payroll::BuildMonthCalendar(date.month, date.year, holidays);
    benefits::SheetOptions options;
    // The first two options are phrased as negatives on the command line, so without any flag the
    // sheets are completed and have page breaks.
    options.completed = !args.Has("not-completed");
    options.page_break = !args.Has("no-page-break");
    options.export_tabs = args.Has("export");
    // The completed setting goes both to the loading of the rows and, through options, to the
    // writing, so the two stay in agreement.
    const auto rows =
        benefits::LoadSheetRows(ctx.CompanyFolder, calendar, ctx.EmployeeList, PlaceOption(args),
                                args.Has("without-timesheet"), options.completed);
    const fs::path listing = common::FileIn(ctx.CompanyFolder, benefits::kSheetListingName);
    const std::size_t n =
        benefits::WriteTimesheetSheet(listing, calendar, rows, ctx.PaymentPlaceList,
                                      benefits::CompanyIdentity(ctx.CompanySettings), options);
    std::printf("%zu angajati in %s\n", n, listing.string().c_str());
    return 0;
}

int RunVacation(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "in-days", "employed-only"},
                    With({"list", "place", "employees", "in-days", "employed-only"}));
    // The list name is checked before the company is opened, so a wrong word fails at once,
    // without any message about the month.
    const std::string list = args.Require("list");
    if (list != "pay" && list != "summary") throw UsageError("--list pay|summary");
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    const fs::path listing = ctx.CompanyFile(benefits::kVacationListingName);
    if (list == "pay") {
        // STAT PLATA CONCEDII, or with --employees those marked.
        const auto marked = MarkedOption(args);
        // The scope holds a pointer into marked, which must therefore live until the call ends. A
        // null pointer means that no employees were marked, and the payment place is passed along
        // in either case.
        benefits::WriteVacationPayList(
            ctx, benefits::ListingScope{PlaceOption(args), marked ? &*marked : nullptr}, listing);
    } else {
        // CENTRALIZATOR CONCEDII with "Calcul in zile" and "Numai salariati".
        benefits::WriteLeaveSummary(ctx, args.Has("in-days"), args.Has("employed-only"), listing);
    }
    Printed(listing);
    return 0;
}

int RunMedicalLeave(const std::vector<std::string>& words) {
    const Args args(words, {"yes"}, With({"list", "place", "employees", "employee"}));
    const std::string list = args.Require("list");
    if (list != "pay" && list != "by-place" && list != "base") {
        throw UsageError("--list pay|by-place|base");
    }
    // The two sides must agree: "base" without --employee compares true with false and is refused,
    // and so does "pay" with --employee, which compares false with true.
    if ((list == "base") != args.Has("employee")) {
        throw UsageError("--employee CODE este al listei --list base, si numai al ei");
    }
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    common::CalendarDate date;
    if (!OpenMonthOf(ctx, op, args, date)) return 1;
    if (list == "base") {
        // LISTARE BAZA DE CALCUL of the employee's leave as the window opens it.
        const fs::path listing = ctx.CompanyFile(benefits::kMedicalBaseListingName);
        // The check above guarantees that the option is present here, so -1 only fills the default
        // that GetInt asks for.
        const int code = args.GetInt("employee", -1);
        payroll::EmployeeMonth records =
            payroll::ReadEmployeeMonth(ctx.CompanyFolder, date, ctx.EmployeeList, code);
        // The window's grid holds only the employees with a line of the month.
        if (records.line_index < 0) {
            op.ShowMessage("MARCA " + std::to_string(code) + " NU ARE STAT DE PLATA IN LUNA " +
                           common::TwoDigits(date.month) + "." + std::to_string(date.year));
            return 1;
        }
        const auto month_file = benefits::ReadMedicalCertificates(ctx.CompanyFolder, date.month);
        // The records are moved into the entry and must not be used after this call; whatever the
        // listing needs is taken from the entry.
        const auto entry = benefits::OpenMedicalEntry(std::move(records), date.month,
                                                      ctx.WorkingYear, month_file, op);
        // Without an entry there is nothing to list, so the command ends with 1 before any listing
        // is written.
        if (!entry) return 1;
        benefits::WriteMedicalBaseListing(ctx, *entry, listing);
        Printed(listing);
        return 0;
    }
    // STAT PLATA CONCEDII (with --employees those marked), or by payment place.
    const fs::path listing = ctx.CompanyFile(benefits::kMedicalListingName);
    const auto marked = MarkedOption(args);
    // "pay" and "by-place" go through the same writer and the same file name, and differ only in
    // this flag. To keep both listings, the first must be copied before the second is made.
    benefits::WriteMedicalPayList(
        ctx, benefits::ListingScope{PlaceOption(args), marked ? &*marked : nullptr},
        list == "by-place", listing);
    Printed(listing);
    return 0;
}

}  // namespace cli
