/*
 * Prints leave reports for the working month: pay lists for vacation and sick leave, a summary of
 * vacation since January, and the calculation of one sick-leave base. The pay lists walk the
 * employee list within a scope, gather rows in memory and print afterwards, because the norm hours
 * in their title come from the first employee listed. The summary scans the employee and income
 * files side by side and prints as it goes. These three use TableListing, which needs titles, then
 * headings, then rows, then Close; the base calculation is written as plain lines.
 */
#include "benefits/leave_listings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "benefits/leave_common.h"
#include "benefits/vacation_leave.h"
#include "common/numeric.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "personnel/record_scan.h"

namespace benefits {

namespace fs = std::filesystem;
using common::FormatFixed;
using common::RoundDecimals;

// Both filters must pass. A payment_place of -1 takes all places and a null marked takes all
// employees, but a set with nothing in it takes nobody.
bool ListingScope::Takes(std::int32_t code, std::int32_t place) const {
    if (payment_place != -1 && place != payment_place) return false;
    return marked == nullptr || marked->count(code) != 0;
}

common::ListingIdentity IdentityOf(const company::CompanySettings& settings) {
    return {settings.company_name, settings.trade_register_no, settings.fiscal_code};
}

namespace {

struct Column {
    std::string heading;
    int width;
    bool text;
};

// A listing of one table: header lines, column headings between rules of
// '=', rows through the table-row writer, a new page with the headings again
// when the page is full.
class TableListing {
  public:
    TableListing(const company::WorkContext& ctx, const fs::path& path, std::vector<Column> cols)
        : ctx_(ctx), out_(path), cols_(std::move(cols)) {
        // The width also picks the page form below. The vacation summary takes 82 characters plus
        // 6 for each month, so March gives 100 and stays "P", while April gives 106 and becomes
        // "L".
        for (const Column& c : cols_) width_ += c.width + (c.text ? 1 : 0);
        // A page length of 0 or less in the settings falls back to 60 lines.
        page_length_ =
            ctx.CompanySettings.lines_per_page > 0 ? ctx.CompanySettings.lines_per_page : 60;
        common::WriteListingDirectives(out_, "10", width_ > 100 ? "L" : "P", 1, page_length_,
                                       IdentityOf(ctx.CompanySettings));
    }
    int width() const { return width_; }
    common::ReportFile& out() { return out_; }

    // Titles are kept as well as printed, because Row repeats them on later pages. Add them before
    // Headings, or the first page would differ in order from the later ones.
    void Title(std::string line) {
        title_.push_back(line);
        out_.WriteLine(line);
    }
    // Goes straight to Write and not through Row, so repeating the headings on a new page cannot
    // trigger another page break.
    void Headings() {
        std::vector<std::string> h;
        for (const Column& c : cols_) h.push_back(c.heading);
        Write(h, '=', '=');
    }
    // Cells in column order; missing cells are blank.
    void Row(const std::vector<std::string>& cells, char before = ' ', char after = ' ') {
        // Three lines are kept free because a total row can need a rule, the row itself and
        // another rule. With 60 lines to a page, the break comes once 57 have been written.
        if (out_.LinesOnPage() >= page_length_ - 3) {
            out_.NewPage();
            for (const std::string& t : title_) out_.WriteLine(t);
            Headings();
        }
        Write(cells, before, after);
    }
    void Close() { out_.Close(); }

  private:
    // A new table is built for each line, with one cell for every column even when fewer are
    // given, so short rows such as totals still line up.
    void Write(const std::vector<std::string>& cells, char before, char after) {
        common::ReportTable table;
        common::InitTable(table, static_cast<int>(cols_.size()), width_);
        int counter = 0;
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            common::AddTextCell(table, counter, i < cells.size() ? cells[i] : std::string(), -1,
                                cols_[i].text ? common::ReportTable::kText : 1, cols_[i].width);
        }
        common::WriteRow(table, out_, nullptr, before, after);
    }

