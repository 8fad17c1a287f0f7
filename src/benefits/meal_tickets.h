#pragma once
// Meal tickets and other values in kind of the working month: the counts,
// unit values and series of ALTEmm.DAT, computed from days or hours worked or
// typed, numbered in series, entered into the month's other income (history
// row 10) and listed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/benefit_rows.h"
#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/report_file.h"

namespace benefits {

inline constexpr double kDefaultTicketValue = 8.46;
// The kind the window offers: number 1, "TICHETE", stored at index 0.
inline constexpr int kTicketKind = 1;
inline constexpr std::string_view kTicketKindName = "TICHETE";

inline constexpr std::string_view kComputeTicketsQuestion =
    "SUNTETI SIGUR CA VRETI SA APLCATI NUMARUL DE TICHETE? ";
inline constexpr std::string_view kEnterTicketsQuestion =
    "SUNTETI SIGUR CA VRETI SA SALVATI NUMARUL DE TICHETE? ";
inline constexpr std::string_view kCancelOtherIncomeQuestion =
    "SUNTETI SIGUR CA VRETI SA ANULATI CAMPUL DE ALTE VENITURI? ";
inline constexpr std::string_view kNegativeTicketsMessage =
    "NUMARUL DE TICHETE NU POATE FI NEGATIV";
inline constexpr std::string_view kNegativeUnitValueMessage =
    "VALOAREA TICHETULUI NU POATE FI NEGATIVA";

struct TicketRow : RowIdentity {
    std::int32_t hours_worked = 0;
    int daily_hours = 8;  // of the line's work norm
    double salary_percent = 0;
    std::string surname;
    std::string first_name;
    std::string personal_code;
    std::string occupation_code;
    // The employee's record of ALTEmm.DAT (-1: none yet) and its values of the kind.
    std::int32_t record = -1;
    double count = 0;
    double unit_value = 0;
    std::string series_first;
    std::string series_last;
};

// ZILE: hours / daily hours, as a whole number.
double TicketDays(std::int32_t hours_worked, int daily_hours);
// The tickets of a row: ZILE (by_days) or hours / 8, whole, never below 0.
double TicketsFor(const TicketRow& row, bool by_days);
// round(count x unit value) to a whole number: what enters the other income.
double TicketValue(double count, double unit_value);
// The sum of TicketValue over the rows: the one total of the window.
double TicketTotal(const std::vector<TicketRow>& rows, double unit_value);

// The rows of the month at the place (list order); with only_with_timesheet
// the lines of salary percent 0 are left out. ALTEmm.DAT is created empty
// when missing; its records are linked to the rows by employee code.
std::vector<TicketRow> LoadTicketRows(const std::filesystem::path& company_folder, int month,
                                      const common::lnom_ob& employees, std::int32_t place_filter,
                                      bool only_with_timesheet, int kind = kTicketKind);
// 8.46 (from 2018 the month's ceiling, when given) unless a row holds a unit
// value of at least 0.002 in magnitude: the last such row's.
double CurrentUnitValue(const std::vector<TicketRow>& rows, double ceiling = 0);

// From 2018 the highest value of a meal ticket in the month (the month's
// coefficients, read without writing); 0 before 2018 or without coefficients.
double MealTicketCeiling(const std::filesystem::path& company_folder, int month, int year);

// Every existing record of the month gets `value` for the kind (all of them
// or none). A negative value, or one above a ceiling that is given (above 0),
// is refused (message, false).
bool SetUnitValue(const std::filesystem::path& company_folder, int month,
                  std::vector<TicketRow>& rows, double value, common::Operator& op,
                  int kind = kTicketKind, double ceiling = 0);
std::string AboveCeilingMessage(double ceiling);

// Asks kComputeTicketsQuestion; on OK stores every row's tickets with the unit
// value (records created where needed), all rows or none. A row left without
// tickets keeps no series.
bool ComputeTickets(const std::filesystem::path& company_folder, int month,
                    std::vector<TicketRow>& rows, bool by_days, double unit_value,
                    common::Operator& op, int kind = kTicketKind);

// A typed cell: the count (whole, a negative one refused with a message) or a
// series text (20 characters); the unit value is stored with it. A row
// without tickets keeps no series.
enum class TicketField { kCount, kSeriesFirst, kSeriesLast };
bool StoreTicketField(const std::filesystem::path& company_folder, int month, TicketRow& row,
                      TicketField field, std::string_view text, double unit_value,
                      common::Operator& op, int kind = kTicketKind);

// Numbers the series from `start`, row by row, over the rows that have a
// record: n = whole tickets, first = S, last = S + n - 1, S += n (a row
// without tickets gets S and S - 1, the counter staying), all rows or none.
// Returns the next S.
std::int64_t ApplySeries(const std::filesystem::path& company_folder, int month,
                         std::vector<TicketRow>& rows, std::int64_t start, int kind = kTicketKind);

// Asks kEnterTicketsQuestion; on OK row 10 (other income) of the month of
// every row with tickets = TicketValue, all rows or none. Rows without tickets
// are not touched: other income typed in the timesheet lives there too. A slot
// that no longer holds its employee is a FileError, nothing written.
bool EnterTicketsInPayroll(const std::filesystem::path& company_folder, int month,
                           const std::vector<TicketRow>& rows, double unit_value,
                           common::Operator& op);
// Asks kCancelOtherIncomeQuestion; on OK the other income of every row with
// tickets becomes 0 and the month's tickets are cleared as ClearTickets does,
// both or neither.
bool CancelTicketsInPayroll(const std::filesystem::path& company_folder, int month,
                            std::vector<TicketRow>& rows, common::Operator& op,
                            int kind = kTicketKind);
// Asks "SUNTETI SIGUR CA VRETI SA ANULATI? " (unless ask is false); clears the
// kind's count, unit value and series in every record (all or none), then
// "Anulare efectuata. Apasati o tasta".
bool ClearTickets(const std::filesystem::path& company_folder, int month,
                  std::vector<TicketRow>& rows, common::Operator& op, int kind = kTicketKind,
                  bool ask = true);

// ---- lists (the scratch listing and its .XLS copy) ---------------------------

enum class TicketList { kPayList, kNominalTable, kOtherValues };
struct TicketListTotals {
    double count = 0;
    double value = 0;
    std::size_t rows = 0;
};
TicketListTotals WriteTicketList(TicketList which, const std::filesystem::path& listing,
                                 const std::filesystem::path& tab_copy,
                                 const common::CalendarDate& date,
                                 const std::vector<TicketRow>& rows,
                                 const common::lnom_ob& payment_places,
                                 const common::ListingIdentity& company, double unit_value,
                                 std::string_view kind_name = kTicketKindName);

}  // namespace benefits
