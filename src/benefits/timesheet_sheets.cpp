/*
 * Builds the monthly attendance sheet: rows are loaded, each gets a string of day marks, and the
 * rows are written as a listing grouped by payment place. LoadSheetRows fills a row from the
 * payroll line, the employee record and the income record before it asks ProposedMarks for the
 * marks, which depend on all the dates and hours gathered so far. The edited marks start as a copy
 * of the proposed ones, and WriteTimesheetSheet prints one or the other. The same writing code
 * serves print and tab-separated export, because SheetLine decides how cells are joined.
 */
#include "benefits/timesheet_sheets.h"

#include <cmath>

#include "benefits/leave_common.h"
#include "common/numeric.h"
#include "payroll/payroll_line.h"

namespace benefits {

namespace fs = std::filesystem;
using payroll::MonthCalendar;

namespace {

// Holiday and weekend marks are fixed by the calendar: neither the zero filling, the work digit
// nor a typed mark replaces them.
bool IsFreeDay(char mark) {
    return mark == MonthCalendar::kHoliday || mark == MonthCalendar::kWeekend;
}

std::string Hours(double h, std::size_t width) {
    return PadLeft(common::FormatFixed(h, 0, 0), width);
}

// One line of the sheet: fields joined by their separators when printed, by
// a tab each when exported.
class SheetLine {
  public:
    explicit SheetLine(bool tabs) : tabs_(tabs) {}
    // A field followed by the separator (`sep`) when printed.
    SheetLine& Cell(std::string_view text, bool separated) {
        // An exported cell loses its padding and ignores `separated`; the tab goes before every
        // cell but the first, so the line has no trailing tab.
        if (tabs_) {
            if (!first_) line_ += '\t';
            line_ += Trim(text);
        } else {
            line_ += text;
            if (separated) line_ += '|';
        }
        // A flag is needed because a blank first cell leaves line_ empty: testing line_ instead
        // would drop the next tab and shift the columns.
        first_ = false;
        return *this;
    }
    const std::string& str() const { return line_; }