    const company::WorkContext& ctx_;
    common::ReportFile out_;
    std::vector<Column> cols_;
    std::vector<std::string> title_;
    int width_ = 0;
    int page_length_ = 60;
};

std::string MonthTitle(int month, int year) {
    return common::MonthNames.at(static_cast<std::size_t>(month - 1)).str() + " " +
           std::to_string(year);
}

std::string Num(double v, int decimals = 0) {
    return FormatFixed(v, 0, decimals);
}
// The limit is the same for any number of decimals: 0.004 is blank, while 0.3 with no decimals
// prints as 0.
std::string NumOrBlank(double v, int decimals = 0) {
    return std::fabs(v) < 0.005 ? std::string() : Num(v, decimals);
}

// The employees of the month in the scope, in list order, with their records.
template <class Each>
void ForEachEmployeeOfMonth(const company::WorkContext& ctx, const ListingScope& scope,
                            Each&& each) {
    // An entry without a payload or with a negative line_index has no line in the month and is
    // passed over. The place tested is the one in the list's payload, so records are read only for
    // employees who pass the scope.
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        if (!e.payload || e.payload->line_index < 0) continue;
        if (!scope.Takes(e.code(), e.payload->payment_place)) continue;
        each(payroll::ReadEmployeeMonth(ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList,
                                        e.code()));
    }
}

}  // namespace

