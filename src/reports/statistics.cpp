/*
 * Produces two headcount listings: a month-by-month comparison of the average number of employees
 * in two years, and a statistical situation of the working month by payment place. Both bring
 * part-time hours up to full-time equivalents, vacation included, and divide them by the norm
 * hours of the month's first payroll line. WriteComparison loads the income histories once and
 * passes them to AverageEmployees for each month. WriteStatistics opens the month instead, follows
 * the employee list to the payroll lines, and gathers sums by place before working out averages.
 * Each writer holds a shared company lock until it returns.
 */
#include "reports/statistics.h"

#include <cmath>
#include <iterator>
#include <system_error>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/report_file.h"
#include "common/text_fit.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"

namespace reports {

namespace fs = std::filesystem;
using common::FormatFixed;

// Scales hours by 8 over the daily hours of the code, so that a part-time employee who worked the
// whole norm counts as one full-time employee. A code outside '1' to '6' is taken as full time and
// leaves the hours unchanged.
double FullTimeHours(double hours, char part_time_code) {
    switch (part_time_code) {
        case '1':
            return hours * 4;
        case '2':
            return hours * 2;
        case '3':
            // Multiplying before dividing and then truncating gives whole hours: 100 hours at 6 a
            // day become 133.33, then 133. The codes with the whole factors 4 and 2 are not
            // truncated, so a fraction of an hour survives there.
            return std::trunc(hours * 8 / 6);
        case '4':
            return std::trunc(hours * 8 / 3);
        case '5':
            return std::trunc(hours * 8 / 5);
        case '6':
            return std::trunc(hours * 8 / 7);
        default:
            return hours;
    }
}

// The comparison counts every category that the statistics count, plus 1, 4 and 9. Categories not
// listed here count in neither, so a new category is left out until it is added.
bool CountsInHeadcount(HeadcountKind kind, std::int32_t category) {
    switch (category) {
        case 0:
        case 2:
        case 7:
        case 8:
        case 10:
            return true;
        case 1:
        case 4:
        case 9:
            return kind == HeadcountKind::kComparison;
        default:
            return false;
    }
}

// Keyed by the parsed employee code so that payroll lines of either year can be matched. Records
// whose code does not parse are left out, and if a code occurs twice the later record wins.
HistoryByCode ReadHistories(const fs::path& company_folder) {
    HistoryByCode out;
    const fs::path file = personnel::IncomeFile(company_folder);
    // A missing or empty file gives an empty map before any mapping is tried; the averages then
    // rest on worked hours alone.
    if (common::FileSizeOf(file) <= 0) return out;
    const common::MappedRecords records(file, personnel::kEmployeeIncomeRecordSize);
    for (std::size_t n = 0; n < records.Count(); ++n) {
        const personnel::EmployeeIncomeRecord r =
            personnel::DecodeEmployeeIncomeRecord(records.Record(n));
        if (const auto code = personnel::ParseEmployeeCode(r.employee_code.str())) {
            out[*code] = r.monthly_history;
        }
    }
    return out;
}

// Keeps the file's order without dropping lines, so position n in the result is record n.
// WriteStatistics depends on this when it uses line_index as a subscript. A month without a file
// gives an empty vector.
std::vector<payroll::PayrollLine> ReadMonthLines(const fs::path& folder, int month) {
    std::vector<payroll::PayrollLine> lines;
    const fs::path file = payroll::PayrollFile(folder, month);
    if (common::FileSizeOf(file) <= 0) return lines;
    const common::MappedRecords records(file, payroll::kPayrollLineSize);
    // The whole file is checked before the first line is decoded, so no partial month is built
    // from a file that fails.
    common::CheckRecordFile(records, payroll::PayrollLineFault);
    for (std::size_t n = 0; n < records.Count(); ++n) {
        lines.push_back(payroll::DecodePayrollLine(records.Record(n)));
    }
    return lines;
}

namespace {

// An unreadable code or an employee without a history adds 0 vacation hours, and the worked hours
// of the line still count.
double VacationHours(const HistoryByCode& histories, const payroll::PayrollLine& line, int month) {
    const auto code = personnel::ParseEmployeeCode(line.employee_code.str());
    if (!code) return 0;
    const auto it = histories.find(*code);
    return it == histories.end() ? 0 : it->second.vacation_hours(month);
}

// The change relative to the earlier value: 50 to 55 gives 10. A previous value of 0 or less gives
// 0 instead of a division by zero.
double Percent(double current, double previous) {
    return previous > 0 ? (current - previous) / previous * 100 : 0;
}

common::ListingIdentity Identity(const company::WorkContext& ctx) {
    return {ctx.CompanySettings.company_name, ctx.CompanySettings.trade_register_no,
            ctx.CompanySettings.fiscal_code};
}

// A negative place stands for the whole company, the same convention as in AverageEmployees. An
// unknown place shows its number without a name.
std::string PlaceTitle(const company::WorkContext& ctx, std::int32_t place) {
    if (place < 0) return " Total societate";
    const common::NomenEntry* e = ctx.PaymentPlaceList.FindByCode(place);
    return " Loc plata: " + std::to_string(place) + " " + (e ? e->name() : "");
}

}  // namespace

// Sums the full-time hours of the lines that count and divides by the month's norm. With a norm of
// 168, one full-time line of 168 hours and one half-time line (code '2') of 84 give 336 / 168 = 2.
double AverageEmployees(const fs::path& folder, int month, std::int32_t place, HeadcountKind kind,
                        const HistoryByCode& histories) {
    const std::vector<payroll::PayrollLine> lines = ReadMonthLines(folder, month);
    // A month without lines or with a norm of 0 has no average (never inf or NaN).
    if (lines.empty() || lines.front().norm_hours <= 0) return 0;
    double hours = 0;
    for (const payroll::PayrollLine& line : lines) {
        // Lines with a salary percent of 0 or less are not part of the headcount; WriteStatistics
        // applies the same test.
        if (line.salary_percent <= 0) continue;
        // Place 0 is an ordinary filter value; a negative place turns the filter off.
        if (place >= 0 && line.payment_place != place) continue;
        if (!CountsInHeadcount(kind, line.category)) continue;
        // Vacation and worked hours are added before scaling, so truncation happens once per line
        // and not once for each part.
        hours += FullTimeHours(VacationHours(histories, line, month) + line.hours_worked,
                               line.part_time_code);
    }
    return hours / lines.front().norm_hours;
}

ComparisonOutput WriteComparison(const company::WorkContext& ctx,
                                 const StatisticsRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared,
                                      "SITUATII STATISTICE");
    ComparisonOutput out;
    // A positive WorkingYear takes precedence over the year of the working date. It sets the
    // column titles and the default previous-year folder, while the last current month still comes
    // from the working date.
    const int y = ctx.WorkingYear > 0 ? ctx.WorkingYear : ctx.WorkingDate.year;
    const int m = ctx.WorkingDate.month;
    // A folder given in the request replaces the one derived from the company folder and the year.
    const fs::path previous_folder = request.previous_year_folder.empty()
                                         ? payroll::PreviousYearCompanyFolder(ctx.CompanyFolder, y)
                                         : request.previous_year_folder;
    // The history rows come from this year's EVIDE.DAT for both years.
    const HistoryByCode histories = ReadHistories(ctx.CompanyFolder);

