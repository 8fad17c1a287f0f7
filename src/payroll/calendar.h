#pragma once
// The working calendar of a month: weekdays, the legal holidays of the
// installation's sarb_leg.txt and the month's norm of hours. Re-forming a
// month, the timesheet sheets and the demo installation all take the norm
// from here, so that they agree on it.
//
// Typical use:
//     const auto holidays =
//     payroll::ReadLegalHolidays(payroll::LegalHolidaysFile(ctx.ProgramFolder)); if (!holidays)
//     op.ShowMessage(payroll::kNoHolidaysFileMessage); const payroll::MonthCalendar cal =
//     payroll::BuildMonthCalendar(4, 2011, holidays); cal.day_marks[24] == 'L';  cal.NormHours() ==
//     160;  cal.FreeDaysText() == "ZILE LIBERE 24,25,"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payroll {

// 0 = Sunday .. 6 = Saturday (Gregorian calendar).
int Weekday(int day, int month, int year);
// Days of month 1..12; February has 29 days in a year divisible by 4, as the
// month-length table of the dates has it. std::out_of_range for another month.
int DaysInMonth(int month, int year);

// One line of sarb_leg.txt: columns 1-2 the day, 3-4 the month, 11-14 the
// first year it holds, 21-24 the last year.
struct LegalHoliday {
    int day = 0;
    int month = 0;
    int first_year = 0;
    int last_year = 0;
};

inline constexpr std::string_view kLegalHolidaysFileName = "sarb_leg.txt";
inline constexpr std::string_view kNoHolidaysFileMessage = "Nu exista fisier sarbatori legale";
inline constexpr std::string_view kFreeDaysLabel = "ZILE LIBERE ";

// sarb_leg.txt of the program folder, found whatever the case of its name.
std::filesystem::path LegalHolidaysFile(const std::filesystem::path& program_folder);

// The holidays of the file in file order; lines shorter than 24 characters
// are skipped. nullopt when the file cannot be opened (the caller tells the
// operator kNoHolidaysFileMessage; the norm then counts weekends only).
std::optional<std::vector<LegalHoliday>> ReadLegalHolidays(const std::filesystem::path& file);

// The hours of a full working day, by which a month's norm and its days
// convert into each other.
inline constexpr int kNormHoursPerDay = 8;
inline int NormDays(int norm_hours) {
    return norm_hours / kNormHoursPerDay;
}
inline int NormHoursOfDays(int days) {
    return days * kNormHoursPerDay;
}

struct MonthCalendar {
    static constexpr char kWorkingDay = ' ';
    static constexpr char kWeekend = 'X';
    static constexpr char kHoliday = 'L';

    int month = 0;
    int year = 0;
    int days = 0;  // days of the month
    // day_marks[d - 1] for day d: ' ' working day, 'X' Saturday or Sunday,
    // 'L' legal holiday (also on a weekend). 31 characters; those past the
    // month's end stay blank and are never working days.
    std::string day_marks = std::string(31, ' ');
    // The holiday days of the month, in file order.
    std::vector<int> holidays;

    // Days of the month marked neither 'X' nor 'L'.
    int WorkingDays() const;
    // NormHoursOfDays(WorkingDays()).
    int NormHours() const;
    // "ZILE LIBERE " followed by each holiday day and a comma ("ZILE LIBERE 24,25,").
    std::string FreeDaysText() const;
};

// The month's day table. A holiday counts when its month is `month` and its
// validity years include `year`; a day outside the month is ignored. No
// holidays (nullopt): weekends only. std::out_of_range for a month outside 1..12.
MonthCalendar BuildMonthCalendar(int month, int year,
                                 const std::optional<std::vector<LegalHoliday>>& holidays);

// The norm of a month from a holidays file (no file: weekends only).
int MonthNormHours(int month, int year, const std::filesystem::path& holidays_file);

}  // namespace payroll