  private:
    static std::string Trim(std::string_view s) {
        const auto b = s.find_first_not_of(' ');
        if (b == std::string_view::npos) return {};
        return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
    }
    bool tabs_;
    bool first_ = true;
    std::string line_;
};

}  // namespace

// The result always has 31 characters, index 0 being day 1, and days past the month's end stay
// blank. The order matters: free days go in first, then zeros for days outside employment, and the
// work digit takes only what is still blank.
std::string ProposedMarks(const MonthCalendar& calendar, const SheetRow& row, bool completed) {
    std::string marks(31, ' ');
    const int days = calendar.days;
    for (int d = 1; d <= days; ++d) {
        const char c = calendar.day_marks[static_cast<std::size_t>(d - 1)];
        if (IsFreeDay(c)) marks[static_cast<std::size_t>(d - 1)] = c;
    }
    // The range is clamped to the month, and an empty one does nothing: a hire on day 1 asks for
    // days 1 to 0.
    auto set_zero = [&](int from, int to) {
        for (int d = std::max(from, 1); d <= std::min(to, days); ++d) {
            char& m = marks[static_cast<std::size_t>(d - 1)];
            if (!IsFreeDay(m)) m = '0';
        }
    };
    // A hire on the 10th puts zeros on days 1 to 9; the hire day itself counts as employed.
    if (row.hire.month == calendar.month && row.hire.year == calendar.year) {
        set_zero(1, row.hire.day - 1);
    }
    // The leave day is zeroed too, so leaving on the 20th puts zeros from the 20th to the month's
    // end.
    if (row.leave.year != personnel::kNoLeaveYear && row.leave.month == calendar.month &&
        row.leave.year == calendar.year) {
        set_zero(row.leave.day, days);
    }
    // Stays blank for a sheet that is not completed or a line without a salary percent, which
    // makes the filling below change nothing.
    char work = ' ';
    if (completed && !NearZero(row.salary_percent)) {
        work = static_cast<char>('0' + DailyHours(row.part_time_code));
    }
    const int norm = payroll::PartTimeNorm(row.norm_hours, row.part_time_code);
    // Days are filled only when the hours match the part-time norm to within less than one hour.
    // With a norm of 168, 167.5 hours fill the month, while 160 leave the days blank, since the
    // sheet cannot tell which days were missed.
    if (std::abs(row.hours_worked - norm) < 1) {
        for (int d = 1; d <= days; ++d) {
            char& m = marks[static_cast<std::size_t>(d - 1)];
            if (m == ' ') m = work;
        }
    }
    return marks;
}

// One typed character is kept, through UpperStored. A free day returns its calendar mark whatever
// was typed, and an empty text or a day outside the month returns a blank.
char EditedMark(const MonthCalendar& calendar, int day, std::string_view typed) {
    if (day < 1 || day > calendar.days) return ' ';
    const char c = calendar.day_marks[static_cast<std::size_t>(day - 1)];
    if (IsFreeDay(c)) return c;
    if (typed.empty()) return ' ';
    return common::UpperStored(typed.substr(0, 1))[0];
}

// Three passes fill the rows: payroll lines create them, then employee records and income records
// complete them by index.
std::vector<SheetRow> LoadSheetRows(const fs::path& company_folder, const MonthCalendar& calendar,
                                    const common::lnom_ob& employees, std::int32_t place_filter,
                                    bool include_without_timesheet, bool completed) {
    // Only what the sheet shows of each line and record is kept.
    std::vector<SheetRow> out;
    const auto keep = [&](const MonthRow& m) {
        if (!include_without_timesheet && NearZero(m.line.salary_percent)) return;
        SheetRow& r = out.emplace_back();
        // Assigns just the identity part of the row; the payroll fields the sheet needs are copied
        // one by one below.
        static_cast<RowIdentity&>(r) = m;
        r.occupation_code = m.line.occupation_code.str();
        r.part_time_code = m.line.part_time_code;
        r.salary_percent = m.line.salary_percent;
        r.hours_worked = m.line.hours_worked;
        r.norm_hours = m.line.norm_hours;
    };
    ForEachMonthRow(company_folder, calendar.month, employees, place_filter, keep);
    // The slots are taken in the order of `out`, and the callbacks below write through the index
    // i, so rows must not be added, removed or sorted until both passes are done.
    const std::vector<std::int32_t> slots = SlotsOf(out);
    ForEachRowEmployee(company_folder, slots,
                       [&](std::size_t i, const personnel::EmployeeRecord& record) {
                           out[i].hire = record.hire_date;
                           out[i].leave = record.leave_date;
                       });
    const int m = calendar.month;
    ForEachRowIncome(company_folder, slots,
                     [&](std::size_t i, const personnel::EmployeeIncomeRecord& income) {
                         out[i].vacation_hours = income.monthly_history.vacation_hours(m);
                         out[i].sick_hours = income.monthly_history.sick_hours(m);
                     });
    // Runs last, because the marks need the hire and leave dates read above.
    for (SheetRow& r : out) {
        r.proposed = ProposedMarks(calendar, r, completed);
        r.edited = r.proposed;
    }
    return out;
}

// Returns the number of employee rows written. Rows are matched to each payment place in
// nomenclature order, so a row whose place is not in that list is neither printed nor counted.
std::size_t WriteTimesheetSheet(const fs::path& listing, const MonthCalendar& calendar,
                                const std::vector<SheetRow>& rows,
                                const common::lnom_ob& payment_places,
                                const common::ListingIdentity& company,
                                const SheetOptions& options) {
    const bool tabs = options.export_tabs;
    const int days = calendar.days;
    common::ReportFile f(listing);
    common::WriteListingDirectives(f, "8", "L", 5, 60, company);
    std::size_t written = 0;
    int page = 0;
    for (const common::NomenEntry& place : payment_places) {
        int number = 0;
        for (const SheetRow& r : rows) {
            if (r.payment_place != place.code()) continue;
            // The heading waits for the place's first row, so a place without employees takes no
            // page number and no heading.
            if (number == 0) {
                ++page;
                // The first page needs no break before it, otherwise the listing would open with
                // an empty page.
                if (page > 1 && options.page_break) f.NewPage();
                f.WriteLine(std::string(100, ' ') + " Aprobat, ");
                f.WriteLine("                                        FOAIE COLECTIVA DE PREZENTA");
                f.WriteLine("                                               Luna " +
                            MonthAndYear(calendar.month, calendar.year));
                f.WriteLine("Formatie:     " + std::to_string(place.code()) + " " + place.name());
                f.WriteLine("Pag. " + std::to_string(page));
                // Day numbers are split over two heading lines, tens above units: day 23 is a 2
                // over a 3, day 5 a 0 over a 5.
                SheetLine tens(tabs);
                tens.Cell(" Nr.", false)
                    .Cell(" Nume         Prenume ", false)
                    .Cell(" Func.", false);
                tens.Cell(" Marca ", false);
                SheetLine units(tabs);
                units.Cell("crt.", false);
                if (tabs) {
                    // Exported, each day number stands in its day's column.
                    units.Cell("", false).Cell("", false).Cell("", false);
                } else {
                    tens.Cell(" ", true);
                    // 4 + 36 = 40 characters before the first bar, the same as the employee lines:
                    // 5 + 21 + 7 + 7.
                    units.Cell(std::string(36, ' '), true);
                }
                for (int d = 1; d <= days; ++d) {
                    tens.Cell(std::string(1, static_cast<char>('0' + d / 10)), true);
                    units.Cell(std::string(1, static_cast<char>('0' + d % 10)), true);
                }
                if (tabs) {
                    for (std::string_view name :
                         {"O r e", "O r e", "Prime", "Regul", "Ind", "Ore", "Ore"}) {
                        tens.Cell(name, false);
                    }
                } else {
                    // Passed as one text with its own bars, since a group heading such as the
                    // first spans several of the columns below.
                    tens.Cell("    O r e   | O r e | Prime| Regul|Ind|Ore|Ore|", false);
                }
                for (std::string_view name :
                     {"LC ", "IV", "FP", "Ab", "Npt", "Sup", "Ind", "CO ", "CM "}) {
                    units.Cell(name, true);
                }
                // The rule is as long as the heading line; an export leaves it out so that it does
                // not become a data row.
                if (!tabs) f.WriteLine(std::string(tens.str().size(), '='));
                f.WriteLine(tens.str());
                f.WriteLine(units.str());
                if (!tabs) f.WriteLine(std::string(tens.str().size(), '='));
            }
            ++number;
            ++written;
            const std::string& marks = options.use_edited ? r.edited : r.proposed;
            SheetLine line(tabs);
            line.Cell(PadLeft(std::to_string(number), 4) + " ", false);
            line.Cell(PadRight(r.name, 20) + " ", false);
            line.Cell(PadRight(r.occupation_code, 7), false);
            line.Cell(PadLeft(std::to_string(r.code), 6) + " ", true);
            for (int d = 1; d <= days; ++d) {
                const std::size_t i = static_cast<std::size_t>(d - 1);
                // A mark string shorter than the month prints blanks for the missing days.
                line.Cell(std::string(1, i < marks.size() ? marks[i] : ' '), true);
            }
            // The nine cells after the days follow the order of the headings LC to CM: hours
            // worked first, six blanks, then vacation under CO and sick leave under CM. Dropping a
            // blank would move the last two under the wrong heading.
            line.Cell(options.completed ? Hours(r.hours_worked, 3) : "   ", true);
            for (std::string_view blank : {"  ", "  ", "  ", "   ", "   ", "   "})
                line.Cell(blank, true);
            // Hours of 0.1 or less print as blanks, as do all hours on a sheet that is not
            // completed.
            auto leave_hours = [&](double h) {
                return options.completed && h > 0.1 ? Hours(h, 3) : std::string(3, ' ');
            };
            line.Cell(leave_hours(r.vacation_hours), true);
            line.Cell(leave_hours(r.sick_hours), true);
            f.WriteLine(line.str());
            if (!tabs) f.WriteLine(std::string(line.str().size(), '-'));
        }
        // No row was printed for this place, so there is no heading for the legend and signature
        // to close.
        if (number == 0) continue;
        f.WriteLine("Legenda: L - sarbatori legale     X - Sambata si duminica                  ");
        f.WriteLine("                                                  Intocmit,");
        // Without page breaks, three empty lines separate one place from the next.
        if (!options.page_break) {
            for (int i = 0; i < 3; ++i) f.WriteLine();
        }
    }
    f.Close();
    return written;
}

}  // namespace benefits