    out.file = ctx.CompanyFile("COMPAR.LST");
    common::ReportFile f(out.file);
    common::WriteListingDirectives(f, "10", "P", 1, 0, Identity(ctx), request.date_stamp);
    const std::string pad(10, ' ');
    const std::string rule = pad + std::string(70, '=');
    f.WriteLine();
    f.WriteLine();
    f.WriteLine(pad + "  Situatia comparativa a numarului mediu de salariati ");
    f.WriteLine(pad + "     " + common::RightAligned(y - 1, 4) + " - " +
                common::RightAligned(y, 4));
    f.WriteLine();
    f.WriteLine(pad + PlaceTitle(ctx, request.place));
    f.WriteLine(rule);
    f.WriteLine(pad + common::Fit("LUNA ", 21) + common::RightAligned(y - 1, 8) +
                common::RightAligned(y, 8) + common::RightAligned("Proc.", 7) + " %");
    f.WriteLine(rule);
    for (int i = 1; i <= 12; ++i) {
        // Each month is rounded before it is added, so the total equals the sum of the printed
        // rows: 10.4 and 10.4 add up to 20, not 21.
        const double previous =
            common::RoundDecimals(0, AverageEmployees(previous_folder, i, request.place,
                                                      HeadcountKind::kComparison, histories));
        out.previous[i - 1] = previous;
        out.previous_total += previous;
        std::string row =
            pad + common::Fit(common::MonthNames[i - 1].str(), 21) + FormatFixed(previous, 8, 0);
        // Months after the working month show the previous year's figure alone, and their payroll
        // files for the current year are not read.
        if (i <= m) {
            const double current =
                common::RoundDecimals(0, AverageEmployees(ctx.CompanyFolder, i, request.place,
                                                          HeadcountKind::kComparison, histories));
            out.current[i - 1] = current;
            out.current_total += current;
            row += FormatFixed(current, 8, 0);
            // With no previous average the percent is left blank, because Percent would return 0
            // and read as no change.
            if (previous > 0) row += FormatFixed(Percent(current, previous), 7, 0);
        }
        f.WriteLine(row);
    }
    out.total_percent = Percent(out.current_total, out.previous_total);
    f.WriteLine(rule);
    f.WriteLine(pad + common::Fit("TOTAL", 21) + FormatFixed(out.previous_total, 8, 0) +
                FormatFixed(out.current_total, 8, 0) + FormatFixed(out.total_percent, 7, 0));
    f.WriteLine(rule);
    f.WriteLine();
    f.Close();
    return out;
}