int WriteVacationPayList(const company::WorkContext& ctx, const ListingScope& scope,
                         const fs::path& listing) {
    const company::CompanySettings& s = ctx.CompanySettings;
    const int m = ctx.WorkingMonth;
    // Clamped so that the bonus loops stay within a line's bonus percentages, whatever count the
    // settings hold.
    const int bonuses = std::clamp(s.bonus_count[company::kBonusGroupPercentBase], 0,
                                   static_cast<int>(payroll::PayrollLine::kBonusCount));
    std::vector<Column> cols = {{"Nrc", 4, false},
                                {"MARCA", 7, false},
                                {"NUME SI PRENUME", 32, true},
                                {"Incadrare", 11, false},
                                {"Ore", 7, false}};
    for (int i = 0; i < bonuses; ++i) {
        cols.push_back(
            {s.bonus_names[company::kBonusGroupPercentBase][i].str().substr(0, 9), 10, false});
    }
    for (const char* h : {"Val.CO", "Prima CO", "CO Brut", "CO platit"})
        cols.push_back({h, 11, false});
    cols.push_back({"  Semnatura", 19, true});

    struct Row {
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    // One total for each column, including those not summed, so that a cell's index is also the
    // index of its total.
    std::vector<double> totals(cols.size(), 0);
    std::int32_t norm_hours = 0;
    ForEachEmployeeOfMonth(ctx, scope, [&](const payroll::EmployeeMonth& r) {
        const auto& h = r.income.monthly_history;
        const double hours = h.vacation_hours(m);
        // This return only leaves the lambda, so the walk goes on with the next employee. Someone
        // with less than 0.01 hours gets no row and uses up no running number.
        if (std::fabs(hours) < 0.01) return;
        if (rows.empty()) norm_hours = r.line.norm_hours;
        const double factor = BonusFactor(r.line, s);
        const std::int32_t norm = payroll::PartTimeNorm(r.line.norm_hours, r.line.part_time_code);
        const double pay = MonthVacationPay(h, r.line, m);
        // The base comes from the saved pay, the hours, the bonus factor and the norm. With a norm
        // of 0 there is no hourly amount to work from, so the line's own salary is used.
        const double base = norm > 0 ? SavedLeaveBase(pay, hours, factor, norm, r.line.base_salary)
                                     : r.line.base_salary;
        std::vector<double> values = {RoundDecimals(0, base), hours};
        for (int i = 0; i < bonuses; ++i) {
            values.push_back(RoundDecimals(0, base * r.line.bonus_percent_base[i] / 100));
        }
        values.insert(values.end(),
                      {pay, h.vacation_bonus(m), pay + h.vacation_bonus(m), r.line.vacation_paid});
        Row row;
        row.cells = {std::to_string(rows.size() + 1), r.line.employee_code.str(),
                     personnel::DisplayName(r.employee)};
        // Each total stands under its cell.
        for (double value : values) {
            // Before the push, cells.size() is the index of the column about to be filled, so the
            // total has to be added first. The first value follows three leading cells and goes to
            // index 3.
            totals[row.cells.size()] += value;
            row.cells.push_back(Num(value));
        }
        row.cells.push_back("  _______________");
        rows.push_back(std::move(row));
    });

    TableListing out(ctx, listing, cols);
    out.Title("  STAT DE PLATA CONCEDII  IN  LUNA " + MonthTitle(m, ctx.WorkingYear));
    out.Title("                              Ore etalon:" + std::to_string(norm_hours));
    out.Headings();
    for (const Row& row : rows) out.Row(row.cells);
    std::vector<std::string> total = {"", "", "TOTAL STAT CONCEDII"};
    // Starts after the three leading columns and stops before the signature. Bonus columns begin
    // at 5: with 2 bonuses, i = 5 and 6 give bonus 0 and 1, while i = 7 gives 2, which is past
    // them, and is summed as Val.CO.
    for (std::size_t i = 3; i + 1 < cols.size(); ++i) {
        const int bonus = static_cast<int>(i) - 5;
        // Of the bonus columns, only those of the bonus factor add up.
        if (bonus >= 0 && bonus < bonuses &&
            s.bonus_flag[company::kBonusGroupPercentBase][bonus] != '*') {
            total.emplace_back();
        } else {
            total.push_back(Num(totals[i]));
        }
    }
    out.Row(total, '-', '=');
    out.Close();
    return static_cast<int>(rows.size());
}

int WriteLeaveSummary(const company::WorkContext& ctx, bool in_days, bool employed_only,
                      const fs::path& listing) {
    const int m = ctx.WorkingMonth;
    const int y = ctx.WorkingYear;
    std::vector<Column> cols = {{"MARCA", 7, false},
                                {"NUME SI PRENUME", 22, true},
                                {"VECH./ANI", 10, false},
                                {"CO.ANT", 7, false},
                                {"ZILE CO", 8, false}};
    for (int k = 1; k <= m; ++k) cols.push_back({std::to_string(k), 6, false});
    for (const char* h : {"TOTAL", "PRIMA V.", "CO.RAMAS"}) cols.push_back({h, 9, false});

    const MonthlyNormCodes codes = ReadMonthlyNormCodes(ctx.CompanyFolder, m);
    personnel::RecordScan venit(personnel::EmployeeFile(ctx.CompanyFolder),
                                personnel::kEmployeeRecordSize);
    personnel::RecordScan evide(personnel::IncomeFile(ctx.CompanyFolder),
                                personnel::kEmployeeIncomeRecordSize);
    // Slot n of one file belongs with slot n of the other, so the scan ends with the shorter file.
    const std::size_t slots = std::min(venit.Count(), evide.Count());

    TableListing out(ctx, listing, cols);
    out.Title("  STAT DE PLATA CONCEDII DE ODIHNA IN LUNA " + MonthTitle(m, y));
    out.Title(in_days ? "    - calculul este facut in zile" : "    - calculul este facut in ore");
    out.Headings();
    std::vector<double> month_totals(static_cast<std::size_t>(m) + 1, 0);
    int rows = 0;
    for (std::size_t n = 0; n < slots; ++n) {
        // Both scans must advance on every turn, before any continue; skipping one would pair each
        // later employee with someone else's income.
        const auto employee = personnel::DecodeEmployeeRecord(venit.Next());
        const auto income = personnel::DecodeEmployeeIncomeRecord(evide.Next());
        const auto code = personnel::ParseEmployeeCode(employee.employee_code.str());
        if (!code || *code <= 0) continue;
        const auto& h = income.monthly_history;
        std::vector<double> taken(static_cast<std::size_t>(m) + 1, 0);
        double total = 0;
        double bonus = 0;
        for (int k = 1; k <= m; ++k) {
            // The divisor is asked for month by month, using the norm codes read for those months.
            // With a divisor of 8, 40 hours count as 5.
            taken[k] =
                h.vacation_hours(k) / LeaveDivisor(codes, *code, k, income.part_time_code, in_days);
            total += taken[k];
            bonus += h.vacation_bonus(k);
        }
        if (total <= 0) continue;
        const auto& left = employee.leave_date;
        // Someone who left during the working month still appears: with May as the working month,
        // leaving in April of that year drops the employee and leaving in May does not.
        if (employed_only && left.year != personnel::kNoLeaveYear &&
            (left.year < y || (left.year == y && left.month < m))) {
            continue;
        }
        const auto entitlement =
            personnel::SplitLeaveAndSeniority(income.leave_and_seniority, ctx.DefaultLeaveDays);
        // Service: the seniority recorded at hire plus the months since.
        const int months =
            std::max(0, (y - employee.hire_date.year) * 12 + m - employee.hire_date.month) +
            entitlement.seniority_years * 12;
        // The service cell shows months and whole years. Hired in March, four years before a May
        // listing, gives 4*12 + 5 - 3 = 50 months; 2 years of seniority add 24, so the cell reads
        // 74/6. A hire date after the month counts as 0 and does not reduce the seniority.
        std::vector<std::string> cells = {
            employee.employee_code.str(), employee.surname.str(),
            std::to_string(months) + "/" + std::to_string(months / 12),
            std::to_string(entitlement.remaining_days), std::to_string(entitlement.yearly_days)};
        for (int k = 1; k <= m; ++k) {
            cells.push_back(NumOrBlank(taken[k], in_days ? 1 : 0));
            month_totals[k] += taken[k];
        }
        cells.push_back(Num(total, in_days ? 1 : 0));
        cells.push_back(NumOrBlank(bonus));
        cells.push_back(
            Num(entitlement.remaining_days + entitlement.yearly_days - total, in_days ? 1 : 0));
        out.Row(cells);
        ++rows;
    }
    std::vector<std::string> total = {"", "TOTAL CONCEDII", "", "", ""};
    for (int k = 1; k <= m; ++k) total.push_back(NumOrBlank(month_totals[k], in_days ? 1 : 0));
    out.Row(total, '-', '=');
    out.Close();
    return rows;
}

// Prints a base that is already computed and works out only the norm days itself: 168 hours give
// 21.00, and dividing by 8.0 keeps the half day of 164 hours as 20.50.
void WriteMedicalBaseListing(const company::WorkContext& ctx, std::string_view employee_code,
                             std::string_view surname, const MedicalBase& base,
                             std::int32_t norm_hours, const fs::path& listing) {
    common::ReportFile out(listing);
    common::WriteListingDirectives(out, "10", "P", 1, 60, IdentityOf(ctx.CompanySettings));
    out.WriteLine("Calcul baza pentru CM pentru marca " + std::string(employee_code) + " " +
                  std::string(surname));
    out.WriteLine(std::string(60, '-'));
    out.WriteLine("      luna   an     Baza CAS  Zile lucrate");
    for (const BaseMonth& bm : base.months) {
        std::string name = common::MonthNames.at(static_cast<std::size_t>(bm.month - 1)).str();
        // Pads or cuts the name to 10 characters, so that with a blank and a four-digit year it
        // fills the first 15, as the heading does.
        name.resize(10, ' ');
        out.WriteLine(name + " " + std::to_string(bm.year) + FormatFixed(bm.gross, 13, 2) +
                      FormatFixed(bm.days, 14, 2));
    }
    out.WriteLine(std::string(60, '-'));
    out.WriteLine("Total           " + FormatFixed(base.gross_sum, 13, 2) +
                  FormatFixed(base.days, 14, 2));
    // The days of the month's norm: the monthly base is the daily average times them.
    out.WriteLine("Zile etalon in luna " + FormatFixed(norm_hours / 8.0, 0, 2));
    out.WriteLine("Media zilnica (Mzbci) " + FormatFixed(base.daily_average, 0, 4));
    out.WriteLine("Baza calcul CM =" + FormatFixed(base.monthly_base, 0, 2));
    out.Close();
}

void WriteMedicalBaseListing(const company::WorkContext& ctx, const MedicalEntry& entry,
                             const fs::path& listing) {
    const payroll::PayrollLine& line = entry.records.line;
    WriteMedicalBaseListing(ctx, line.employee_code.str(), line.surname.str(), entry.base,
                            line.norm_hours, listing);
}

int WriteMedicalPayList(const company::WorkContext& ctx, const ListingScope& scope, bool grouped,
                        const fs::path& listing) {
    const int m = ctx.WorkingMonth;
    std::vector<Column> cols = {{"Nrc", 4, false},        {"LP", 4, false},
                                {"MARCA", 7, false},      {"NUME SI PRENUME", 30, true},
                                {"Incadrare", 11, false}, {"Ore cm", 7, false},
                                {"din CAS", 8, false},    {"Proc(%)", 8, false},
                                {"CM Brut", 11, false},   {"CM dinCAS", 11, false}};
    if (!grouped) cols.push_back({"  Semnatura", 19, true});

    struct Row {
        std::int32_t place;
        std::vector<std::string> cells;
        std::array<double, 5> sums;  // hours, fund hours, pay, fund pay, base
    };
    std::vector<Row> rows;
    std::int32_t norm_hours = 0;
    ForEachEmployeeOfMonth(ctx, scope, [&](const payroll::EmployeeMonth& r) {
        const auto& h = r.income.monthly_history;
        if (std::fabs(h.sick_hours(m)) < 0.01) return;
        if (rows.empty()) norm_hours = r.line.norm_hours;
        // The base is computed again from the income history, while the pay amounts below are
        // taken from the payroll line.
        const MedicalBase base =
            ComputeMedicalBase(h, m, ctx.WorkingYear, r.line.part_time_code, r.line.norm_hours);
        Row row;
        row.place = r.line.payment_place;
        // The number stays blank until printing, because sorting by place may still move the row.
        row.cells = {"",
                     std::to_string(r.line.payment_place),
                     r.line.employee_code.str(),
                     personnel::DisplayName(r.employee).substr(0, 30),
                     Num(base.monthly_base, 2),
                     Num(h.sick_hours(m)),
                     Num(h.sick_hours_fund(m)),
                     Num(h.sick_pay_rate(m) * 100, 2),
                     Num(r.line.sick_pay),
                     Num(r.line.sick_pay_fund)};
        if (!grouped) row.cells.push_back("  ______________");
        row.sums = {h.sick_hours(m), h.sick_hours_fund(m), r.line.sick_pay, r.line.sick_pay_fund,
                    base.monthly_base};
        rows.push_back(std::move(row));
    });
    if (grouped) {
        // Stable, so employees of one place keep the list order. It also brings equal places
        // together, which the neighbour tests in the print loop depend on.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.place < b.place; });
    }

    TableListing out(ctx, listing, cols);
    out.Title("  STAT DE PLATA CONCEDII MEDICALE IN  LUNA " + MonthTitle(m, ctx.WorkingYear));
    out.Title("                              Ore etalon:" + std::to_string(norm_hours));
    out.Headings();
    // Reorders the sums to fit the columns: the base, last in the array, prints first, and the
    // rate column gets a blank because rates do not add up.
    const auto total_row = [&](std::string_view label, const std::array<double, 5>& s,
                               char before) {
        out.Row({"", "", "", std::string(label), Num(s[4], 2), Num(s[0]), Num(s[1]), "", Num(s[2]),
                 Num(s[3])},
                before, '-');
    };
    std::array<double, 5> general{};
    std::array<double, 5> group{};
    int number = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // A group opens where the place differs from the row before and closes where it differs
        // from the row after. The index tests come first, so neither end of rows is overrun.
        if (grouped && (i == 0 || rows[i - 1].place != row.place)) {
            const common::NomenEntry* place = nullptr;
            for (const common::NomenEntry& p : ctx.PaymentPlaceList) {
                if (p.code() == row.place) place = &p;
            }
            // A place that is not in the list is printed with its number only.
            out.Row({"", "", "",
                     "LOC PLATA " + std::to_string(row.place) + " " +
                         (place ? place->name() : std::string())});
        }
        row.cells[0] = std::to_string(++number);
        out.Row(row.cells);
        for (std::size_t k = 0; k < 5; ++k) {
            group[k] += row.sums[k];
            general[k] += row.sums[k];
        }
        if (grouped && (i + 1 == rows.size() || rows[i + 1].place != row.place)) {
            total_row("TOTAL STAT CONCEDII", group, '-');
            group = {};
        }
    }
    // Grouped, the last group's total has just drawn its rule.
    total_row(grouped ? "TOTAL GENERAL" : "TOTAL STAT CONCEDII", general,
              grouped && !rows.empty() ? ' ' : '-');
    out.Close();
    return static_cast<int>(rows.size());
}

}  // namespace benefits
