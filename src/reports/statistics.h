#pragma once
// Statistics from the monthly payroll files: the month-by-month comparison of
// the average number of employees with the previous year (compar.lst) and the
// statistical situation of a month by payment place (STATIST.LST, STATIST.XLS).

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace company {
struct WorkContext;
}

namespace reports {

// Hours of a part-time line as full-time hours: '1' x 4, '2' x 2; '3', '4', '5',
// '6' x 8/6, 8/3, 8/5, 8/7 truncated; other codes unscaled.
double FullTimeHours(double hours, char part_time_code);

// Which lines count towards the average number of employees.
enum class HeadcountKind { kComparison, kStatistics };
bool CountsInHeadcount(HeadcountKind kind, std::int32_t category);

// The history of every employee of the company's EVIDE.DAT by employee code.
using HistoryByCode = std::map<std::int32_t, personnel::MonthlyHistory>;
HistoryByCode ReadHistories(const std::filesystem::path& company_folder);

// The lines of STATmm.DAT in `folder`, in file order; none when the file is
// missing or holds no whole line.
std::vector<payroll::PayrollLine> ReadMonthLines(const std::filesystem::path& folder, int month);

// The average number of employees of `month` from the payroll file in
// `folder` (full-time hours of the counted lines, vacation hours of the
// history included, over the first line's norm). 0 when the file is missing or
// empty or its norm is not positive. place -1: every place.
double AverageEmployees(const std::filesystem::path& folder, int month, std::int32_t place,
                        HeadcountKind kind, const HistoryByCode& histories);

struct StatisticsRequest {
    std::int32_t place = -1;                     // -1: TOATE LOCURILE DE PLATA
    std::filesystem::path previous_year_folder;  // empty: the company's previous year folder
    std::string date_stamp;                      // "" for now
};

struct ComparisonOutput {
    std::filesystem::path file;
    std::array<double, 12> previous{};  // rounded averages
    std::array<double, 12> current{};   // months after the working month stay 0
    double previous_total = 0;
    double current_total = 0;
    double total_percent = 0;
};

// compar.lst in the company folder, for the working year and month of ctx.
ComparisonOutput WriteComparison(const company::WorkContext& ctx, const StatisticsRequest& request);

// One row of the statistical situation.
struct StatisticsRow {
    std::int32_t place = 0;  // 0 for the company total
    int employees = 0;
    double full_time_hours = 0;
    double average = 0;  // two decimals
    double hours_worked = 0;
    double hours_other_categories = 0;
    double hours_category0 = 0;
    double gross_without_fund = 0;
    double premiums = 0;
    double sick_pay_fund = 0;
    double unemployment = 0;
    double pension = 0;
    double health = 0;
    double income_tax = 0;
    double net = 0;
    double average_gross = 0;  // gross_without_fund / average, whole
};

struct StatisticsOutput {
    std::vector<std::filesystem::path> files;  // STATIST.LST, STATIST.XLS; empty: month not opened
    std::vector<StatisticsRow> places;         // places with employees, in list order
    StatisticsRow total;
};

// Opens the working month and writes STATIST.LST and STATIST.XLS.
StatisticsOutput WriteStatistics(company::WorkContext& ctx, common::Operator& op,
                                 const StatisticsRequest& request);

}  // namespace reports