namespace {

// Carries over the sums but not place, average or average_gross: averages cannot be added and are
// worked out again from the sums. A new summed field must be added here too, or it will be missing
// from the place rows and the total.
void Add(StatisticsRow& to, const StatisticsRow& from) {
    to.employees += from.employees;
    to.full_time_hours += from.full_time_hours;
    to.hours_worked += from.hours_worked;
    to.hours_other_categories += from.hours_other_categories;
    to.hours_category0 += from.hours_category0;
    to.gross_without_fund += from.gross_without_fund;
    to.premiums += from.premiums;
    to.sick_pay_fund += from.sick_pay_fund;
    to.unemployment += from.unemployment;
    to.pension += from.pension;
    to.health += from.health;
    to.income_tax += from.income_tax;
    to.net += from.net;
}

// The columns of the statistical situation: two heading lines (each title
// right-aligned over its values, with a blank before it so that neighbouring
// titles never run together) and the width of the values.
struct StatisticsColumn {
    const char* title;
    const char* second;
    std::size_t width;
};
// The entries stand in the same order as the values array in WriteStatisticsRow. Its static_assert
// catches a different count but not a different order.
constexpr StatisticsColumn kStatisticsColumns[] = {
    {"Lp.", "", 5},           {"Efectiv", "sal.", 10},
    {"nr.mediu", "sal.", 10}, {"timp ef.", "", 10},
    {"timp norm.", "", 12},   {"", "8 ore", 10},
    {"Sume brute", "", 10},   {"fond sal.", "", 10},
    {"Prime", "", 10},        {"Ajutoare", "banesti", 10},
    {"Somaj", "", 10},        {"CAS", "", 10},
    {"Sanatate", "", 10},     {"Impozit", "", 10},
    {"Venit net", "", 10},    {"Castig.sal", "mediu brut", 11},
};

// Derived from the table so that the rules follow any change of a column; the present widths give
// 158.
constexpr std::size_t StatisticsWidth() {
    std::size_t width = 0;
    for (const StatisticsColumn& c : kStatisticsColumns) width += c.width;
    return width;
}

void WriteStatisticsHeader(common::ReportFile& lst) {
    std::string first;
    std::string second;
    for (const StatisticsColumn& c : kStatisticsColumns) {
        first += common::RightAligned(c.title, c.width);
        second += common::RightAligned(c.second, c.width);
    }
    lst.WriteLine(first);
    lst.WriteLine(second);
}

// Each value is turned into text once, unpadded, then aligned for the listing and followed by a
// tab for the spreadsheet. The rule character sets the total ('=') apart from the places ('-').
void WriteStatisticsRow(const StatisticsRow& r, common::ReportFile& lst, common::ReportFile& xls,
                        char rule) {
    const std::string values[] = {
        std::to_string(r.place),
        std::to_string(r.employees),
        FormatFixed(r.average, 0, 2),
        FormatFixed(r.hours_worked, 0, 0),
        FormatFixed(r.hours_other_categories, 0, 0),
        FormatFixed(r.hours_category0, 0, 0),
        FormatFixed(r.gross_without_fund, 0, 0),
        "0",
        FormatFixed(r.premiums, 0, 0),
        FormatFixed(r.sick_pay_fund, 0, 0),
        FormatFixed(r.unemployment, 0, 0),
        FormatFixed(r.pension, 0, 0),
        FormatFixed(r.health, 0, 0),
        FormatFixed(r.income_tax, 0, 0),
        FormatFixed(r.net, 0, 0),
        FormatFixed(r.average_gross, 0, 0),
    };
    static_assert(std::size(values) == std::size(kStatisticsColumns));
    std::string line;
    std::string tabbed;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        line += common::RightAligned(values[i], kStatisticsColumns[i].width);
        tabbed += values[i] + "\t";
    }
    lst.WriteLine(line);
    lst.WriteLine(std::string(StatisticsWidth(), rule));
    // The spreadsheet gets neither rules nor heading lines, just one tabbed row per place and the
    // total.
    xls.WriteLine(tabbed);
}

}  // namespace

