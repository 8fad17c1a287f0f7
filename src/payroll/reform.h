#pragma once
// Re-forming a month's payroll file STATmm.DAT from the previous month and the
// employee register: every employee gets a line prepared for the month
// (identification and permanent settings kept, the month's inputs and
// outputs cleared, hours at the full norm of the work norm), and the
// employee's income record is reset for that month.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "common/calendar_date.h"
#include "payroll/calendar.h"

namespace common {
class Operator;
}
namespace company {
struct WorkContext;
}

namespace payroll {

inline constexpr std::string_view kNoRegisterQuestion = "Nu exista date evidenta. Deschidem?";
inline constexpr std::string_view kJanuaryMessage =
    "La luna 1 nu se face reformare. Contactati producatorul.";
inline constexpr std::string_view kNoPreviousMonthMessage = "Nu exista stat anterior. Verificati";
inline constexpr std::string_view kNoIncomeFileQuestion =
    "NU EXISTA DATE CU VENITURI LUNARE. DESCHIDEM?";
inline constexpr std::string_view kBadMonthMessage = "LUNA TREBUIE SA FIE INTRE 1 SI 12";
inline constexpr std::string_view kBadMonthNormMessage =
    "NUMARUL DE ORE IN LUNA TREBUIE SA FIE MAI MARE DECAT 0";

// The window's figures for a month: the day table of the calendar and the
// norm. The norm is the calendar's (working days x 8) while the month has no
// payroll file (an empty file counts as none), else the norm_hours of its
// first line; days = norm / 8.
struct ReformNorm {
    MonthCalendar calendar;
    bool holidays_file_missing = false;  // tell kNoHolidaysFileMessage
    bool month_file_exists = false;      // STATmm.DAT with lines
    int norm_hours = 0;
    int days = 0;
};
ReformNorm ComputeReformNorm(const company::WorkContext& ctx, int month, int year);

struct ReformOptions {
    bool keep_advances = false;        // "SE PREIAU AVANSURILE DIN LUNA ANTERIOARA"
    bool take_payment_places = false;  // "SE PREIAU LOCURILE DE PLATA DIN LUNA ANTERIOARA"
    bool take_bonuses = false;         // "SE PREIAU SPORURILE DIN LUNA ANTERIOARA"
};

struct ReformResult {
    bool created_empty_files = false;   // a company without employees got its empty files
    std::size_t lines = 0;              // lines of the month after re-forming (= slots)
    std::size_t kept = 0;               // lines the month had already
    std::size_t carried = 0;            // new lines from the previous month
    std::size_t added = 0;              // new lines for employees without a previous line
    std::size_t updated = 0;            // existing lines given the previous month's settings
    std::size_t dependants_of_age = 0;  // minor children who came of age (kind 3 now)
    std::size_t dropped = 0;            // lines of codes not in the employee list, not kept
};

// Re-forms the month of `date` (its year the working year) with `norm_hours`.
// The operator is asked and told as the window does; nullopt when it stops.
// Nothing is written before every check has passed; the month's file and both
// employee files are then replaced as one operation (a marker until the last
// rename) and the month index of ctx rebuilt. FileError when a file cannot
// be read or written.
std::optional<ReformResult> ReformMonth(company::WorkContext& ctx, common::Operator& op,
                                        const common::CalendarDate& date, int norm_hours,
                                        const ReformOptions& options);

}  // namespace payroll
