/*
 * Works out a month's working days and norm of hours from weekday arithmetic and a text file of
 * legal holidays. ReadLegalHolidays turns the file into records, BuildMonthCalendar marks weekends
 * and then holidays, and the norm is counted from those marks. MonthNormHours runs the whole chain
 * for callers that need the number alone.
 */
#include "payroll/calendar.h"

#include <array>
#include <stdexcept>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"

namespace payroll {

int Weekday(int day, int month, int year) {
    // Days from 01.01.1970 (a Thursday) by the civil-from-days algorithm.
    const int y = month <= 2 ? year - 1 : year;
    // Rounds down for negative years too, which keeps yoe within 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months are counted from March (0) to February (11), so a leap day falls at the end of the
    // counted year.
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // Day 0 was a Thursday: (0 + 11) % 7 = 4. The remainder can be as low as -6, and adding 11
    // keeps the sum positive. For 24.04.2011 days is 15088, remainder 3, and 14 % 7 = 0, a Sunday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

int DaysInMonth(int month, int year) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("luna " + std::to_string(month));
    return month == 2 && year % 4 == 0 ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::filesystem::path LegalHolidaysFile(const std::filesystem::path& program_folder) {
    return common::FileIn(program_folder, kLegalHolidaysFileName);
}

namespace {

// Columns of a line of sarb_leg.txt: ddmm, then the first and the last year
// the holiday is kept.
struct HolidayColumn {
    // Counted from 0, so columns 11-14 have at = 10.
    std::size_t at;
    std::size_t width;
};
constexpr HolidayColumn kHolidayDay{0, 2};
constexpr HolidayColumn kHolidayMonth{2, 2};
constexpr HolidayColumn kHolidayFirstYear{10, 4};
constexpr HolidayColumn kHolidayLastYear{20, 4};
constexpr std::size_t kHolidayLineWidth = kHolidayLastYear.at + kHolidayLastYear.width;

}  // namespace

std::optional<std::vector<LegalHoliday>> ReadLegalHolidays(const std::filesystem::path& file) {
    if (common::FileSizeOf(file) < 0) return std::nullopt;
    std::vector<std::string> lines;
    try {
        lines = common::ReadLines(file);
    } catch (const common::FileError&) {
        return std::nullopt;
    }
    std::vector<LegalHoliday> holidays;
    for (const std::string& line : lines) {
        // On a shorter line substr could throw or give a cut year.
        if (line.size() < kHolidayLineWidth) continue;
        const auto column = [&](const HolidayColumn& c) {
            return common::TextToInt(line.substr(c.at, c.width));
        };
        holidays.push_back({column(kHolidayDay), column(kHolidayMonth), column(kHolidayFirstYear),
                            column(kHolidayLastYear)});
    }
    return holidays;
}

int MonthCalendar::WorkingDays() const {
    int working = 0;
    // Stops at the month's end, since the blanks after it look like working days.
    for (int d = 0; d < days; ++d) {
        if (day_marks[static_cast<std::size_t>(d)] == kWorkingDay) ++working;
    }
    return working;
}

int MonthCalendar::NormHours() const {
    return NormHoursOfDays(WorkingDays());
}

std::string MonthCalendar::FreeDaysText() const {
    std::string text(kFreeDaysLabel);
    for (int day : holidays) text += std::to_string(day) + ",";
    return text;
}

MonthCalendar BuildMonthCalendar(int month, int year,
                                 const std::optional<std::vector<LegalHoliday>>& holidays) {
    MonthCalendar cal;
    cal.month = month;
    cal.year = year;
    cal.days = DaysInMonth(month, year);
    for (int d = 1; d <= cal.days; ++d) {
        const int wd = Weekday(d, month, year);
        if (wd == 0 || wd == 6)
            cal.day_marks[static_cast<std::size_t>(d - 1)] = MonthCalendar::kWeekend;
    }
    if (holidays) {
        for (const LegalHoliday& h : *holidays) {
            if (h.month != month || year < h.first_year || year > h.last_year) continue;
            if (h.day < 1 || h.day > cal.days) continue;
            // Overwrites a weekend mark, so the weekends have to be marked first. A holiday listed
            // twice lowers the norm once but appears twice in the free days text.
            cal.day_marks[static_cast<std::size_t>(h.day - 1)] = MonthCalendar::kHoliday;
            cal.holidays.push_back(h.day);
        }
    }
    return cal;
}

int MonthNormHours(int month, int year, const std::filesystem::path& holidays_file) {
    std::optional<std::vector<LegalHoliday>> holidays;
    // An empty path and an unreadable file both leave no value, hence weekends only.
    if (!holidays_file.empty()) holidays = ReadLegalHolidays(holidays_file);
    return BuildMonthCalendar(month, year, holidays).NormHours();
}

}  // namespace payroll