StatisticsOutput WriteStatistics(company::WorkContext& ctx, common::Operator& op,
                                 const StatisticsRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared,
                                      "SITUATII STATISTICE");
    StatisticsOutput out;
    // The month must be open before the employee list is walked, since the loop relies on the line
    // indexes linked to that month. On failure the output stays empty and no file is created.
    if (!payroll::OpenMonth(ctx, op, 'A', ctx.WorkingDate)) return out;
    const int month = ctx.WorkingDate.month;
    const std::vector<payroll::PayrollLine> lines = ReadMonthLines(ctx.CompanyFolder, month);
    // The first line's norm serves the whole month. Without lines it is 0, which makes every
    // average 0 further down.
    const double norm = lines.empty() ? 0 : lines.front().norm_hours;

    std::map<std::int32_t, StatisticsRow> by_place;
    // Walks employees, not lines, so a payroll line with no employee linked to it adds nothing to
    // the statistics.
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        if (!entry.payload || entry.payload->line_index < 0) continue;
        const auto index = static_cast<std::size_t>(entry.payload->line_index);
        // An index past the lines just read is skipped instead of reading beyond the vector.
        if (index >= lines.size()) continue;
        const payroll::PayrollLine& line = lines[index];
        if (line.salary_percent <= 0 ||
            !CountsInHeadcount(HeadcountKind::kStatistics, line.category)) {
            continue;
        }
        StatisticsRow one;
        one.employees = 1;
        // The vacation hours come from the employee's history; a slot that
        // cannot be read counts with none.
        double vacation = 0;
        // One failed slot must not stop the whole report. The value is assigned after the read
        // succeeds, so a failure leaves vacation at 0.
        try {
            personnel::EmployeeRecord e;
            personnel::EmployeeIncomeRecord income;
            personnel::ReadEmployeeSlot(ctx.CompanyFolder, entry.value, e, income);
            vacation = income.monthly_history.vacation_hours(month);
        } catch (const common::FileError&) {
        }
        one.full_time_hours = FullTimeHours(vacation + line.hours_worked, line.part_time_code);
        // The worked hours, without vacation and unscaled, also go to exactly one of two fields,
        // depending on whether the category is 0.
        one.hours_worked = line.hours_worked;
        (line.category == 0 ? one.hours_category0 : one.hours_other_categories) = line.hours_worked;
        // Sick pay from the fund is taken out here because this sum feeds the average earnings,
        // while net below starts from the full gross. A gross of 5000 with 500 of such sick pay
        // counts as 4500 here.
        one.gross_without_fund = line.gross - line.sick_pay_fund;
        one.premiums = line.premiums;
        one.sick_pay_fund = line.sick_pay_fund;
        one.unemployment = line.unemployment_contribution;
        one.pension = line.pension_contribution;
        one.health = line.health_contribution;
        one.income_tax = line.income_tax;
        one.net = line.gross - line.unemployment_contribution - line.pension_contribution -
                  line.health_contribution - line.income_tax;
        // The first line of a place creates its row; later ones add to it.
        StatisticsRow& place = by_place[line.payment_place];
        place.place = line.payment_place;
        Add(place, one);
    }
    // The average gross earnings: the gross sums over the average number.
    const auto average = [&](StatisticsRow& r) {
        // The earnings are divided by the average already rounded to two decimals, so they agree
        // with the printed number: 260 hours over a norm of 168 give 1.55, and a gross of 7750
        // gives 5000. An average that rounds to 0.00 gives earnings of 0.
        r.average = norm > 0 ? common::RoundDecimals(2, r.full_time_hours / norm) : 0;
        r.average_gross =
            r.average > 0 ? common::RoundDecimals(0, r.gross_without_fund / r.average) : 0;
    };

    const fs::path lst_path = ctx.CompanyFile("STATIST.LST");
    const fs::path xls_path = ctx.CompanyFile("STATIST.XLS");
    common::ReportFile lst(lst_path);
    common::ReportFile xls(xls_path);
    common::WriteListingDirectives(lst, "8", "L", 1, 0, Identity(ctx), request.date_stamp);
    const std::string pad(10, ' ');
    lst.WriteLine();
    lst.WriteLine();
    lst.WriteLine(pad + "  Situatia statistica  salariati ");
    lst.WriteLine(pad + "     " + common::RightAligned(month, 4) + "." +
                  common::RightAligned(ctx.WorkingDate.year, 4));
    lst.WriteLine(std::string(StatisticsWidth(), '='));
    WriteStatisticsHeader(lst);
    lst.WriteLine("Loc plata");
    lst.WriteLine(std::string(StatisticsWidth(), '='));
    // The payment place list sets the order of the rows; a place without counted employees gets
    // none.
    for (const common::NomenEntry& place : ctx.PaymentPlaceList) {
        const auto it = by_place.find(place.code());
        if (it == by_place.end() || it->second.employees == 0) continue;
        // Averages are worked out here because the place's sums are complete by now.
        average(it->second);
        WriteStatisticsRow(it->second, lst, xls, '-');
        out.places.push_back(it->second);
        Add(out.total, it->second);
        // Erasing the row keeps the loop over the leftovers from adding it to the total a second
        // time. It comes last because it invalidates the iterator used above.
        by_place.erase(it);
    }
    // Lines at a place missing from the list still count in the total.
    for (auto& [code, row] : by_place) Add(out.total, row);
    out.total.place = 0;
    // The total's average comes from the summed hours, so it may differ from the sum of the
    // rounded rows: two places at 1.004 print 1.00 each, but the total prints 2.01.
    average(out.total);
    WriteStatisticsRow(out.total, lst, xls, '=');
    lst.Close();
    xls.Close();
    out.files = {lst_path, xls_path};
    return out;
}

}  // namespace reports
